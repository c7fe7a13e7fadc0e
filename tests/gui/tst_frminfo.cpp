// The window "Info [F4]" (offscreen): its load (version, colours, dialogOpen), the animation of the
// name and the three blinks of "Always on top !", the links that open their addresses and close,
// the closing by "Back", " &OK", its access key and Enter; and F4 opening it through the panel.

#include "desktop/fake/fakedesktop.h"
#include "panelrig.h"
#include "tools/frmInfo.h"
#include "tools/preferencewindows.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

const tools::InfoLinks kLinks{QStringLiteral("me@example.net"), QStringLiteral("https://example.net/pp"),
                              QStringLiteral("https://example.net/pp/latest")};

struct Rig {
    store::AppState state;
    desktop::FakeDesktop desktop;

    std::unique_ptr<tools::frmInfo> open() {
        return std::make_unique<tools::frmInfo>(state, desktop, desktop, desktop, kLinks);
    }
    QStringList opened() const { return desktop.journal().filter(QStringLiteral("open ")); }
};

bool showAndWait(QWidget& w) {
    w.show();
    return QTest::qWaitForWindowExposed(&w);
}

} // namespace

class tst_frmInfo : public QObject {
    Q_OBJECT
private slots:
    void load() {
        Rig rig;
        auto w = rig.open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Info [F4]"));
        QCOMPARE(w->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(!(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(rig.state.dialogOpen);
        QCOMPARE(w->lblVersion->text(), QStringLiteral("3.3.70 (11/99 - 03/00)"));
        QCOMPARE(w->palette().color(QPalette::Window), QColor(112, 128, 0));
        QVERIFY(w->font().bold());
        // The links show their addresses, underlined, with the hand pointer.
        QCOMPARE(w->lbl[4]->text(), kLinks.mail);
        QCOMPARE(w->lbl[5]->text(), kLinks.webPage);
        QCOMPARE(w->lbl[7]->text(), QStringLiteral("Download Plinkerpad - Update"));
        for (std::size_t i : {4, 5, 6, 7}) {
            QVERIFY(w->lbl[i]->font().underline());
            QCOMPARE(w->lbl[i]->cursor().shape(), Qt::PointingHandCursor);
        }
        QCOMPARE(w->lbl[0]->toolTip(), QStringLiteral(" Bäh ! Here is no link "));
        // Name and "Always on top !" hidden until the timer shows them.
        QVERIFY(w->lbl[0]->isHidden());
        QVERIFY(w->lblOnTop->isHidden());
        QVERIFY(w->Timer1->isActive());
        QCOMPARE(w->Timer1->interval(), 105);
        QVERIFY(showAndWait(*w));
        QVERIFY(rig.desktop.journal().join(u'\n').contains(QStringLiteral("topmost \"frmInfo\"")));
        w->close();
        QVERIFY(!rig.state.dialogOpen);
    }

    void animation() {
        Rig rig;
        auto w = rig.open();
        // Ticked by hand here (no events run in between, so the timer's own ticks do not come).
        QStringList names;
        QString onTop;
        for (int tick = 1; tick <= tools::frmInfo::kLastTick; ++tick) {
            w->Timer1_Timer();
            QVERIFY(!w->lbl[0]->isHidden());
            names << w->lbl[0]->text();
            onTop += w->lblOnTop->isHidden() ? u'.' : u'#';
            QCOMPARE(w->Timer1->isActive(), tick < tools::frmInfo::kLastTick); // stops at tick 50
        }
        QCOMPARE(names.mid(0, 3), (QStringList{"P", "Pl", "Pli"}));
        QCOMPARE(names[8], QStringLiteral("Plinkerpa"));
        for (int tick = 10; tick <= 50; ++tick)
            QCOMPARE(names[tick - 1], QStringLiteral("Plinkerpad"));
        // Shown at 16..20, 26..30 and from 36 on: three blinks, then it stays.
        QCOMPARE(onTop, QStringLiteral("..............."
                                       "#####....."
                                       "#####....."
                                       "###############"));
    }

    void runsOnItsOwnTimer() {
        // The whole name after about a second.
        Rig rig;
        auto w = rig.open();
        QVERIFY(showAndWait(*w));
        QTRY_COMPARE_WITH_TIMEOUT(w->lbl[0]->text(), QStringLiteral("Plinkerpad"), 3000);
        QVERIFY(w->ticks() >= 10);
    }

    void linksOpenTheirAddressAndClose_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("opens"); // empty: nothing is opened
        QTest::newRow("mail") << "lbl(4)"
                              << "open \"mailto:me@example.net\" \"\"";
        QTest::newRow("web page") << "lbl(5)"
                                  << "open \"https://example.net/pp\" \"\"";
        QTest::newRow("download") << "lbl(7)"
                                  << "open \"https://example.net/pp/latest\" \"\"";
        QTest::newRow("Back") << "lbl(6)"
                              << "";
        QTest::newRow("OK") << "lblOK(0)"
                            << "";
        QTest::newRow("the name is no link") << "lbl(0)"
                                             << "-";
        QTest::newRow("nor the version") << "lbl(2)"
                                         << "-";
    }

    void linksOpenTheirAddressAndClose() {
        QFETCH(QString, label);
        QFETCH(QString, opens);
        Rig rig;
        auto w = rig.open();
        QVERIFY(showAndWait(*w));
        w->Timer1_Timer(); // the name shows from the first tick
        auto* target = w->findChild<QLabel*>(label);
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton);
        if (opens == QLatin1String("-")) {
            QVERIFY(w->isVisible());
            QVERIFY(rig.opened().isEmpty());
            return;
        }
        QVERIFY(!w->isVisible());
        QVERIFY(!rig.state.dialogOpen);
        QCOMPARE(rig.opened(), opens.isEmpty() ? QStringList() : QStringList{opens});
    }

    void keysClose_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
        QTest::newRow("Alt+O") << int(Qt::Key_O) << int(Qt::AltModifier) << true;
        QTest::newRow("a letter") << int(Qt::Key_X) << int(Qt::NoModifier) << false;
    }

    void keysClose() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, closes);
        Rig rig;
        auto w = rig.open();
        QVERIFY(showAndWait(*w));
        QApplication::setActiveWindow(w.get());
        QTRY_VERIFY(w->isActiveWindow());
        QTest::keyClick(w.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w->isVisible(), !closes);
        QVERIFY(rig.opened().isEmpty());
    }

    void f4OpensItThroughThePanel() {
        guitest::PanelRig rig;
        tools::registerPreferenceWindows(rig.c().windows(), rig.c().windowContext());
        QVERIFY(rig.start());
        bool sawIt = false;
        auto* poll = new QTimer(this);
        poll->setInterval(5);
        connect(poll, &QTimer::timeout, this, [&, poll] {
            auto* w = qobject_cast<tools::frmInfo*>(QApplication::activeModalWidget());
            if (!w || !w->isVisible()) return;
            poll->stop();
            sawIt = rig.state.dialogOpen;
            QTest::keyClick(w, Qt::Key_Return);
        });
        poll->start();
        rig.key(Qt::Key_F4);
        delete poll;
        QVERIFY(sawIt);
        QVERIFY(!rig.state.dialogOpen);
        QVERIFY(!rig.c().windows().isOpen(assign::AppWindow::Info));
    }
};

QTEST_MAIN(tst_frmInfo)
#include "tst_frminfo.moc"
