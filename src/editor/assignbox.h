#pragma once
// How the Keys editor's assign box holds an assign: it shows every line break as LF, the store keeps
// CR LF; what the box holds is read back character for character.

#include <QString>

class QPlainTextEdit;

namespace editor {

/// The assign as the box shows it: CR LF and a lone CR become LF.
QString shownForm(const QString& assign);
/// A text the box shows as the store keeps it: every LF becomes CR LF.
QString storedForm(const QString& shown);

/// What the assign box holds. Its plain text would give a no-break space as a blank and a line
/// separator as a line break: an assign only shown would come back changed.
QString boxText(const QPlainTextEdit& box);

} // namespace editor
