#include "everywindow.h"

#include "app/registerwindows.h"
#include "common/appwindowname.h"
#include "dialogs/frmascask.h"
#include "dialogs/frminput.h"
#include "dialogs/frmstop.h"
#include "dialogs/frmviewimg.h"
#include "editor/editormemory.h"
#include "editor/frmColor.h"
#include "keyprobe/frmHelp.h"
#include "keyprobe/frmMain.h"
#include "profiles/frmImport.h"
#include "profiles/frmProfCopy.h"
#include "tools/frmRemove.h"
#include "tools/frmReplace.h"
#include "tools/toolmemory.h"

#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace guitest {

namespace {

using W = assign::AppWindow;

/// The window's class ("profiles::frmOptProfiles"); its object name where its class is not known to
/// the toolkit's meta-object system (the borderless panel).
QString nameOf(const QWidget& window) {
    const QString name = QLatin1String(window.metaObject()->className());
    return name.startsWith(u'Q') ? window.objectName() : name;
}

/// Opens a registered window through the registry; `look` runs once it is shown, and it is closed.
bool openRegistered(PanelRig& rig, W window, const std::function<void(QWidget&)>& look) {
    dialogs::WindowRegistry& windows = rig.c().windows();
    bool seen = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* open = windows.find(window);
        if (seen || !open || !open->isVisible()) return;
        seen = true;
        poll.stop();
        look(*open);
        windows.close(window);
        // A modal window whose close is refused must still let open() return.
        if (auto* dialog = qobject_cast<QDialog*>(windows.find(window)); dialog && dialog->isVisible())
            dialog->done(QDialog::Rejected);
    });
    poll.start();
    windows.open(window); // a modal window returns here once closed
    const bool shown = QTest::qWaitFor([&] { return seen; }, window == W::FontChooser ? 0 : 2000);
    poll.stop();
    if (windows.isOpen(window)) windows.close(window);
    return shown;
}

/// Shows a window made here, runs `look`, and closes it; false when it did not show.
bool showMade(QWidget& window, const WindowLook& look) {
    window.show();
    if (!QTest::qWaitFor([&] { return window.isVisible(); }, 2000)) return false;
    look(nameOf(window), window);
    window.close();
    return true;
}

} // namespace

void registerProgramWindows(PanelRig& rig) {
    app::registerWindows(rig.c());
}

QStringList forEveryWindow(PanelRig& rig, const WindowLook& look, const QString& userText) {
    QStringList notShown;
    look(nameOf(rig.w()), rig.w());

    // The borderless panel, as the menu's border switch shows it, and the bordered one again.
    rig.state.borderState = 1;
    rig.c().modes().SwitchBorder();
    if (QTest::qWaitFor([&] { return rig.borderless().isVisible(); }, 2000))
        look(nameOf(rig.borderless()), rig.borderless());
    else
        notShown << QStringLiteral("frmMain2");
    rig.state.borderState = 0;
    rig.c().modes().SwitchBorder();

    for (int i = 0; i < assign::kAppWindowCount; ++i) {
        const auto window = static_cast<W>(i);
        if (!rig.c().windows().has(window)) continue;
        const bool shown = openRegistered(rig, window, [&](QWidget& open) { look(nameOf(open), open); });
        if (!shown && window != W::FontChooser) notShown << QLatin1String(testing::appWindowName(window));
    }

    store::AppState& state = rig.state;
    desktop::FakeDesktop& desktop = rig.desktop;
    {
        profiles::frmProfCopy w(state, desktop, desktop, state.store.profile(0).name, &rig.w());
        if (!showMade(w, look)) notShown << nameOf(w);
    }
    {
        profiles::frmImport w(desktop, desktop, desktop, desktop, &rig.w());
        if (!showMade(w, look)) notShown << nameOf(w);
    }
    {
        editor::EditorMemory memory;
        editor::frmColor w(state, desktop, desktop, memory, QPointF(1500, 1500), &rig.w());
        if (!showMade(w, look)) notShown << nameOf(w);
    }
    {
        tools::ToolMemory memory;
        memory.toolText = userText;
        tools::frmRemove w(state, desktop, desktop, memory, &rig.w());
        if (!showMade(w, look)) notShown << nameOf(w);
    }
    {
        tools::ToolMemory memory;
        memory.toolText = userText;
        tools::frmReplace w(
            state, desktop, desktop, memory, [] { return true; }, &rig.w());
        if (!showMade(w, look)) notShown << nameOf(w);
    }
    {
        dialogs::frmInput w(state, desktop, desktop, &rig.w());
        if (!showMade(w, look)) notShown << nameOf(w);
    }
    {
        dialogs::frmASCASK w(state, desktop, desktop, desktop, &rig.w());
        if (!showMade(w, look)) notShown << nameOf(w);
    }
    {
        state.viewText = userText;
        dialogs::frmViewImg w(state, desktop, desktop, &rig.w());
        if (!showMade(w, look)) notShown << nameOf(w);
        state.viewText.clear();
    }
    {
        assign::RunState run;
        dialogs::frmStop w(run, desktop, desktop, &rig.w());
        if (!showMade(w, look)) notShown << nameOf(w);
    }
    {
        const QTemporaryDir data;
        const keyprobe::Places places{QStringLiteral("/opt/plinkerpad"),
                                      QStringLiteral(PLINKERPAD_SOURCE_DIR "/data/readme.txt"), data.path()};
        keyprobe::frmMain w(desktop, desktop, desktop, places);
        if (!showMade(w, look)) notShown << nameOf(w);
        keyprobe::frmHelp help(desktop, desktop, places, &w);
        if (!showMade(help, look)) notShown << nameOf(help);
    }
    return notShown;
}

} // namespace guitest
