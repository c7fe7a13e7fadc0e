#pragma once
// Reading a text file the way /APP.VIEW.TXT, /CLIP.TXT.LOAD, the read-me (F1) and the Keys editor's
// help read it: 8-bit text line by line, each line followed by CR LF.

#include <QString>

namespace assign {

/// The largest file readTextLines accepts. The viewer and the clipboard are meant for read-me files
/// and snippets; a larger file is refused with a clear message instead of holding up the desktop.
inline constexpr qint64 kMaxTextFileBytes = 8 * 1024 * 1024;

/// Reads a text file line by line and gives each line followed by CR LF. A line ends at CR LF, at CR
/// or at LF (the last line also at the end of the file), so files from either platform give the
/// same lines. The bytes are UTF-8 when they are valid UTF-8, otherwise Windows-1252 (charcodes.h).
/// An empty file gives an empty text. Throws desktop::Failure with a readable description for an
/// empty name, a missing file, a folder or device, a file above `maxBytes` and a read error.
QString readTextLines(const QString& path, qint64 maxBytes = kMaxTextFileBytes);

} // namespace assign
