#pragma once
// What the profile windows' tests share: a program folder with Profiles.dat, a shell that records
// what the windows ask of the panel, the context the windows are made with, and a way to act on a
// modal window once it is open.

#include "common/nullshell.h"
#include "common/tenprofiles.h"

#include "assign/assignrunner.h"
#include "desktop/fake/fakedesktop.h"
#include "dialogs/windowcontext.h"
#include "dialogs/windowregistry.h"
#include "store/profilesdat.h"
#include "store/programpath.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace profiletest {

/// The panel as the profile windows see it: its frame where the test puts it, and a record of the
/// operations asked of it ("MakeMatrix", "MakeMatrix pending" while profileEditPending is set,
/// "renameProfileEntries", "move <left>,<top>", "quit").
class RecordingShell : public testing::NullShell {
public:
    explicit RecordingShell(store::AppState& state) : m_state(state) {}
    QRectF frame{300, 9000, 1500, 700}; // twips
    QStringList calls;

    void MakeMatrix() override {
        calls << (m_state.profileEditPending ? QStringLiteral("MakeMatrix pending")
                                             : QStringLiteral("MakeMatrix"));
    }
    void renameProfileEntries() override { calls << QStringLiteral("renameProfileEntries"); }
    QRectF panelFrameTwips() override { return frame; }
    void movePanelTwips(double left, double top) override {
        calls << QStringLiteral("move %1,%2").arg(left).arg(top);
        frame.moveTo(left, top);
    }
    void quit() override { calls << QStringLiteral("quit"); }

private:
    store::AppState& m_state;
};

/// Ten profiles "Profile 1".."Profile 10" of 5 x 2 buttons, profile 0 the default, saved as the
/// Profiles.dat of a program folder of the test's own (PLINKERPAD_HOME); the fake screen is
/// 1024 x 768 pixels at 15 twips per pixel (15360 x 11520 twips).
struct Rig {
    QTemporaryDir home;
    store::AppState state;
    desktop::FakeDesktop desktop;
    RecordingShell shell{state};
    std::unique_ptr<assign::AssignRunner> runner;
    dialogs::WindowRegistry windows;
    assign::ClipHistory clips;
    int saves = 0;

    Rig() {
        desktop.setScreen({1024, 768}, 15.0);
        state.store = store::shippedStore();
        testing::makeTenSmallProfiles(state.store);
        state.store.profile(0).isDefault = QStringLiteral("1");
        QDir(home.path()).mkdir(QStringLiteral("Profiles"));
        qputenv("PLINKERPAD_HOME", home.path().toUtf8());
        runner = std::make_unique<assign::AssignRunner>(state, desktop, shell);
    }
    ~Rig() { qunsetenv("PLINKERPAD_HOME"); }

    QString profilesFolder() const { return QDir::cleanPath(home.path() + QStringLiteral("/Profiles")); }
    /// Saves the store as it is now as Profiles.dat.
    void saveFile() { store::saveStoreTo(state, profilesFolder() + QStringLiteral("/Profiles.dat")); }
    /// The store as Profiles.dat holds it.
    std::unique_ptr<store::AppState> file() const {
        auto loaded = std::make_unique<store::AppState>();
        store::loadStoreFrom(*loaded, profilesFolder() + QStringLiteral("/Profiles.dat"));
        return loaded;
    }

    dialogs::WindowContext context() {
        return dialogs::WindowContext{state,
                                      desktop,
                                      desktop,
                                      shell,
                                      *runner,
                                      windows,
                                      clips,
                                      [this] {
                                          ++saves;
                                          store::SaveStore(state);
                                          return true;
                                      },
                                      nullptr};
    }

    /// The texts of the message boxes shown so far, each as "title: text".
    QStringList messages() const {
        QStringList out;
        for (const desktop::FakeDesktop::ShownMessage& m : desktop.messages())
            out << m.title + QStringLiteral(": ") + m.text;
        return out;
    }
};

/// The rows of the profile windows' placement (Profile Edit and Profile Select): a panel with room
/// above it and one near the screen's top.
inline void placementRows() {
    QTest::addColumn<double>("panelTop");
    QTest::addColumn<bool>("above");
    QTest::newRow("room above") << 9000.0 << true;
    QTest::newRow("no room above") << 600.0 << false;
}

/// Opens the profile window W (object name `name`) over a panel of 1500 x 700 twips at the row's
/// top and verifies its place: centred across the 1024 pixels of the screen, 300 twips above the
/// panel where there is room, else 300 twips below it.
template <class W> void verifyPlacement(const QString& name) {
    QFETCH(double, panelTop);
    QFETCH(bool, above);
    Rig rig;
    rig.shell.frame = QRectF(300, panelTop, 1500, 700);
    W w(rig.context());
    w.show();
    const QSize outer = w.frameGeometry().size();
    const int left = (1024 - outer.width()) / 2;
    const int top =
        above ? qRound((panelTop - outer.height() * 15 - 300) / 15) : qRound((panelTop + 700 + 300) / 15);
    const QString place = rig.desktop.journal().filter(QStringLiteral("topmost \"%1\"").arg(name)).last();
    QVERIFY2(place.contains(QStringLiteral(" %1,%2 ").arg(left).arg(top)), qPrintable(place));
}

/// Runs `action` on the modal window of class W as soon as it is the active modal window (within
/// five seconds; the test's wait for the outcome then fails).
template <class W> void whenOpen(std::function<void(W&)> action) {
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, action] {
        auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible()) {
            if (++*tries > 1000) timer->deleteLater();
            return;
        }
        timer->stop();
        timer->deleteLater();
        action(*window);
    });
    timer->start();
}

} // namespace profiletest
