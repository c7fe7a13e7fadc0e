#pragma once
// Shell: what the program's logic needs from the program's own windows. The assign runner and its
// commands reach the panel only through it, and so do the windows that drive the panel (the Keys
// editor, the survey, the tool windows). The panel controller implements it; tests use a recording
// fake. No implementation of it is a window header the runner includes.

#include "store/appstate.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <optional>

namespace assign {

/// The program's windows that the panel opens, by hot key, menu entry, command or from another
/// window. Each is created, opened, found and closed through the panel's window registry.
enum class AppWindow {
    Info,          // frmInfo, modal (F4, "About...", /ME.ABOUT)
    Survey,        // frmOverview, modal (F10, "Button Survey", /ME.SURVEY)
    FormActivator, // frmNetActivation, modal (F11, "Form Activator", /ME.FORM.ACTIVATOR)
    Preferences,   // frmPrefs, modal (F12, "Preferences", /ME.PREFS)
    MouseHide,     // frmMouseHide, modal (SH+F12, "Hide at Mouse Position", /ME.MOUSEHIDE)
    ClipHistory,   // frmClipHistory, not modal (SH+F9, "Clip History", /ME.CLIP.HISTORY)
    ImageMemory,   // frmPicMemory, not modal (F9, "Image Memory", /ME.IMAGE.MEMORY)
    ProfileEdit,   // frmOptProfiles, modal (EditorMode::ProfileEdit)
    ProfileSelect, // frmOptProfSlct, modal (EditorMode::ProfileSelect)
    KeysEditor,    // frmOptKeys, not modal (EditorMode::KeysEdit)
    FontChooser,   // frmFont, never shown: hosts the system font dialog, sets activeFont (F8, /ME.FONT.SLCT)
};
inline constexpr int kAppWindowCount = 11;

/// What OpenEditor opens, numbered as the menus and commands number the editors.
enum class EditorMode {
    ProfileEdit = 0,   // frmOptProfiles
    ProfileSelect = 1, // frmOptProfSlct, which may go on to Profile Edit
    KeysEdit = 2,      // frmOptKeys
};

/// The groups of the pop-up menu that ShowTrayMenu shows, numbered as the /ME.POP commands number them.
enum class MenuMode {
    All = 0,         // every entry (the tray icon, /ME.POP.ALL)
    Profiles = 1,    // the ten profile entries (/ME.POP.PROF)
    Tools = 2,       // the tools group (/ME.POP.REQUEST)
    WindowGroup = 3, // the window group (/ME.POP.STATE)
    Options = 4,     // the profiles, the first separator, "Edit Keys" and "Edit Profile" (/ME.POP.OPTION)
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
    /// The previous profile (from the first to the last) and the next one (from the last to the
    /// first), laid out (F5, F6).
    virtual void showPreviousProfile() = 0;
    virtual void showNextProfile() = 0;
    /// The active panel window's frame in twips (left, top, outer width and height).
    virtual QRectF panelFrameTwips() = 0;
    /// Moves the active panel window's frame to `left`, `top` (twips).
    virtual void movePanelTwips(double left, double top) = 0;
    /// The panel buttons show the pointer of the Keys editor's selection mode, or the normal one;
    /// with the normal one no button stays draggable.
    virtual void setSelectionPointer(bool on) = 0;
    /// Panel button `index` of the shown profile takes its caption (as it is, even when empty), its
    /// tool tip and its lettering colour from the store at once, as the Keys editor changes them.
    virtual void showEditedButton(int index) = 0;
    /// Stops the flashing of the selected button and gives it its palette colour back.
    virtual void stopFlash() = 0;
    /// The profile entries of the pop-up menu take the profile names again.
    virtual void renameProfileEntries() = 0;

    // --- menus, editors, windows, questions
    /// Shows the pop-up menu with the groups of `mode` and waits until it closes.
    virtual void ShowTrayMenu(MenuMode mode) = 0;
    /// Opens an editor with the border switched on.
    virtual void OpenEditor(EditorMode mode) = 0;
    /// Opens Keys Edit as the menu entry "Edit Keys" does (currentButton 0, OpenEditor, timFlash).
    virtual void openKeysEditFromMenu() = 0;
    /// Fills the open Keys editor from currentButton and currentSide.
    virtual void FillDates() = 0;
    /// Lays the panel out with activeFont and asks whether to save a changed font.
    virtual void AskFontSave() = 0;
    /// Activates the bordered panel, opens the font chooser (which sets activeFont when confirmed).
    virtual void chooseFont() = 0;
    /// Opens one of the program's windows (a modal one returns when it is closed); a beep when the
    /// program has no such window.
    virtual void openWindow(AppWindow window) = 0;
    /// readme.txt of the program folder in the text viewer (F1, "Readme", /ME.README).
    virtual void showReadme() = 0;
    /// The survey of button assigns; a button chosen there with Send or Edit is played as if the
    /// user had released it (F10, "Button Survey", /ME.SURVEY).
    virtual void openSurvey() = 0;
    /// Unloads the bordered panel window, which ends the program (no question).
    virtual void quit() = 0;

    // --- the runner's own windows
    /// Shows the Stop window frmStop without waiting; closeStopWindow closes it if open.
    virtual void showStopWindow() = 0;
    virtual void closeStopWindow() = 0;
    /// Opens the viewer frmViewImg modally on AppState::viewText (text view) or, when that is empty,
    /// on `picture` (picture view).
    virtual void showViewer(const QImage& picture = QImage()) = 0;
    /// The code prompt frmASCASK (modal): the text confirmed with Enter, none when it was closed
    /// otherwise.
    virtual std::optional<QString> askCode() = 0;
    /// The text prompt frmInput (modal): the text confirmed with OK or Enter, none for Cancel and
    /// the close box.
    virtual std::optional<QString> askText() = 0;
    /// Tells the user something that needs no answer and stops nothing (a run that passed over a
    /// faulty step): a message beside the tray icon, or for a while the panel's caption where there
    /// is no tray.
    virtual void showNotice(const QString& title, const QString& text) = 0;
    /// A run begins typing into its target (true), or has ended (false): meanwhile a click on the
    /// panel leaves the keyboard focus with the target, so that no key goes elsewhere.
    virtual void setTyping(bool typing) = 0;
};

} // namespace assign
