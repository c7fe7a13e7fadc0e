#pragma once
// Reading RTF — the rich text of rich blocks and of the Windows clipboard — for the programs that
// exchange formatted text as HTML (most Linux programs) or read plain text only.

#include <QString>
#include <QStringView>

namespace desktop::richtext {

/// An RTF document as HTML and as plain text.
struct RtfRendering {
    /// A whole HTML document with the text between <!--StartFragment--> and <!--EndFragment-->;
    /// empty when the document has no paragraph.
    QString html;
    QString plainText;
};

/// Whether a text is an RTF document: it begins with "{\rtf" (blanks before it allowed).
bool isRtf(QStringView text);

/// Reads an RTF document as WordPad, Word, LibreOffice and others write it.
///
/// The HTML keeps bold, italic, underline, strike-through, superscript and subscript, the font size,
/// the font of the font table, the text and background colours of the colour table, paragraphs with
/// their alignment, line breaks, tabs and links (of http, https, mailto and ftp addresses). The plain
/// text has paragraphs and line breaks as CR LF and cells as tabs. Both leave out the destinations
/// that are no text of the document (font and colour tables, style sheet, information, pictures,
/// headers and footers, "\*" groups). "\'hh" is read in the code page of the font (\fcharset) or of
/// the document (\ansicpg, Windows-1252 when none is given), "\uN" as Unicode with its "\ucN"
/// substitutes skipped.
///
/// Any text is read without failing: unbalanced braces and a document cut short give what was read
/// up to there, groups nested 200 levels deep or deeper are left out, and the time taken grows linearly
/// with the text. A text that is no RTF (isRtf) is its own plain text and its lines the paragraphs of
/// the HTML.
RtfRendering renderRtf(QStringView rtf);

/// The plain text of an RTF document (renderRtf), the text itself when it is no RTF.
QString plainTextOfRtf(QStringView rtf);

} // namespace desktop::richtext
