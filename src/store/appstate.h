#pragma once
// AppState: the one object that holds the store and the run state the program's parts share. main()
// creates it and passes it by reference to every window and to the runner; a test builds a fresh one.
// No other mutable globals.

#include "model.h"

#include <QString>

#include <array>
#include <cstdint>

namespace store {

/// A native window handle as the desktop layer hands it out; 0 means none.
using WindowHandle = std::uint64_t;

/// The delivery modes of the form activator, numbered as its options are.
enum class ActivatorMode {
    Off = 0,               // typed after the target came to the front by its title
    NetscapeActivator = 1, // "+{TAB}{TAB}" ahead of each text
    ExplorerActivator = 2, // "+{TAB}{TAB}{END}" ahead of each text
    DelayedSend = 3,       // a wait of activatorDelays[0] before each text
    ClipboardOnly = 4,     // nothing typed: each text put on the clipboard
    FormMode = 5,          // the target brought to the front by a click into its title bar
};

/// The shift keys of a key or mouse event, as flags (the shift state of the key commands and of
/// assign::RunState::panelShiftState).
inline constexpr int kShiftHeld = 1;
inline constexpr int kCtrlHeld = 2;
inline constexpr int kAltHeld = 4;

/// Sets a run-state flag (dialogOpen, hideLock) for as long as it lives, and puts back the value it
/// found: a window that holds one from its opening to its unload keeps the flag set meanwhile, and a
/// window opened while another one holds the flag leaves it set for that one when it closes. A window
/// whose opening and unload are events keeps it in a std::optional (emplace at the opening, reset at
/// the unload), and gives the flag back also when it is destroyed without its unload.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag), m_found(flag) { m_flag = true; }
    ~FlagScope() { m_flag = m_found; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
    bool m_found;
};

/// The store and the run state that the program's parts share. What one part alone keeps is that
/// part's own: the runner's run state (assign::RunState), the clip history (assign::ClipHistory), the
/// tracking's title test and remembered places (panel::TrackingState), the panel's freeze marks, edge
/// hide and flashing (panel::PanelState), the tool windows' texts (tools::ToolMemory). Each field below
/// names who writes it.
struct AppState {
    ProfileStore store;

    // --- shown profile and selection (the panel, Profile Select, the runner, the editors)
    int currentProfile = 0; // 0..9
    int currentButton = 0;  // 0..249
    int currentSide = 0;    // 1 left, 2 right, 0 before the first click / after a built-in assign

    // --- window modes: how the windows tell each other their state
    bool keysEditActive = false;  // Keys Edit is open (set by it)
    int borderState = 0;          // 1: the panel is wanted without border (the panel, /ME.BORDER, Keys Edit)
    bool borderlessShown = false; // the borderless panel exists (the panel)
    int savedBorderState = 0;     // borderState kept while an editor runs with the border on (the panel)
    bool profileEditPending = false; // Profile Select chose Edit (Profile Select, Profile Edit, the panel)
    bool dialogOpen = false;         // a small dialog is open (each through a FlagScope)
    bool hideLock = false;           // a window keeps the panel from hiding (each through a FlagScope)
    bool imageMemoryOpen = false;    // (Image Memory)
    bool clipHistoryOpen = false;    // (Clip History)
    bool hideAfterClick = false;     // the menu's check mark, read by the runner (the panel)

    // --- what the tracking tells the runner: the last ten distinct foreground windows, newest first
    std::array<WindowHandle, 10> windowHistory{}; // (the tracking)

    // --- form activator (the stored delays live in store.activatorDelays; set by the Form Activator)
    ActivatorMode activatorMode = ActivatorMode::Off;
    int dualMode = 0;

    // --- viewer and survey
    QString viewText;              // the text the viewer shows next (whoever opens the viewer; it empties it)
    bool surveyChosen = false;     // the survey ended with a choice to play (the survey; the panel clears it)
    WindowHandle surveyWindow = 0; // the survey's window, never a target of the runner (the survey)

    /// The version text the running program writes into Profiles.dat.
    QString versionText = QString::fromLatin1(kVersionText);
};

} // namespace store
