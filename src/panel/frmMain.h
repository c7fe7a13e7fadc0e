#pragma once
// frmMain: the bordered panel. It shows the buttons of currentProfile as a matrix (MakeMatrix), hands
// clicks to the assign runner, keeps the foreground history and switches profiles by title (through
// Tracker), and implements assign::Shell for the runner. The borderless panel frmMain2 copies its layout
// and forwards its clicks and keys here.
//
// It also owns the window modes (border on and off, hide, minimise, the freeze entries), the tray
// icon, the edge hide (through EdgeHide, set by frmMouseHide), the pop-up menu mnuSystray and the hot
// keys. The windows that later parts of the program bring (editors, survey, tools) are opened through
// one place, openPanelWindow, where they are registered with setWindowHooks; until one is registered,
// opening it only beeps.
//
// The sources: frmMain.cpp (controls, layout, clicks), frmMainModes.cpp (load, modes, tray icon, edge
// hide, close and unload), frmMainMenu.cpp (pop-up menu, hot keys, editors, font question).
//
// Places and sizes are kept in twips as the data files hold them; they become pixels with the
// desktop's twips per pixel, so the panel keeps its physical size on dense screens.

#include "assign/assignrunner.h"
#include "assign/shell.h"
#include "desktop/desktop.h"
#include "edgehide.h"
#include "matrixlayout.h"
#include "panelbutton.h"
#include "store/appstate.h"
#include "systraymenu.h"
#include "tracking.h"

#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLineEdit;
class QMenu;

namespace assign {
class frmStop;
}

namespace panel {

class frmMain2;

/// The windows that later parts of the program bring; the panel opens each of them through
/// openPanelWindow.
enum class PanelWindow {
    Info,          // frmInfo, modal (F4, "About...")
    Survey,        // frmOverview, modal (F10, "Button Survey")
    FormActivator, // frmNetActivation, modal (F11, "Form Activator")
    Preferences,   // frmPrefs, modal (F12, "Preferences")
    ClipHistory,   // frmClipHistory, not modal (SH+F9, "Clip History")
    ImageMemory,   // frmPicMemory, not modal (F9, "Image Memory")
    ProfileEdit,   // frmOptProfiles, modal (OpenEditor(0))
    ProfileSelect, // frmOptProfSlct, modal (OpenEditor(1))
    KeysEditor,    // frmOptKeys, not modal (OpenEditor(2))
};
inline constexpr std::size_t kPanelWindowCount = 9;

/// What the panel can do with one such window. `open` of a modal window returns when it has closed;
/// `close` closes it as its OK button does; `minimise` and `restore` serve the edge hide (each only
/// when the window is open); `fill` fills the open window from the state (the Keys editor's
/// FillDates). A missing `open` beeps; the others do nothing when missing.
struct WindowHooks {
    std::function<void()> open;
    std::function<void()> close;
    std::function<void()> minimise;
    std::function<void()> restore;
    std::function<void()> fill;
};

class frmMain : public QWidget,
                public assign::Shell,
                public PanelButtonHandler,
                public TrackingHost,
                public EdgeHideHost {
    Q_OBJECT
public:
    frmMain(store::AppState& state, desktop::Desktop& desktop, QWidget* parent = nullptr);
    ~frmMain() override;

    /// The window's load step, once, before the first showing (Show calls it when it has not run):
    /// the tray icon, the captions of the profile entries of the pop-up menu, MakeMatrix, the pointer
    /// of the Keys editor's selection mode.
    void load();
    /// Shows the bordered panel, loading it first when needed; starts timMousePos when the edge hide is
    /// on (stops it otherwise); timStartmode fires 50 ms after the first showing.
    void Show();

    /// Lays the panel out for currentProfile: buttons, 3-D lines, caption, size, place, lettering,
    /// colours, font and tool tips; starts the tracking; rebuilds the borderless panel when wanted.
    void MakeMatrix() override;

    // ---------------------------------------------------------------- controls
    /// key(0)..key(249), and key(250), which is never laid out or shown.
    PanelButton* key(int index) const { return m_keys.at(static_cast<std::size_t>(index)); }
    PanelLine* linHwh(int k) const { return m_linHwh.at(static_cast<std::size_t>(k)); }
    PanelLine* linHbl(int k) const { return m_linHbl.at(static_cast<std::size_t>(k)); }
    PanelLine* linVwh(int i) const { return m_linVwh.at(static_cast<std::size_t>(i)); }
    PanelLine* linVbl(int i) const { return m_linVbl.at(static_cast<std::size_t>(i)); }
    PanelLine* linHwhFix() const { return m_linHwhFix; }
    PanelLine* LinVwhFix() const { return m_LinVwhFix; }
    QLineEdit* txtHistory() const { return m_txtHistory; }
    frmMain2& borderless() const { return *m_main2; }
    assign::AssignRunner& runner() const { return *m_runner; }
    Tracker& tracker() { return m_tracker; }

    QMenu* mnuQuickFunc() const { return m_mnuQuickFunc; }
    SystrayMenu& systray() { return *m_systray; }
    QMenu* mnuSystray() const { return &m_systray->menu(); }
    QAction* mnuPaste(int i) const { return m_mnuPaste.at(static_cast<std::size_t>(i)); }
    QAction* mnuClear() const { return m_mnuClear; }
    QAction* mnuKeysEdit2() const { return m_mnuKeysEdit2; }

    // ---------------------------------------------------------------- timers
    QTimer timChckActiveWin; // 50 ms, the tracking tick
    QTimer timMousePos;      // 200 ms, the edge hide
    QTimer timFlash;         // 250 ms, flashing of the selected button
    QTimer timTitleOff;      // 3500 ms, one shot: the caption back to the profile name
    QTimer timStartmode;     // 50 ms, one shot: the start mode
    QTimer timW95Focus;      // 500 ms, one shot: the focus back to rememberedTitle

    // ---------------------------------------------------------------- seams for tests
    /// Shows a pop-up menu at a point and returns when it has closed (default: QMenu::exec).
    using PopupRunner = std::function<void(QMenu& menu, const QPoint& at)>;
    void setPopupRunner(PopupRunner runner) { m_popupRunner = std::move(runner); }
    /// Saves the whole store (default: panel::saveStore, which reports a failure).
    using SaveFunction = std::function<void()>;
    void setSaveStore(SaveFunction save) { m_saveStore = std::move(save); }

    // ---------------------------------------------------------------- windows of later parts
    /// Registers what opens (closes, minimises, restores, fills) one of the windows of later parts.
    void setWindowHooks(PanelWindow window, WindowHooks hooks);
    /// Opens one of them (modal ones return when it has closed); a beep while none is registered.
    /// False when none is registered.
    bool openPanelWindow(PanelWindow window);

    // ---------------------------------------------------------------- click handling
    /// Mouse down on button `index` (1 left, 2 right, 4 middle) of either panel; false when the press
    /// opened the QuickFunc menu, so that its release plays nothing.
    bool keyMouseDown(int index, int button);
    /// Mouse up: the runner plays the button's assign.
    void keyMouseUp(int index, int button, int shift);
    /// The pointer over button `index`: hover text in the title line.
    void keyMouseMove(int index);
    /// A dragged button released over button `target` (Keys editor open): the two swap.
    void keyDragDrop(int source, int target);
    void timFlashTick();
    void timTitleOffTick();
    /// Key events of the panel windows and txtHistory: the shift state, then the hot keys.
    void panelKeyEvent(int virtualKey, Qt::KeyboardModifiers modifiers, bool down);
    /// The panel buttons show the pointer of the Keys editor's selection mode, or the normal one.
    void setSelectionPointer(bool on);

    // ---------------------------------------------------------------- places in twips
    /// Twips per device-independent pixel (the desktop's twips per screen pixel times the screen's
    /// device pixel ratio).
    double twipsPerPixel() const { return m_tpp; }
    /// A window's frame position and client size in screen pixels, as setTopmost takes them.
    static QRect screenPixels(const QWidget& window);
    int toPixels(double twips) const;
    /// The screen in twips (1024 x 768 pixels at 96 dpi should the desktop fail to tell).
    desktop::Size screenTwips() const;
    /// Frame top-left, outer size and client size of the bordered window, in twips.
    QPointF topLeftTwips() const;
    QSizeF outerSizeTwips() const;
    QSizeF clientSizeTwips() const;
    void setTopTwips(double top);
    void setLeftTwips(double left);

    // ---------------------------------------------------------------- window modes
    /// The borderless window while borderlessShown, else the bordered one.
    QWidget& activePanelWindow();
    /// Shows and restores the active panel window; clears freezeInTray and edgeHidden.
    void ShowPanel() override;
    /// Restores the active panel window to the normal state (menu entry "Open").
    void openPanel();
    /// Closes the borderless window if it exists (borderlessShown becomes off).
    void closeBorderless();
    /// While the borderless panel is in use the bordered window waits "below the screen". Window
    /// managers keep a window's title bar on the screen whatever place the program asks for, so the
    /// waiting window is unmapped as well; it still counts as shown (parkedBelowScreen) for the
    /// tracking and the menu, as a window below the screen would.
    void parkBelowScreen();
    /// Places the bordered window (twips) and maps it again when it was parked.
    void unparkAt(double left, double top);
    bool parkedBelowScreen() const { return m_parked; }
    /// The user closed the borderless window itself (the task switcher's close): the bordered panel
    /// comes back at its place, so that the panel is never lost.
    void borderlessClosedByUser();
    /// A panel window's frame top-left in twips as the display server has it; `known` (Qt's idea)
    /// when the window is not shown or the desktop cannot tell.
    QPointF placeOnScreenTwips(QWidget& window, QPointF known);
    /// The start mode, 50 ms after the first showing.
    void timStartmodeTick();
    /// What the user did to the tray icon.
    void trayMessage(desktop::TrayEvent event);
    /// Whether hiding leaves a way back: a tray exists. Without one, Hide minimises instead.
    bool trayAvailable();
    /// The edge hide's tick (timMousePos).
    void timMousePosTick() { m_edgeHide.tick(); }

    // ---------------------------------------------------------------- menu and hot keys
    /// The menu entries' actions, as a choice in the menu runs them.
    void mnuProSelct_Click(int index);
    void mnuFreezeScreen_Click();
    void mnuFreezeSystray_Click();
    void mnuBorderOff_Click();
    void mnuHideAfterClick_Click();
    void mnuQuit_Click();
    /// The ticks and enabling of the pop-up menu for the state as it is now.
    void SetMenuGroups();
    /// F1: readme.txt of the program folder in the viewer; a read error shows the error message.
    void Readme();
    /// SH+F12: frmMouseHide, modal.
    void openMouseHide();

    // ---------------------------------------------------------------- assign::Shell
    void SwitchBorder() override;
    void hidePanel() override;
    void minimisePanel() override;
    void restoreButtonColor(int index) override;
    void startFlash() override;
    store::WindowHandle panelWindow() override;
    store::WindowHandle borderlessWindow() override;
    QString activePanelCaption() override;
    void panelKeyDown(int virtualKey, int shift) override;
    void ShowTrayMenu(int mode) override;
    void OpenEditor(int mode) override;
    void openKeysEditFromMenu() override;
    void FillDates() override;
    void AskFontSave() override;
    void chooseFont() override;
    void openWindow(assign::ShellWindow window) override;
    void quit() override;
    void showStopWindow() override;
    void closeStopWindow() override;
    void showViewer(const QImage& picture) override;
    void askCode() override;
    void askText() override;

    // ---------------------------------------------------------------- PanelButtonHandler
    bool buttonDown(int index, int button) override { return keyMouseDown(index, button); }
    void buttonUp(int index, int button, int shift) override { keyMouseUp(index, button, shift); }
    void buttonMove(int index) override { keyMouseMove(index); }
    bool dragEnabled() override { return m_state.keysEditActive; }
    int buttonAt(const QPoint& globalPos) override;
    void buttonDrop(int source, int target) override { keyDragDrop(source, target); }

signals:
    /// The window has closed for good (its unload step ran); the program ends.
    void unloaded();

public:
    // ---------------------------------------------------------------- TrackingHost
    bool panelVisible() override { return isVisible() || m_parked; }
    bool panelMinimised() override { return isMinimized(); }
    QString panelCaption() override { return windowTitle(); }
    bool isPanelWindow(desktop::WindowId window) override;
    void showBorderedPanel() override {
        if (!m_parked) show();
    }
    void layOut() override { MakeMatrix(); }
    /// Auto hide hides the active panel window; the automatic switch brings it back.
    void autoHidePanel() override { hideActivePanelWindow(); }
    QPointF panelTopLeftTwips() override { return topLeftTwips(); }
    /// The clip-history recording step of the tracking tick; the Clip History fills it.
    void clipHistoryStep() override;

    // ---------------------------------------------------------------- EdgeHideHost
    bool freezeOnScreenEnabled() override;
    bool freezeInTrayEnabled() override;
    bool activePanelVisible() override { return activePanelWindow().isVisible(); }
    void edgeHidePanel() override { hideActivePanelWindow(); }
    QSizeF panelOuterSizeTwips() override { return outerSizeTwips(); }
    void moveActivePanelTwips(double top, double left) override;
    void minimiseToolWindows() override;
    void restoreToolWindows() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createQuickFuncMenu();
    void createSystrayMenu();
    void hideActivePanelWindow();
    void unload();
    void closeOtherWindows();
    void showProfile(int p);
    void restoreBordered();
    void toggleToolWindow(PanelWindow window, bool open);
    void runFontChooser();
    void survey();
    const WindowHooks* hooks(PanelWindow window) const;
    void placeDesign();
    void layOutButtons(const MatrixSize& m);
    void layOutLines(const MatrixSize& m);
    void paintButtons();
    QFont panelFont();
    void showQuickFuncMenu(int index);
    void quickPaste(int entry);
    void quickClear();
    void quickKeysEdit();
    void showButtonResult(int index);
    void save();
    void makeTopmost();
    void awaitForegroundState();
    void settlePlace();
    void updateTwipsPerPixel();
    static double deviceRatio();
    QColor paletteBack(int index) const;

    store::AppState& m_state;
    desktop::Desktop& m_desktop;
    std::unique_ptr<assign::AssignRunner> m_runner;
    Tracker m_tracker;
    EdgeHide m_edgeHide;
    std::unique_ptr<frmMain2> m_main2;
    std::unique_ptr<SystrayMenu> m_systray;
    std::array<WindowHooks, kPanelWindowCount> m_windowHooks;

    std::array<PanelButton*, store::kButtonCount + 1> m_keys{};
    std::array<PanelLine*, 11> m_linHwh{};
    std::array<PanelLine*, 10> m_linHbl{};
    std::array<PanelLine*, 25> m_linVwh{};
    std::array<PanelLine*, 25> m_linVbl{};
    PanelLine* m_linHwhFix = nullptr;
    PanelLine* m_LinVwhFix = nullptr;
    QLineEdit* m_txtHistory = nullptr;

    QMenu* m_mnuQuickFunc = nullptr;
    std::array<QAction*, 3> m_mnuPaste{};
    QAction* m_mnuClear = nullptr;
    QAction* m_mnuKeysEdit2 = nullptr;

    QPointer<assign::frmStop> m_stop;
    PopupRunner m_popupRunner;
    SaveFunction m_saveStore;

    double m_tpp = 15.0;
    double m_designTpp = 0; // twips per pixel the design places were set for
    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_trayAdded = false;
    bool m_shownOnce = false;
    bool m_parked = false;               // unmapped below the screen while the borderless panel is in use
    QPoint m_parkedFrameOffset;          // client area inside the frame when the window was parked
    std::optional<QPoint> m_unparkPlace; // the place asked for when the parked window was mapped again
    bool m_settlePlace = false;          // a fresh place was taken before the window's frame was known

    // The panel font for activeFont, resolved once per font record.
    store::FontRecord m_fontFor;
    QFont m_font;
    bool m_fontKnown = false;
};

} // namespace panel
