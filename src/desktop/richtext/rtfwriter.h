#pragma once
// Writing RTF from the HTML that Linux programs (browsers, Qt and GTK editors, mail programs) put on
// the clipboard, so that the program's rich blocks stay RTF whatever program the text came from.

#include <QString>
#include <QStringView>

class QTextDocument;

namespace desktop::richtext {

/// An RTF document of the text of an HTML document, as Qt reads HTML (QTextDocument::setHtml).
/// Resources the HTML names (pictures, style sheets) are not loaded. See rtfOfDocument.
QString rtfOfHtml(const QString& html);

/// An RTF document of a text document: its blocks as paragraphs (with their alignment; list items
/// with their bullet or number), and of their text bold, italic, underline, strike-through,
/// superscript and subscript, the point size, the font family (into the font table), the text
/// colour (into the colour table) and links of web and mail addresses (as HYPERLINK fields).
/// Characters beyond ASCII are written as "\uN" followed by their Windows-1252 byte ("\'hh") or "?"
/// for readers that do not know "\u". Pictures are left out.
QString rtfOfDocument(const QTextDocument& document);

/// Whether an HTML document shows any text: characters other than white space outside its tags,
/// comments, head, scripts and style sheets. A picture alone (as a browser offers it with the
/// picture itself) shows none. Reads the text once, without building a document.
bool htmlShowsText(QStringView html);

} // namespace desktop::richtext
