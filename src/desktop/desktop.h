#pragma once
// The boundary between Plinkerpad's logic and the desktop it runs on. Everything the program does to
// other programs, and every service of the runtime beneath it, goes through one interface per
// concern, each in a header of its own:
//
//   input.h         keys and mouse: typing, clicking, key and pointer state
//   windows.h       the desktop's windows: the foreground, titles, activation, placement
//   screen.h        the screen's size and density (what desktop::Units converts with)
//   clipboard.h     texts, formats and pictures of the clipboard, its changes, the copy handshake
//   programs.h      starting programs, opening documents, the current folder
//   pictures.h      loading and saving picture files
//   sound.h         the warning sound
//   clock.h         the time of day and the date
//   events.h        running events, waiting without spinning
//   messageboxes.h  the program's message boxes (texts only)
//   widgets/        what takes the program's own widgets: stacking of its windows, the font dialog,
//                   the tray icon (a library of their own, desktop_widgets, with everything that needs
//                   Qt Widgets)
//
// A caller asks for the concern it uses. Units are those of the data files, so that profiles move
// between platforms unchanged: pixels for pointer and mouse, twips (1/1440 inch) for screenSize,
// Windows virtual-key codes for keys, seconds since midnight for the time of day. Failures throw
// desktop::Failure (basics.h).
//
// Implementations: the real one is desktop/qt (QtDesktop on an operating-system back end from os.h,
// QtPrograms, QtPictures, QtClock) with the parts on Qt Widgets in desktop/widgets, composed by
// widgets/realdesktop.h; desktop/fake is an in-memory double of every concern, with one journal and
// one virtual clock, for tests.

#include "basics.h"
#include "clipboard.h"
#include "clock.h"
#include "events.h"
#include "input.h"
#include "messageboxes.h"
#include "pictures.h"
#include "programs.h"
#include "screen.h"
#include "sound.h"
#include "windows.h"

namespace desktop {

/// The desktop's concerns handed out together, one object each, to the few that pass them on: the
/// assign runner (each command family takes from it what it uses) and the context the program's
/// windows are made with. Everything else takes the single concerns it uses.
struct Desktop {
    Input& input;
    Windows& windows;
    Screen& screen;
    Clipboard& clipboard;
    Programs& programs;
    Pictures& pictures;
    Sound& sound;
    Clock& clock;
    Events& events;
    MessageBoxes& messageBoxes;
};

} // namespace desktop
