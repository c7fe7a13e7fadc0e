#pragma once
// The toolkit's font dialog, with a size field that takes what people type.

#include <QFontDialog>

#include <optional>

class QLineEdit;

namespace desktop {

/// The toolkit's own font dialog, whose size field takes whole numbers only: it drops the "." of
/// "10.5" and makes 105 points of it. Here the field takes a size with one decimal, written with a
/// point or a comma ("10.5", "10,5"), and chosenFont() carries that size.
class FontChooserDialog : public QFontDialog {
    Q_OBJECT
public:
    FontChooserDialog(const QFont& initial, QWidget* parent);

    /// The font chosen once the dialog was accepted, at the size typed into the size field when the
    /// field still shows it.
    QFont chosenFont() const;

    /// The size field; nullptr when the dialog has none of its own (a dialog of the platform).
    QLineEdit* sizeField() const { return m_sizeField; }

private:
    QLineEdit* m_sizeField = nullptr;
    std::optional<double> m_typedSize;
};

/// A font size as typed: digits with at most one decimal after a point or a comma, blanks around it
/// allowed; none for anything else or a size outside 1..512 points.
std::optional<double> typedFontSize(const QString& text);

} // namespace desktop
