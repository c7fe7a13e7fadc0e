#include "numbertext.h"

#include <cmath>

namespace assign {

QString numberText(double value) {
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value)) return value < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    if (value == 0) return QStringLiteral("0"); // also for -0
    // Qt formats numbers without regard to the locale. 'G' takes the exponent form for exponents
    // below -4 or from the precision on, and drops trailing zeros.
    QString text = QString::number(value, 'G', 15);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

QString shownNumberText(double value) {
    QString text = numberText(value);
    if (text.startsWith(u'.')) text.prepend(u'0');
    return text;
}

} // namespace assign
