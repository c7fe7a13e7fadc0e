#pragma once
// AppState: the one object that holds the store and the run state. main() creates it and passes it by
// reference to every window and to the runner; a test builds a fresh one. No other mutable globals.

#include "model.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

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

/// The shift keys of a key or mouse event, as flags (the shift state of the key commands).
inline constexpr int kShiftHeld = 1;
inline constexpr int kCtrlHeld = 2;
inline constexpr int kAltHeld = 4;

struct RecentPosition {
    std::int16_t top = 0; // twips; 0 and 0 mean "none yet"
    std::int16_t left = 0;
};

struct AppState {
    ProfileStore store;

    // --- shown profile and selection
    int currentProfile = 0; // 0..9
    int currentButton = 0;  // 0..249
    int currentSide = 0;    // 1 left, 2 right, 0 before the first click / after a built-in assign

    // --- window modes
    bool keysEditActive = false;
    int borderState = 0; // 1: the panel is wanted without border
    bool borderlessShown = false;
    int savedBorderState = 0;
    bool profileEditPending = false;
    bool dialogOpen = false;
    bool hideLock = false;
    bool imageMemoryOpen = false;
    bool clipHistoryOpen = false;
    bool freezeOnScreen = false;
    bool freezeInTray = false;
    bool hideAfterClick = false;
    bool edgeHidden = false;

    // --- tracking of the foreground window
    std::array<RecentPosition, kProfileCount> recentPosition{};
    std::array<WindowHandle, 10> windowHistory{}; // newest first
    QString lastTitle;
    bool autoHidden = false;
    QString rememberedTitle;

    int flashPhase = 0;      // 0 or 1
    int lastEdgeToggle = 0;  // whole second of the day
    int panelShiftState = 0; // kShiftHeld | kCtrlHeld | kAltHeld at the panel's last key down or up

    // --- form activator (the stored delays live in store.activatorDelays)
    ActivatorMode activatorMode = ActivatorMode::Off;
    int dualMode = 0;

    // --- clip history
    QStringList clipHistory;
    int clipHistoryLimit = 10000;
    QString lastClipText;
    QString toolText;

    // --- viewer and survey
    QString viewText;
    bool surveyChosen = false;
    WindowHandle surveyWindow = 0;

    // --- assign runner, shared by nested runs
    bool activationSuppressed = false;
    bool stopRequested = false;
    std::array<QString, 10> stringRegisters;
    std::optional<double> varAccumulator; // empty counts as 0

    /// The version text the running program writes into Profiles.dat.
    QString versionText = QString::fromLatin1(kVersionText);
};

} // namespace store
