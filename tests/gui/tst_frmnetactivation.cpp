// The Form Activator window (offscreen, fake desktop): the mode and dual mode that exclude each
// other, the delay rows enabled with their modes, the steppers' bounds with a decimal comma and with
// an off-grid delay from the file, OK storing and saving, the close box keeping the old settings, and
// the pop-up menu's tick.

#include "panelrig.h"

#include "tools/frmNetActivation.h"
#include "tools/toolwindows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using assign::AppWindow;
using guitest::PanelRig;
using store::ActivatorMode;
using tools::frmNetActivation;

class tst_FrmNetActivation : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<PanelRig> rig;

    std::unique_ptr<frmNetActivation> make() {
        auto w = std::make_unique<frmNetActivation>(rig->c().windowContext());
        w->show();
        return w;
    }
    static QString shown(const frmNetActivation& w, int i) {
        return w.lblAMCValue[static_cast<std::size_t>(i)]->text();
    }
    static bool stepper(const frmNetActivation& w, int i) {
        return w.cmdIncDec[static_cast<std::size_t>(i)]->isEnabled();
    }

private slots:
    void init() {
        QLocale::setDefault(QLocale::c());
        rig = std::make_unique<PanelRig>();
        tools::registerToolWindows(rig->c().windows(), rig->c().windowContext());
    }
    void cleanup() {
        rig.reset();
        QLocale::setDefault(QLocale::system());
    }

    void loadShowsTheSettings() {
        rig->state.activatorMode = ActivatorMode::DelayedSend;
        rig->state.dualMode = 1;
        auto w = make();
        QVERIFY(rig->state.dialogOpen);
        QVERIFY(w->opt[3]->isChecked());
        QVERIFY(w->chckNetAddClip->isChecked());
        QVERIFY(!w->opt[4]->isEnabled());
        QCOMPARE(shown(*w, 0), QStringLiteral("0.5"));
        QCOMPARE(shown(*w, 1), QStringLiteral("3"));
        // Only the manual delay's row is enabled in mode 3.
        QVERIFY(w->lblAMCValue[1]->isEnabled() && stepper(*w, 2) && stepper(*w, 3));
        QVERIFY(!w->lblAMCValue[0]->isEnabled() && !stepper(*w, 0) && !stepper(*w, 1));
        w->close();
        QVERIFY(!rig->state.dialogOpen);
    }

    void clipboardModeAndDualModeExcludeEachOther() {
        auto w = make();
        w->chckNetAddClip->click();
        QVERIFY(!w->opt[4]->isEnabled());
        w->chckNetAddClip->click();
        QVERIFY(w->opt[4]->isEnabled());
        w->opt[4]->click();
        QVERIFY(!w->chckNetAddClip->isEnabled());
        w->opt[0]->click();
        QVERIFY(w->chckNetAddClip->isEnabled());
        w->opt[4]->click();
        const int saves = rig->saves;
        w->cmd->click();
        QCOMPARE(rig->state.activatorMode, ActivatorMode::ClipboardOnly);
        QCOMPARE(rig->state.dualMode, 0);
        QCOMPARE(rig->saves, saves + 1);
        QVERIFY(!rig->state.dialogOpen);

        // Opened on mode 4: the dual mode box is disabled.
        auto again = make();
        QVERIFY(again->opt[4]->isChecked());
        QVERIFY(!again->chckNetAddClip->isEnabled());
    }

    void steppersWithADecimalComma() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        auto w = make();
        QCOMPARE(shown(*w, 0), QStringLiteral("0,5"));
        w->opt[5]->click();
        QVERIFY(stepper(*w, 0) && stepper(*w, 1));
        for (int i = 0; i < 4; ++i)
            w->cmdIncDec[1]->click();
        QCOMPARE(shown(*w, 0), QStringLiteral("0,1"));
        QVERIFY(!stepper(*w, 1));
        QVERIFY(stepper(*w, 0));
        for (int i = 0; i < 9; ++i)
            w->cmdIncDec[0]->click();
        // Tenth steps stay on the grid.
        QCOMPARE(shown(*w, 0), QStringLiteral("1"));
        QVERIFY(!stepper(*w, 0));
        w->cmdIncDec[1]->click();
        QCOMPARE(shown(*w, 0), QStringLiteral("0,9"));
        w->cmd->click();
        QCOMPARE(rig->state.store.activatorDelays[1], 0.9);
        QCOMPARE(rig->state.activatorMode, ActivatorMode::FormMode);
    }

    void manualDelayRunsFromOneToFive() {
        rig->state.store.activatorDelays[0] = 2;
        auto w = make();
        w->opt[3]->click();
        w->cmdIncDec[3]->click();
        QCOMPARE(shown(*w, 1), QStringLiteral("1"));
        QVERIFY(!stepper(*w, 3) && stepper(*w, 2));
        for (int i = 0; i < 4; ++i)
            w->cmdIncDec[2]->click();
        QCOMPARE(shown(*w, 1), QStringLiteral("5"));
        QVERIFY(!stepper(*w, 2) && stepper(*w, 3));
    }

    void offGridDelaysFromTheFile() {
        rig->state.store.activatorDelays = {7, 0.05};
        auto w = make();
        w->opt[3]->click();
        QCOMPARE(shown(*w, 1), QStringLiteral("7"));
        QVERIFY(stepper(*w, 2) && stepper(*w, 3));
        w->opt[5]->click();
        QCOMPARE(shown(*w, 0), QStringLiteral("0.05"));
        QVERIFY(stepper(*w, 0) && stepper(*w, 1));
        w->cmdIncDec[1]->click();
        QCOMPARE(shown(*w, 0), QStringLiteral("-0.05"));
        QVERIFY(stepper(*w, 1)); // no clamping: the bounds are tests for equality
        // Mode Off: both rows disabled, the values still stored as shown.
        w->opt[0]->click();
        QVERIFY(!stepper(*w, 0) && !stepper(*w, 1) && !stepper(*w, 2) && !stepper(*w, 3));
        w->cmd->click();
        QCOMPARE(rig->state.store.activatorDelays[0], 7.0);
        QCOMPARE(rig->state.store.activatorDelays[1], -0.05);
        QCOMPARE(rig->state.activatorMode, ActivatorMode::Off);
    }

    void theCloseBoxKeepsTheSettings() {
        rig->state.activatorMode = ActivatorMode::NetscapeActivator;
        auto w = make();
        w->opt[2]->click();
        w->chckNetAddClip->click();
        const int saves = rig->saves;
        QVERIFY(guitest::userClose(*w));
        QCOMPARE(rig->state.activatorMode, ActivatorMode::NetscapeActivator);
        QCOMPARE(rig->state.dualMode, 0);
        QCOMPARE(rig->saves, saves);
        QVERIFY(!rig->state.dialogOpen);
    }

    void f11OpensItAndTheMenuTicksAnActiveMode() {
        QVERIFY(rig->start());
        bool opened = false;
        QTimer::singleShot(0, [&] {
            if (auto* w = qobject_cast<frmNetActivation*>(QApplication::activeModalWidget())) {
                opened = true;
                QTest::mouseDClick(w->opt[1], Qt::LeftButton); // a double click is OK
            }
        });
        rig->key(Qt::Key_F11);
        QVERIFY(opened);
        QCOMPARE(rig->state.activatorMode, ActivatorMode::NetscapeActivator);
        rig->c().menu().SetMenuGroups();
        QVERIFY(rig->c().systray().mnuFormActiv->isChecked());
        rig->state.activatorMode = ActivatorMode::Off;
        rig->state.dualMode = 1;
        rig->c().menu().SetMenuGroups();
        QVERIFY(rig->c().systray().mnuFormActiv->isChecked());
        rig->state.dualMode = 0;
        rig->c().menu().SetMenuGroups();
        QVERIFY(!rig->c().systray().mnuFormActiv->isChecked());
    }
};

QTEST_MAIN(tst_FrmNetActivation)
#include "tst_frmnetactivation.moc"
