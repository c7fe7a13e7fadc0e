// Profile export and import on the real program: SH+F2 opens Profile Edit on the panel (and F2's
// Profile Select goes on to it with Edit), its Export
// writes Profiles/<name>.plx beside Profiles.dat and says so; on another profile Import asks, opens
// the chooser in the Profiles folder, takes the file chosen with the keys, and OK saves the profile
// into Profiles.dat, never as the default. Each message stands above the window that asks (read from
// the window manager's stacking). Every slot starts the program afresh.

#include "common/filesystem.h"
#include "e2emain.h"
#include "runningpanel.h"

#include "profiles/plxfile.h"
#include "store/profilesdat.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cstdlib>
#include <memory>

namespace {

/// Profile 1 "Source" (the default) with a two-line assign, wider buttons and a title; profile 2
/// "Target".
store::AppState fixtureState() {
    store::AppState state = e2e::smallProfiles();
    store::ProfileRecord& source = state.store.profile(0);
    source.name = QStringLiteral("Source");
    source.isDefault = QStringLiteral("1");
    source.columns = QStringLiteral("6");
    source.buttonWidth = 2;
    source.autoSwitchTitles = {QStringLiteral("Writer"), QString(), QString()};
    state.store.button(0, 0) = {
        QStringLiteral("ml"), QStringLiteral("two lines"), QStringLiteral("one{KEY.ENTER}\r\ntwo"),
        QStringLiteral("r"),  QStringLiteral("3"),         QStringLiteral("0")};
    state.store.profile(1).name = QStringLiteral("Target");
    return state;
}

} // namespace

class tst_ProfilesE2e : public QObject {
    Q_OBJECT
public:
    explicit tst_ProfilesE2e(e2e::VirtualDesktop& desktop) : m_desktop(desktop) {}

private slots:
    void init() {
        m_start = fixtureState();
        m_panel = std::make_unique<e2e::RunningPanel>(m_desktop, m_start);
        QVERIFY(m_panel->shows(QStringLiteral("Source")));
        m_home = m_desktop.workDir() + QStringLiteral("/home");
    }
    void cleanup() { m_panel.reset(); }

    void exportWritesTheProfileFile() {
        QVERIFY(openProfileEdit());
        keys({QStringLiteral("alt+e")});
        QVERIFY2(answer(QStringLiteral("Ready message"), QStringLiteral("Return")), "no ready message");
        const QString path = m_home + QStringLiteral("/Profiles/Source.plx");
        QVERIFY(QFile::exists(path));
        const profiles::PlxProfile plx = profiles::readPlxFile(path);
        QCOMPARE(plx.profile.name, QStringLiteral("Source"));
        QCOMPARE(plx.buttons[0], m_start.store.button(0, 0));
        QCOMPARE(plx.buttonWidth, std::optional<std::int16_t>(2));
        keys({QStringLiteral("alt+c")});
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return !editWindow(); }));
    }

    void profileSelectsEditGoesOnToProfileEdit() {
        QVERIFY(m_panel->focus());
        keys({QStringLiteral("F2")});
        std::uint64_t select = 0;
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] {
                     select = m_panel->windowStartingWith(QStringLiteral("Profile Select [F2]"));
                     return select != 0;
                 }),
                 "no Profile Select");
        QVERIFY(activate(select));
        keys({QStringLiteral("alt+e")});
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return editWindow() != 0; }), "no Profile Edit");
        QCOMPARE(m_panel->windowStartingWith(QStringLiteral("Profile Select [F2]")), std::uint64_t(0));
        QVERIFY(activate(editWindow()));
        keys({QStringLiteral("alt+c")});
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return !editWindow(); }));
        QVERIFY(m_panel->shows(QStringLiteral("Source")));
    }

    void standsThreeHundredTwipsAboveThePanel_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Profile Edit") << "shift+F2"
                                      << "Profile Edit [SH+F2]";
        QTest::newRow("Profile Select") << "F2"
                                        << "Profile Select [F2]";
    }
    void standsThreeHundredTwipsAboveThePanel() {
        QFETCH(QString, key);
        QFETCH(QString, caption);
        QVERIFY(m_panel->focus());
        keys({key});
        std::uint64_t window = 0;
        QVERIFY(e2e::VirtualDesktop::waitUntil(
            [&] { return (window = m_panel->windowStartingWith(caption)) != 0; }));
        // Frame to frame: 300 twips (20 pixels) between the window's bottom and the panel's title bar,
        // once the window manager has framed the window; centred across the screen.
        const std::vector<int> panel = m_desktop.probe().frameGeometry(m_panel->bordered());
        QCOMPARE(panel.size(), std::size_t(4));
        std::vector<int> frame;
        const bool placed = e2e::VirtualDesktop::waitUntil([&] {
            frame = m_desktop.probe().frameGeometry(window);
            return frame.size() == 4 && std::abs(panel[1] - 20 - (frame[1] + frame[3])) <= 1 &&
                   std::abs(frame[0] - (1280 - frame[2]) / 2) <= 1;
        });
        QVERIFY2(placed, qPrintable(QStringLiteral("frame %1,%2 %3x%4, panel's top %5")
                                        .arg(frame.size() == 4 ? frame[0] : -1)
                                        .arg(frame.size() == 4 ? frame[1] : -1)
                                        .arg(frame.size() == 4 ? frame[2] : -1)
                                        .arg(frame.size() == 4 ? frame[3] : -1)
                                        .arg(panel[1])));
    }

    void importIntoAnotherSlot() {
        // The file Export writes, in the Profiles folder.
        E2E_NO_THROW(
            profiles::exportProfile(m_start.store, 0, m_home + QStringLiteral("/Profiles/Source.plx")));
        QVERIFY(m_panel->focus());
        keys({QStringLiteral("2")});
        QVERIFY(m_panel->shows(QStringLiteral("Target")));
        QVERIFY(openProfileEdit());
        keys({QStringLiteral("alt+i")});
        QVERIFY2(answer(QStringLiteral("Are you sure?"), QStringLiteral("Return")), "no question");
        // The chooser opens in Profiles: Tab goes from the folders to the files, where the first
        // file becomes the choice, and Enter takes it.
        std::uint64_t chooser = 0;
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] {
                     chooser = m_panel->windowStartingWith(QStringLiteral("Choose profile to import"));
                     return chooser != 0;
                 }),
                 "no chooser");
        QVERIFY(activate(chooser));
        keys({QStringLiteral("Tab"), QStringLiteral("Return")});
        QVERIFY(e2e::VirtualDesktop::waitUntil(
            [&] { return !m_panel->windowStartingWith(QStringLiteral("Choose profile to import")); }));
        QVERIFY(activate(editWindow()));
        keys({QStringLiteral("alt+o")});
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return !editWindow(); }));
        QVERIFY(m_panel->shows(QStringLiteral("Source")));

        store::AppState saved;
        E2E_NO_THROW(store::loadStoreFrom(saved, m_home + QStringLiteral("/Profiles/Profiles.dat")));
        const store::ProfileRecord& r = saved.store.profile(1);
        QCOMPARE(r.name, QStringLiteral("Source"));
        QCOMPARE(r.columns, QStringLiteral("6"));
        QCOMPARE(r.isDefault, QStringLiteral("0"));
        QCOMPARE(r.buttonWidth, 2);
        QCOMPARE(r.autoSwitchTitles[0], QStringLiteral("Writer"));
        QCOMPARE(saved.store.buttons[1], m_start.store.buttons[0]);
        QCOMPARE(saved.store.profile(0).isDefault, QStringLiteral("1"));
    }

    // Each message stands above the window that asks, as the window manager stacks them (Profile
    // Edit and the chooser stay above other windows): the ready message after an overwrite, the two
    // messages of a failed import over Profile Edit, those of a missing Profiles folder over the
    // chooser.
    void messagesStandAboveTheWindowThatAsks() {
        QVERIFY(openProfileEdit());
        const std::uint64_t edit = editWindow();
        keys({QStringLiteral("alt+e")});
        QVERIFY(answerAbove(QStringLiteral("Ready message"), edit));
        QVERIFY(activate(edit));
        keys({QStringLiteral("alt+e")});
        QVERIFY(answerAbove(QStringLiteral("Question"), edit)); // Overwrite ...? Yes
        QVERIFY(answerAbove(QStringLiteral("Ready message"), edit));

        // A file cut short, the first in the chooser's list.
        QVERIFY(testing::putContent(m_home + QStringLiteral("/Profiles/A short one.plx"),
                                    QByteArrayLiteral("x\r\n").repeated(100)));
        QVERIFY(activate(edit));
        keys({QStringLiteral("alt+i")});
        QVERIFY(answerAbove(QStringLiteral("Are you sure?"), edit));
        std::uint64_t chooser = 0;
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return (chooser = chooserWindow()) != 0; }));
        QVERIFY(activate(chooser));
        keys({QStringLiteral("Tab"), QStringLiteral("Return")});
        QVERIFY(answerAbove(QStringLiteral("Error message"), edit));
        QVERIFY(answerAbove(QStringLiteral("Message"), edit));

        // Without the folder the chooser tells it as it opens, and closes.
        const QString folder = m_home + QStringLiteral("/Profiles");
        QVERIFY(QDir().rename(folder, folder + QStringLiteral(".away")));
        QVERIFY(activate(edit));
        keys({QStringLiteral("alt+i")});
        QVERIFY(answerAbove(QStringLiteral("Are you sure?"), edit));
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return (chooser = chooserWindow()) != 0; }));
        const bool errorAbove = answerAbove(QStringLiteral("Error message"), chooser);
        const bool messageAbove = errorAbove && answerAbove(QStringLiteral("Message"), chooser);
        const bool closed = e2e::VirtualDesktop::waitUntil([&] { return chooserWindow() == 0; });
        QVERIFY(QDir().rename(folder + QStringLiteral(".away"), folder));
        QVERIFY(errorAbove);
        QVERIFY(messageAbove);
        QVERIFY(closed);
        QVERIFY(activate(edit));
        keys({QStringLiteral("alt+c")});
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return !editWindow(); }));
    }

private:
    std::uint64_t chooserWindow() {
        return m_panel->windowStartingWith(QStringLiteral("Choose profile to import"));
    }

    /// Waits for the message box titled `title` to be transient for `owner` and to stand above it,
    /// then answers it with Enter.
    [[nodiscard]] bool answerAbove(const QString& title, std::uint64_t owner) {
        std::uint64_t box = 0;
        const bool above = e2e::VirtualDesktop::waitUntil([&] {
            box = m_panel->windowStartingWith(title);
            return box != 0 && m_desktop.probe().transientFor(box) == owner &&
                   m_desktop.probe().isAbove(box, owner);
        });
        if (!above) {
            qWarning("\"%s\" %s", qPrintable(title), box ? "is not above its owner" : "did not come");
            if (box && activate(box)) keys({QStringLiteral("Return")});
            return false;
        }
        if (!activate(box)) return false;
        keys({QStringLiteral("Return")});
        return e2e::VirtualDesktop::waitUntil([&] { return m_panel->windowStartingWith(title) == 0; });
    }

    std::uint64_t editWindow() { return m_panel->windowStartingWith(QStringLiteral("Profile Edit [SH+F2]")); }

    [[nodiscard]] bool openProfileEdit() {
        if (!m_panel->focus()) return false;
        keys({QStringLiteral("shift+F2")});
        if (!e2e::VirtualDesktop::waitUntil([&] { return editWindow() != 0; })) return false;
        return activate(editWindow());
    }

    /// Activates `window`; true once the window manager announces it as the active window.
    [[nodiscard]] bool activate(std::uint64_t window) {
        m_desktop.xdotool(
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)});
        return e2e::VirtualDesktop::waitUntil([&] { return e2e::activeWindow(m_desktop) == window; });
    }

    void keys(const QStringList& names) { m_desktop.xdotool(QStringList{QStringLiteral("key")} + names); }

    /// Waits for the message box titled `title`, activates it and presses `key`.
    [[nodiscard]] bool answer(const QString& title, const QString& key) {
        std::uint64_t box = 0;
        if (!e2e::VirtualDesktop::waitUntil([&] {
                box = m_panel->windowStartingWith(title);
                return box != 0;
            }))
            return false;
        if (!activate(box)) return false;
        keys({key});
        return e2e::VirtualDesktop::waitUntil([&] { return m_panel->windowStartingWith(title) == 0; });
    }

    e2e::VirtualDesktop& m_desktop;
    store::AppState m_start;
    std::unique_ptr<e2e::RunningPanel> m_panel;
    QString m_home;
};

PLINKERPAD_E2E_MAIN(tst_ProfilesE2e)
#include "tst_profiles.moc"
