#pragma once
// Every window of the program, opened one after the other on the panel rig, for the tests that look at
// all of them alike (their accessible names, their size at another device pixel ratio): the two panel
// views, each window the program registers (app::registerWindows) opened through the registry as the
// panel opens it, the windows those open themselves (Profile Copy, Import, the colour picker, Remove
// and Replace), the prompts, the viewer, the Stop window, the mouse hide window and Keyprobe's two
// windows. A test that meets a window which is not here (a new one) adds it here.

#include "panelrig.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace guitest {

using WindowLook = std::function<void(const QString& name, QWidget& window)>;

/// Shows each window in turn and runs `look` on it while it is shown (named by its class,
/// "profiles::frmOptProfiles", or its object name, "frmMain2"),
/// then closes it. `rig` must be started and have the program's windows registered
/// (registerProgramWindows). Returns the registered windows that did not show (the font chooser,
/// which never does, is passed over). What the windows show from the user's data comes from the
/// rig (its store, its clipboard); `userText` is the text the viewer shows and the Remove and
/// Replace windows work on.
QStringList forEveryWindow(PanelRig& rig, const WindowLook& look,
                           const QString& userText = QStringLiteral("A text to view"));

/// Registers the program's own windows with the rig's panel, as the program's start does.
void registerProgramWindows(PanelRig& rig);

} // namespace guitest
