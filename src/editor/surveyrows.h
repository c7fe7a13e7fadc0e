#pragma once
// The rows of the survey of button assigns, without widgets. Each used button of a profile (one
// with a caption, a tool tip or an assign; colours alone do not count) gives one full row:
//
//   caption (8, filled with ".") " " tool tip (20, ".") " " left assign (200, " ")
//   right assign (200, " ") button number (3, right-aligned)
//
// with every CR shown as "« " and every LF removed. The full rows are sorted alphabetically, case
// ignored, and each is shown as two list rows: its first 230 characters, then 30 blanks and the
// rest (right assign and number).

#include "store/model.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace editor {

/// Where the columns of a first row begin, in characters: the lettering, the tool tip, the assign.
inline constexpr std::array<int, 3> kSurveyColumns{0, 9, 30};

/// The first n characters of t, filled up to exactly n characters with c.
QString PadText(const QString& t, int n, QChar c);

/// The full row of button `b`.
QString surveyFullRow(const store::ButtonRecord& button, int b);

/// The full rows of every used button of profile `p`, sorted alphabetically, case ignored.
QStringList surveyFullRows(const store::ProfileStore& store, int p);

/// The two shown rows of every full row, in order: first rows at even, second rows at odd positions.
QStringList surveyShownRows(const QStringList& fullRows);

/// The row to select: the pair of `currentButton` (its second row when `rightSide`), else row 0;
/// none when there are no rows.
std::optional<int> surveySelection(const QStringList& shownRows, int currentButton, bool rightSide);

/// The button and side a shown row stands for: a first row (even position) is the left side, a
/// second row the right one; the number comes from the last three characters of the pair's second row.
struct SurveyChoice {
    int button = 0;
    int side = 1;
};
std::optional<SurveyChoice> surveyChoice(const QStringList& shownRows, int row);

} // namespace editor
