#pragma once
// RealDesktop: the program's desktop, made of the real implementation of each concern: QtDesktop on
// the platform's back end (keys and mouse, windows, screen, clipboard, events), the programs, pictures
// and clock on Qt, and the parts on Qt Widgets (message boxes, sound, stacking, font dialog, tray
// icon). main() makes one and hands its concerns on; it owns them for the program's run.

#include "messagebox.h"
#include "qtfontdialog.h"
#include "qtsound.h"
#include "qtstacking.h"
#include "qttray.h"
#include "widgetservices.h"

#include "desktop/desktop.h"
#include "desktop/qt/qtclock.h"
#include "desktop/qt/qtdesktop.h"
#include "desktop/qt/qtpictures.h"
#include "desktop/qt/qtprograms.h"

#include <memory>

namespace desktop {

class RealDesktop {
public:
    /// The desktop on the back end of this platform (QtDesktop::create). Needs a QApplication.
    static std::unique_ptr<RealDesktop> create();

    explicit RealDesktop(std::unique_ptr<QtDesktop> core);
    RealDesktop(const RealDesktop&) = delete;
    RealDesktop& operator=(const RealDesktop&) = delete;

    /// The concerns that share the back end, as one object (hasBackend, and for tests).
    QtDesktop& core() { return *m_core; }
    const Desktop& desktop() const { return m_desktop; }
    const WidgetServices& widgets() const { return m_widgets; }

private:
    std::unique_ptr<QtDesktop> m_core;
    QtPrograms m_programs;
    QtPictures m_pictures;
    QtSound m_sound;
    QtClock m_clock;
    QtMessageBoxes m_messageBoxes;
    QtStacking m_stacking;
    QtFontDialog m_fontDialog;
    QtTray m_tray;
    const Desktop m_desktop;
    const WidgetServices m_widgets;
};

} // namespace desktop
