#pragma once
// The number conversions applied to the text fields at their use.

#include <QString>

#include <optional>

namespace store {

/// Rounds to the nearest integer, a tie going to the even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> 0).
double roundHalfEven(double value);

/// Leading number: skip blanks, an optional sign, digits, an optional "." and fraction; stop at the
/// first other character. Nothing readable gives 0. ("  12.5 apples" -> 12.5, "3,75" -> 3, "x" -> 0)
double leadingNumber(const QString& text);

/// Strict number: the whole text, blanks around it aside, must be a number ("1", " 2745", "-3.5",
/// "1e3"). Anything else gives no value.
std::optional<double> strictNumber(const QString& text);

/// Strict number rounded to the nearest integer (half to even); no value when the text is no number
/// or the value lies outside the int range.
std::optional<int> strictNearestInt(const QString& text);

/// Leading number rounded half to even and clamped into the int range.
int leadingInt(const QString& text);

} // namespace store
