#include "surveyrows.h"

#include <algorithm>

namespace editor {

namespace {

constexpr int kFirstRowLength = 230;
constexpr int kSecondRowIndent = 30;

bool isUsed(const store::ButtonRecord& button) {
    return !button.caption.isEmpty() || !button.toolTip.isEmpty() || !button.leftAssign.isEmpty() ||
           !button.rightAssign.isEmpty();
}

/// The button number in the last three characters of a second row; none when they are no number.
std::optional<int> numberOfRow(const QString& row) {
    bool ok = false;
    const int number = row.right(3).trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return number;
}

} // namespace

QString PadText(const QString& t, int n, QChar c) {
    return t.left(n).leftJustified(n, c);
}

QString surveyFullRow(const store::ButtonRecord& button, int b) {
    QString row = PadText(button.caption, 8, QLatin1Char('.')) + QLatin1Char(' ') +
                  PadText(button.toolTip, 20, QLatin1Char('.')) + QLatin1Char(' ') +
                  PadText(button.leftAssign, 200, QLatin1Char(' ')) +
                  PadText(button.rightAssign, 200, QLatin1Char(' ')) +
                  (QStringLiteral("  ") + QString::number(b)).right(3);
    row.replace(QLatin1Char('\r'), QStringLiteral("\u00AB "));
    row.remove(QLatin1Char('\n'));
    return row;
}

QStringList surveyFullRows(const store::ProfileStore& store, int p) {
    QStringList rows;
    if (p < 0 || p >= store::kProfileCount) return rows;
    for (int b = 0; b < store::kButtonCount; ++b) {
        const store::ButtonRecord& button = store.button(p, b);
        if (isUsed(button)) rows << surveyFullRow(button, b);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return rows;
}

QStringList surveyShownRows(const QStringList& fullRows) {
    QStringList shown;
    shown.reserve(fullRows.size() * 2);
    for (const QString& row : fullRows) {
        shown << row.left(kFirstRowLength);
        shown << QString(kSecondRowIndent, QLatin1Char(' ')) + row.mid(kFirstRowLength);
    }
    return shown;
}

std::optional<int> surveySelection(const QStringList& shownRows, int currentButton, bool rightSide) {
    if (shownRows.isEmpty()) return std::nullopt;
    for (int i = 1; i < shownRows.size(); i += 2)
        if (numberOfRow(shownRows.at(i)) == currentButton) return rightSide ? i : i - 1;
    return 0;
}

std::optional<SurveyChoice> surveyChoice(const QStringList& shownRows, int row) {
    if (row < 0 || row >= shownRows.size()) return std::nullopt;
    const bool first = row % 2 == 0;
    const int second = first ? row + 1 : row;
    if (second >= shownRows.size()) return std::nullopt;
    const std::optional<int> number = numberOfRow(shownRows.at(second));
    if (!number || *number < 0 || *number >= store::kButtonCount) return std::nullopt;
    return SurveyChoice{*number, first ? 1 : 2};
}

} // namespace editor
