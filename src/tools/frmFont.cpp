#include "frmFont.h"

#include <QFont>

#include <algorithm>
#include <limits>

namespace tools {

namespace {

constexpr int kFaceNameLength = 31;
constexpr int kBoldWeight = 700;

} // namespace

store::FontRecord fontOfChoice(const desktop::FontChoice& chosen, const store::FontRecord& current) {
    store::FontRecord font = current;
    QString name = chosen.faceName;
    if (const qsizetype end = name.indexOf(QChar(u'\0')); end >= 0) name.truncate(end);
    name.truncate(kFaceNameLength);
    if (!name.isEmpty()) font.fontName = name;
    const int points = chosen.sizeTenths / 10; // integer division drops the fraction
    font.fontSize =
        static_cast<std::int16_t>(std::clamp(points, int{std::numeric_limits<std::int16_t>::min()},
                                             int{std::numeric_limits<std::int16_t>::max()}));
    font.fontBold = chosen.weight == kBoldWeight;
    font.fontItalic = chosen.italic;
    return font;
}

frmFont::frmFont(store::AppState& state, desktop::FontDialog& fontDialog, QWidget* owner)
    : QDialog(owner), m_state(state), m_fontDialog(fontDialog) {
    setObjectName(QStringLiteral("frmFont"));
}

bool frmFont::DoIt() {
    desktop::FontChoice chosen;
    // No font preselected: the dialog starts at the toolkit's default font.
    if (!m_fontDialog.chooseFont(parentWidget(), QFont(), chosen)) return false;
    m_state.store.activeFont = fontOfChoice(chosen, m_state.store.activeFont);
    return true;
}

int frmFont::exec() {
    const int result = DoIt() ? Accepted : Rejected;
    setResult(result);
    return result;
}

} // namespace tools
