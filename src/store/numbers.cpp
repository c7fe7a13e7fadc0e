#include "numbers.h"

#include <cmath>
#include <limits>

namespace store {

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Reads sign, digits and an optional fraction from position i on. Returns the length read (0 when no
// digit was found) and the value in `value`.
qsizetype readDecimal(const QString& text, qsizetype i, double& value) {
    const qsizetype start = i;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    QString digits;
    bool anyDigit = false;
    while (i < n && isDigit(text[i])) {
        digits += text[i++];
        anyDigit = true;
    }
    if (i < n && text[i] == u'.') {
        qsizetype j = i + 1;
        QString fraction;
        while (j < n && isDigit(text[j]))
            fraction += text[j++];
        if (!fraction.isEmpty() || anyDigit) {
            digits += u'.';
            digits += fraction;
            anyDigit = anyDigit || !fraction.isEmpty();
            i = j;
        }
    }
    if (!anyDigit) return 0;
    value = digits.toDouble();
    if (negative) value = -value;
    return i - start;
}

} // namespace

double roundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    return std::nearbyint(value); // the default rounding mode rounds halves to even
}

double leadingNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    double value = 0;
    if (readDecimal(text, i, value) == 0) return 0;
    return value;
}

std::optional<double> strictNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    double value = 0;
    qsizetype used = readDecimal(t, 0, value);
    if (used == 0) return std::nullopt;
    if (used < t.size() && (t[used] == u'e' || t[used] == u'E')) {
        qsizetype j = used + 1;
        if (j < t.size() && (t[j] == u'+' || t[j] == u'-')) ++j;
        const qsizetype digitsStart = j;
        while (j < t.size() && isDigit(t[j]))
            ++j;
        if (j == digitsStart) return std::nullopt;
        bool ok = false;
        value = t.left(j).toDouble(&ok);
        if (!ok) return std::nullopt;
        used = j;
    }
    if (used != t.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> strictNearestInt(const QString& text) {
    const auto value = strictNumber(text);
    if (!value) return std::nullopt;
    const double r = roundHalfEven(*value);
    if (r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(r);
}

int leadingInt(const QString& text) {
    const double r = roundHalfEven(leadingNumber(text));
    if (r <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (r >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(r);
}

} // namespace store
