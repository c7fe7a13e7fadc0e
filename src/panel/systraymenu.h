#pragma once
// mnuSystray: the panel's one pop-up menu, opened from the tray icon and by the /ME.POP commands. It
// holds the ten profile entries, the tools group and the window group; SetMenuGroups ticks and
// enables the entries each time the menu opens, and showMode keeps only the groups of a mode.
// What the entries do is the panel's PopupMenu (popupmenu.h), which connects to their triggered signals.

#include "assign/shell.h"
#include "store/appstate.h"

#include <QString>

#include <array>

class QAction;
class QMenu;
class QWidget;

namespace panel {

/// What SetMenuGroups needs besides the run state.
struct MenuFacts {
    bool borderedMinimised = false;
    bool borderlessMinimised = false;
    bool freezeOnScreen = false; // the panel's freeze marks (PanelState)
    bool freezeInTray = false;
};

class SystrayMenu {
public:
    /// Builds the menu (caption "Systray") with every entry, as a child of `owner`.
    explicit SystrayMenu(QWidget* owner);

    QMenu& menu() const { return *m_menu; }

    // ---------------------------------------------------------------- entries, in menu order
    QAction* mnuProSelct(int i) const { return m_mnuProSelct.at(static_cast<std::size_t>(i)); }
    QAction* mnuLine2 = nullptr;
    QAction* mnuAbout = nullptr;
    QAction* mnuReadme = nullptr;
    QAction* mnuSurvey = nullptr;
    QAction* mnuPrefs = nullptr;
    QAction* mnuFormActiv = nullptr;
    QAction* mnuMouseHide = nullptr;
    QAction* mnuClipHistory = nullptr;
    QAction* mnuImageMem = nullptr;
    QAction* mnuKeysEdit = nullptr;
    QAction* mnuProfileSelect = nullptr;
    QAction* mnuLine = nullptr;
    QAction* mnuFreezeScreen = nullptr;
    QAction* mnuFreezeSystray = nullptr;
    QAction* mnuBorderOff = nullptr;
    QAction* mnuHideAfterClick = nullptr;
    QAction* mnuHide = nullptr;
    QAction* mnuMinimize = nullptr;
    QAction* mnuOpen = nullptr;
    QAction* mnuQuit = nullptr;

    /// The ten profile entries take the profile names as their captions.
    void setProfileCaptions(const store::ProfileStore& store);

    /// Every entry visible, no profile ticked, then SetMenuGroups.
    void reset(const store::AppState& state, const MenuFacts& facts);
    /// The ticks and the enabling that depend on the run state.
    void SetMenuGroups(const store::AppState& state, const MenuFacts& facts);
    /// Hides every group the mode does not show; MenuMode::All keeps every entry.
    void showMode(assign::MenuMode mode);
    /// Ticks the entry of profile `p` (none for a p outside 0..9).
    void tickProfile(int p);

    /// The entries of the groups, in menu order.
    const std::array<QAction*, 10>& toolsGroup() const { return m_tools; }
    const std::array<QAction*, 8>& windowGroup() const { return m_window; }

private:
    QAction* add(const char* name, const QString& caption, bool checkable = false);
    QAction* addSeparator(const char* name);

    QMenu* m_menu = nullptr;
    std::array<QAction*, store::kProfileCount> m_mnuProSelct{};
    std::array<QAction*, 10> m_tools{};
    std::array<QAction*, 8> m_window{};
};

} // namespace panel
