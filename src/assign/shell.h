#pragma once
// Shell: what the assign runner needs from the program's own windows. The runner never includes a
// window header; the panel implements this interface, tests use a recording fake.

#include "store/appstate.h"

#include <QImage>
#include <QString>

namespace assign {

/// The windows that an assign command or a panel key can open.
enum class ShellWindow {
    Info,          // frmInfo, modal (F4, /ME.ABOUT)
    FormActivator, // frmNetActivation, modal (F11, /ME.FORM.ACTIVATOR)
    MouseHide,     // frmMouseHide, modal (SH+F12, /ME.MOUSEHIDE)
    Preferences,   // frmPrefs, modal (/ME.PREFS; the panel is not laid out again)
    ClipHistory,   // frmClipHistory, not modal (/ME.CLIP.HISTORY)
    ImageMemory,   // frmPicMemory, not modal (/ME.IMAGE.MEMORY)
};

class Shell {
public:
    virtual ~Shell() = default;

    // --- the panel
    /// Lays the panel out for currentProfile (MakeMatrix).
    virtual void MakeMatrix() = 0;
    /// Makes the panel windows match borderState (the caller has just changed it).
    virtual void SwitchBorder() = 0;
    /// Hides the active panel window, as the menu entry "Hide".
    virtual void hidePanel() = 0;
    /// Minimises the active panel window, as the menu entry "Minimize".
    virtual void minimisePanel() = 0;
    /// Gives panel button `index` (and the borderless panel's button while it is shown) its palette
    /// back colour again.
    virtual void restoreButtonColor(int index) = 0;
    /// Starts the flashing of the selected button (timFlash).
    virtual void startFlash() = 0;
    /// Native handle of the bordered panel window and of the borderless one (0 when not shown).
    virtual store::WindowHandle panelWindow() = 0;
    virtual store::WindowHandle borderlessWindow() = 0;
    /// Caption of the panel window in use (the borderless one while it is shown).
    virtual QString activePanelCaption() = 0;
    /// The panel's key-down handling for a key (virtual-key code) and shift state (1 Shift, 2 Ctrl,
    /// 4 Alt), as if pressed on the panel (F1, F5, F6, F10 from /ME commands).
    virtual void panelKeyDown(int virtualKey, int shift) = 0;

    // --- menus, editors, questions
    /// Shows the pop-up menu with the groups of `mode` (0 all .. 4) and waits until it closes.
    virtual void ShowTrayMenu(int mode) = 0;
    /// Opens an editor with the border switched on: 0 Profile Edit, 1 Profile Select, 2 Keys Edit.
    virtual void OpenEditor(int mode) = 0;
    /// Opens Keys Edit as the menu entry "Edit Keys" does (currentButton 0, OpenEditor(2), timFlash).
    virtual void openKeysEditFromMenu() = 0;
    /// Fills the open Keys editor from currentButton and currentSide.
    virtual void FillDates() = 0;
    /// Lays the panel out with activeFont and asks whether to save a changed font.
    virtual void AskFontSave() = 0;
    /// Activates the bordered panel, opens the font chooser (which sets activeFont when confirmed).
    virtual void chooseFont() = 0;
    /// Opens one of the tool windows (modal ones return when it is closed).
    virtual void openWindow(ShellWindow window) = 0;
    /// Unloads the bordered panel window, which ends the program (no question).
    virtual void quit() = 0;

    // --- the runner's own windows
    /// Shows the Stop window frmStop without waiting; closeStopWindow closes it if open.
    virtual void showStopWindow() = 0;
    virtual void closeStopWindow() = 0;
    /// Opens the viewer frmViewImg modally on AppState::viewText (text view) or, when that is empty,
    /// on `picture` (picture view).
    virtual void showViewer(const QImage& picture = QImage()) = 0;
    /// The code prompt frmASCASK (modal); sets AppState::asciiPromptResult.
    virtual void askCode() = 0;
    /// The text prompt frmInput (modal); sets AppState::textPromptResult.
    virtual void askText() = 0;
};

} // namespace assign
