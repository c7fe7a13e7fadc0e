#pragma once
// The rich text of a rich block ({/RICH.BEGIN}...{/RICH.END}) as the clipboard gets it.

#include <QString>
#include <QStringView>

namespace assign {

/// Undoes the protection of the key-string syntax (escapeKeyString) that the normalisation of an
/// assign put into a rich block: each "{c}" of + ^ % ~ ( ) becomes c again. For RTF the wrapped form
/// would mostly mean the same, but not behind a backslash: the non-breaking space "\~" would turn into
/// "\{~}", an escaped brace and a "}" that closes a group early.
QString unprotectKeyString(QStringView text);

/// The plain text of an RTF document, for programs that cannot read RTF: the text of its groups
/// without the control words, destinations (font and colour tables, pictures, "\*" groups) left out,
/// paragraphs and line breaks as CR LF, "\'hh" read as Windows-1252 and "\uN" as Unicode (with its
/// "\ucN" substitutes skipped). A text that does not begin with "{\rtf" is returned as it is.
QString plainTextOfRtf(QStringView rtf);

} // namespace assign
