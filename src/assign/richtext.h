#pragma once
// The rich text of a rich block ({/RICH.BEGIN}...{/RICH.END}) as the clipboard gets it. Its plain
// text and other forms are the desktop's business (desktop/richtext).

#include <QString>
#include <QStringView>

namespace assign {

/// Undoes the protection of the key-string syntax (escapeKeyString) that the normalisation of an
/// assign put into a rich block: each "{c}" of + ^ % ~ ( ) becomes c again. For RTF the wrapped form
/// would mostly mean the same, but not behind a backslash: the non-breaking space "\~" would turn into
/// "\{~}", an escaped brace and a "}" that closes a group early.
QString unprotectKeyString(QStringView text);

} // namespace assign
