#include "fontchooserdialog.h"

#include <QIntValidator>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace desktop {

namespace {

// The sizes the toolkit's own field allows.
constexpr double kSmallest = 1;
constexpr double kLargest = 512;

const QRegularExpression& sizePattern() {
    static const QRegularExpression pattern(QStringLiteral("\\s*[0-9]{1,3}([.,][0-9]?)?\\s*"));
    return pattern;
}

} // namespace

std::optional<double> typedFontSize(const QString& text) {
    const QRegularExpressionMatch match = sizePattern().match(text, 0, QRegularExpression::NormalMatch,
                                                              QRegularExpression::AnchorAtOffsetMatchOption);
    if (!match.hasMatch() || match.capturedLength() != text.size()) return std::nullopt;
    QString number = text.trimmed();
    number.replace(u',', u'.');
    if (number.endsWith(u'.')) number.chop(1);
    bool ok = false;
    const double size = number.toDouble(&ok);
    if (!ok || size < kSmallest || size > kLargest) return std::nullopt;
    return size;
}

FontChooserDialog::FontChooserDialog(const QFont& initial, QWidget* parent) : QFontDialog(initial, parent) {
    // The toolkit's size field is the one line edit that takes whole numbers.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        if (qobject_cast<const QIntValidator*>(edit->validator())) {
            m_sizeField = edit;
            break;
        }
    }
    if (!m_sizeField) return;
    m_sizeField->setValidator(new QRegularExpressionValidator(sizePattern(), m_sizeField));
    connect(m_sizeField, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_typedSize = typedFontSize(text); });
}

QFont FontChooserDialog::chosenFont() const {
    QFont font = selectedFont();
    // A pick from the size list after the typing rewrites the field: the toolkit's size holds then.
    if (m_typedSize && m_sizeField && typedFontSize(m_sizeField->text()) == m_typedSize)
        font.setPointSizeF(*m_typedSize);
    return font;
}

} // namespace desktop
