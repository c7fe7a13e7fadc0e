#pragma once
// The number text of the accumulator (/VAR.SEND, /VAR.TO.CLIP).

#include <QString>

namespace assign {

/// The decimal form of `value` with at most 15 significant digits, "." as the decimal point whatever
/// the user's settings, no blank, no trailing zeros and no zero in front of the point (".5", "-.25").
/// Magnitudes of 1E+15 and above, and below 1E-4, take the exponent form ("1E+20", "1.5E-07").
QString numberText(double value);

/// numberText with "0" put in front when it begins with "." (".5" gives "0.5"; "-.25" stays), as the
/// commands that show the accumulator give it.
QString shownNumberText(double value);

} // namespace assign
