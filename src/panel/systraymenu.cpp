#include "systraymenu.h"

#include <QAction>
#include <QMenu>

namespace panel {

SystrayMenu::SystrayMenu(QWidget* owner) {
    m_menu = new QMenu(QStringLiteral("Systray"), owner);
    m_menu->setObjectName(QStringLiteral("mnuSystray"));

    for (int i = 0; i < store::kProfileCount; ++i) {
        QAction* entry = m_menu->addAction(QStringLiteral("p%1").arg(i + 1));
        entry->setObjectName(QStringLiteral("mnuProSelct(%1)").arg(i));
        entry->setCheckable(true);
        m_mnuProSelct[static_cast<std::size_t>(i)] = entry;
    }
    mnuLine2 = addSeparator("mnuLine2");

    mnuAbout = add("mnuAbout", QStringLiteral("About..."));
    mnuReadme = add("mnuReadme", QStringLiteral("Readme"));
    mnuSurvey = add("mnuSurvey", QStringLiteral("Button Survey"));
    mnuPrefs = add("mnuPrefs", QStringLiteral("Preferences"));
    mnuFormActiv = add("mnuFormActiv", QStringLiteral("Form Activator"), true);
    mnuMouseHide = add("mnuMouseHide", QStringLiteral("Hide at Mouse Position"), true);
    mnuClipHistory = add("mnuClipHistory", QStringLiteral("Clip History"), true);
    mnuImageMem = add("mnuImageMem", QStringLiteral("Image Memory"), true);
    mnuKeysEdit = add("mnuKeysEdit", QStringLiteral("Edit Keys"));
    mnuProfileSelect = add("mnuProfileSelect", QStringLiteral("Edit Profile"));
    m_tools = {mnuAbout,     mnuReadme,      mnuSurvey,   mnuPrefs,    mnuFormActiv,
               mnuMouseHide, mnuClipHistory, mnuImageMem, mnuKeysEdit, mnuProfileSelect};
    mnuLine = addSeparator("mnuLine");

    mnuFreezeScreen = add("mnuFreezeScreen", QStringLiteral("Freeze on Screen"), true);
    mnuFreezeSystray = add("mnuFreezeSystray", QStringLiteral("Freeze in Systray"), true);
    mnuBorderOff = add("mnuBorderOff", QStringLiteral("Border off"), true);
    mnuHideAfterClick = add("mnuHideAfterClick", QStringLiteral("Hide after a Button-Click"), true);
    mnuHide = add("mnuHide", QStringLiteral("Hide"));
    mnuMinimize = add("mnuMinimize", QStringLiteral("Minimize"));
    mnuOpen = add("mnuOpen", QStringLiteral("Open"));
    mnuQuit = add("mnuQuit", QStringLiteral("Quit"));
    m_window = {mnuFreezeScreen, mnuFreezeSystray, mnuBorderOff, mnuHideAfterClick,
                mnuHide,         mnuMinimize,      mnuOpen,      mnuQuit};
}

QAction* SystrayMenu::add(const char* name, const QString& caption, bool checkable) {
    QAction* entry = m_menu->addAction(caption);
    entry->setObjectName(QLatin1String(name));
    entry->setCheckable(checkable);
    return entry;
}

QAction* SystrayMenu::addSeparator(const char* name) {
    // The caption "-" of the older menus is a separator line; a text would be drawn beside the line.
    QAction* line = m_menu->addSeparator();
    line->setObjectName(QLatin1String(name));
    return line;
}

void SystrayMenu::setProfileCaptions(const store::ProfileStore& store) {
    for (int i = 0; i < store::kProfileCount; ++i)
        mnuProSelct(i)->setText(store.profile(i).name);
}

void SystrayMenu::reset(const store::AppState& state, const MenuFacts& facts) {
    const QList<QAction*> entries = m_menu->actions();
    for (QAction* entry : entries)
        entry->setVisible(true);
    for (QAction* entry : m_mnuProSelct)
        entry->setChecked(false);
    SetMenuGroups(state, facts);
}

void SystrayMenu::SetMenuGroups(const store::AppState& state, const MenuFacts& facts) {
    const store::Preferences& prefs = state.store.preferences;
    mnuBorderOff->setChecked(state.borderlessShown);
    mnuMouseHide->setChecked(state.store.mouseHide.mouseHideEnabled != 0);
    mnuImageMem->setChecked(state.imageMemoryOpen);
    mnuClipHistory->setChecked(state.clipHistoryOpen);
    mnuFormActiv->setChecked(state.activatorMode != store::ActivatorMode::Off || state.dualMode > 0);
    // The freeze entries and "Hide after a Button-Click" carry the state they switch.
    mnuFreezeScreen->setChecked(facts.freezeOnScreen);
    mnuFreezeSystray->setChecked(facts.freezeInTray);
    mnuHideAfterClick->setChecked(state.hideAfterClick);

    mnuFreezeScreen->setEnabled(prefs.autoSwitch != 0);
    mnuFreezeSystray->setEnabled(prefs.autoSwitch != 0 && prefs.autoHide != 0);
    mnuClipHistory->setEnabled(prefs.clipHistoryRecording != 0);
    mnuBorderOff->setEnabled(
        !((state.borderlessShown && facts.borderlessMinimised) || facts.borderedMinimised));
}

void SystrayMenu::showMode(assign::MenuMode mode) {
    using assign::MenuMode;
    if (mode == MenuMode::All) return;
    const bool profiles = mode == MenuMode::Profiles || mode == MenuMode::Options;
    for (QAction* entry : m_mnuProSelct)
        entry->setVisible(profiles);
    for (QAction* entry : m_tools)
        entry->setVisible(mode == MenuMode::Tools);
    for (QAction* entry : m_window)
        entry->setVisible(mode == MenuMode::WindowGroup);
    mnuLine2->setVisible(mode == MenuMode::Options);
    mnuLine->setVisible(false);
    if (mode == MenuMode::Options) {
        mnuKeysEdit->setVisible(true);
        mnuProfileSelect->setVisible(true);
    }
}

void SystrayMenu::tickProfile(int p) {
    if (p >= 0 && p < store::kProfileCount) mnuProSelct(p)->setChecked(true);
}

} // namespace panel
