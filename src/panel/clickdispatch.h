#pragma once
// ClickDispatch: what happens between the pointer and a panel button before the runner takes over.
// The press (feedback colour, the QuickFunc menu on a right press of a button without right assign),
// the release (the runner plays the assign), the hover text in the title line (timTitleOff), the
// selection and the moving of buttons while the Keys editor is open, and the flashing of the selected
// button (timFlash).

#include "frmMain.h"
#include "frmMain2.h"
#include "panelseams.h"
#include "panelstate.h"
#include "paneltimers.h"

#include "assign/assignrunner.h"
#include "assign/shell.h"
#include "desktop/desktop.h"
#include "store/appstate.h"

#include <QColor>

#include <array>

class QAction;
class QMenu;

namespace panel {

class ClickDispatch {
public:
    /// `shell` lays the panel out after a move and opens the Keys editor from the QuickFunc menu;
    /// `popup` shows that menu and `save` saves what its entries changed.
    ClickDispatch(store::AppState& state, PanelState& panel, frmMain& view, frmMain2& borderless,
                  assign::AssignRunner& runner, const desktop::Desktop& desktop, PanelTimers& timers,
                  assign::Shell& shell, const PopupRunner& popup, SaveFunction save);

    // ---------------------------------------------------------------- the button events
    /// Mouse down on button `index` (kLeftButton, kRightButton, kMiddleButton) of either panel; false
    /// when the press opened the QuickFunc menu, so that its release plays nothing.
    bool keyMouseDown(int index, int button);
    /// Mouse up: the runner plays the button's assign.
    void keyMouseUp(int index, int button, int shift);
    /// The pointer over button `index`: hover text in the title line.
    void keyMouseMove(int index);
    /// `text` in the bordered panel's title line until timTitleOff gives the profile name back.
    void showInTitle(const QString& text);
    /// A dragged button released over button `target` (Keys editor open): the two swap.
    void keyDragDrop(int source, int target);
    /// The bordered panel's button under a point of the screen, -1 when none.
    int buttonAt(const QPoint& globalPos);

    // ---------------------------------------------------------------- the buttons' look
    /// Panel button `index` (and the borderless one's while shown) takes its palette colour again.
    void restoreButtonColor(int index);
    /// Button `index` takes caption, tool tip and lettering colour from the store at once.
    void showEditedButton(int index);
    /// The selection mode's pointer over the buttons, or the normal one (no button stays draggable).
    void setSelectionPointer(bool on);
    void startFlash();
    void stopFlash();

    // ---------------------------------------------------------------- the timers' ticks
    void timFlashTick();
    void timTitleOffTick();

    // ---------------------------------------------------------------- the QuickFunc menu
    QMenu* mnuQuickFunc() const { return m_mnuQuickFunc; }
    QAction* mnuPaste(int i) const { return m_mnuPaste.at(static_cast<std::size_t>(i)); }
    QAction* mnuClear() const { return m_mnuClear; }
    QAction* mnuKeysEdit2() const { return m_mnuKeysEdit2; }

private:
    void createQuickFuncMenu();
    void showQuickFuncMenu(int index);
    void quickPaste(int entry);
    void quickClear();
    void showButtonResult(int index);
    QColor paletteBack(int index) const;
    void awaitForegroundState();

    store::AppState& m_state;
    PanelState& m_panel;
    frmMain& m_view;
    frmMain2& m_borderless;
    assign::AssignRunner& m_runner;
    const desktop::Desktop m_desktop;
    PanelTimers& m_timers;
    assign::Shell& m_shell;
    const PopupRunner& m_popup;
    SaveFunction m_save;

    QMenu* m_mnuQuickFunc = nullptr;
    std::array<QAction*, 3> m_mnuPaste{};
    QAction* m_mnuClear = nullptr;
    QAction* m_mnuKeysEdit2 = nullptr;
};

} // namespace panel
