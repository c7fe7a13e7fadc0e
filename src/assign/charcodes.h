#pragma once
// Character codes of the assign commands (/SEND.ASC, /CLIP.TXT.REMOVE.ASC, /CLIP.TXT.REPLACE.ASC, the
// code prompt) and the 8-bit text files they read. Codes and bytes are those of Windows-1252, the
// code page the profiles come from: 0..127 are ASCII, 160..255 Latin-1, 128..159 the code page's own
// characters (128 is the euro sign).

#include <QByteArray>
#include <QChar>
#include <QString>

namespace assign {

/// The character of a Windows-1252 code, 0..255. The five codes the code page leaves undefined (129,
/// 141, 143, 144, 157) give the C1 control of the same value.
QChar charOfCode(int code);

} // namespace assign
