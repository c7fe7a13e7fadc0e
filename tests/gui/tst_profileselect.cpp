// Profile Select [F2] (offscreen): the names cut to 30 characters with the current profile chosen,
// its place beside the panel, OK and a double click, Edit (profileEditPending, the panel kept in
// place) and Cancel; and through the panel: F2 and Edit going on to Profile Edit for the chosen
// profile, SH+F2 and OK renaming the profile's entry of the pop-up menu.

#include "tst_profile_support.h"

#include "panelrig.h"
#include "profiles/frmOptProfSlct.h"
#include "profiles/frmOptProfiles.h"
#include "profiles/profileswindows.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using profiles::frmOptProfSlct;
using profiletest::Rig;
using profiletest::whenOpen;

namespace {

std::unique_ptr<frmOptProfSlct> openSelect(Rig& rig) {
    auto w = std::make_unique<frmOptProfSlct>(rig.context());
    w->show();
    return w;
}

/// The panel rig with the profile windows registered and its store saved as Profiles.dat.
struct PanelWithProfiles {
    QTemporaryDir home;
    guitest::PanelRig rig;
    PanelWithProfiles() {
        QDir(home.path()).mkdir(QStringLiteral("Profiles"));
        qputenv("PLINKERPAD_HOME", home.path().toUtf8());
        store::saveStoreTo(rig.state, home.path() + QStringLiteral("/Profiles/Profiles.dat"));
        profiles::registerWindows(rig.c().windows(), rig.c().windowContext());
    }
    ~PanelWithProfiles() { qunsetenv("PLINKERPAD_HOME"); }
};

} // namespace

class tst_ProfileSelect : public QObject {
    Q_OBJECT
private slots:
    void showsTheNamesAndTheCurrentProfile() {
        Rig rig;
        rig.state.currentProfile = 4;
        rig.state.store.profile(7).name = QStringLiteral("A name of thirty-one characters");
        auto w = openSelect(rig);
        QCOMPARE(w->windowTitle(), QStringLiteral("Profile Select [F2]"));
        QCOMPARE(w->frm->title(), QStringLiteral("Profile names"));
        QCOMPARE(w->lblMessage->text(),
                 QStringLiteral("For quick selection dobble click on a profile name!"));
        QCOMPARE(w->cmdMain[0]->text(), QStringLiteral("&Edit"));
        QCOMPARE(w->cmdMain[1]->text(), QStringLiteral("&Cancel"));
        QCOMPARE(w->cmdMain[2]->text(), QStringLiteral("&OK"));
        QVERIFY(w->cmdMain[2]->height() > w->cmdMain[0]->height());
        QVERIFY(w->cmdMain[2]->y() > w->cmdMain[1]->y());
        QVERIFY(rig.state.dialogOpen);
        QCOMPARE(w->optProf[0]->text(), QStringLiteral("Profile 1"));
        QCOMPARE(w->optProf[7]->text(), QStringLiteral("A name of thirty-one character"));
        QVERIFY(w->optProf[4]->isChecked());
        QCOMPARE(w->focusWidget(), w->cmdDummy);

        // A new showing puts the choice back on the current profile.
        w->optProf[2]->click();
        QCOMPARE(w->focusWidget(), w->cmdDummy);
        w->hide();
        w->show();
        QVERIFY(w->optProf[4]->isChecked());
    }

    void placedAboveThePanelOrBelowIt_data() { profiletest::placementRows(); }
    void placedAboveThePanelOrBelowIt() {
        profiletest::verifyPlacement<frmOptProfSlct>(QStringLiteral("frmOptProfSlct"));
    }

    void okAndADoubleClickChooseTheProfile_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK") << "OK";
        QTest::newRow("double click") << "double click";
        // Enter presses OK, the default button, wherever the focus rests (on the focus holder after a
        // click on a name).
        QTest::newRow("Enter") << "Enter";
    }
    void okAndADoubleClickChooseTheProfile() {
        QFETCH(QString, how);
        Rig rig;
        rig.state.currentProfile = 1;
        auto w = openSelect(rig);
        if (how == u"double click") {
            QTest::mouseClick(w->optProf[6], Qt::LeftButton);
            QTest::mouseDClick(w->optProf[6], Qt::LeftButton);
        } else if (how == u"Enter") {
            w->optProf[6]->click();
            QCOMPARE(w->focusWidget(), w->cmdDummy);
            QTest::keyClick(w->cmdDummy, Qt::Key_Return);
        } else {
            w->optProf[6]->click();
            w->cmdMain[2]->click();
        }
        QVERIFY(!w->isVisible());
        QCOMPARE(rig.state.currentProfile, 6);
        QCOMPARE(rig.shell.calls, QStringList{"MakeMatrix"});
        QVERIFY(!rig.state.profileEditPending);
        QVERIFY(!rig.state.dialogOpen);
    }

    void okOnTheCurrentProfileLaysOutAgain() {
        Rig rig;
        rig.state.currentProfile = 3;
        auto w = openSelect(rig);
        w->cmdMain[2]->click();
        QCOMPARE(rig.state.currentProfile, 3);
        QCOMPARE(rig.shell.calls, QStringList{"MakeMatrix"});
        QVERIFY(!rig.state.profileEditPending);
    }

    void editKeepsThePanelInPlace() {
        Rig rig;
        auto w = openSelect(rig);
        w->optProf[5]->click();
        w->cmdMain[0]->click();
        QVERIFY(!w->isVisible());
        QCOMPARE(rig.state.currentProfile, 5);
        QCOMPARE(rig.shell.calls, QStringList{"MakeMatrix pending"});
        QVERIFY(rig.state.profileEditPending);
    }

    void cancelAndTheCloseBoxChangeNothing() {
        Rig rig;
        rig.state.currentProfile = 2;
        for (bool closeBox : {false, true}) {
            auto w = openSelect(rig);
            w->optProf[8]->click();
            if (closeBox)
                guitest::userClose(*w);
            else
                w->cmdMain[1]->click();
            QVERIFY(!w->isVisible());
            QCOMPARE(rig.state.currentProfile, 2);
            QVERIFY(rig.shell.calls.isEmpty());
            QVERIFY(!rig.state.dialogOpen);
        }
    }

    void f2AndEditGoOnToProfileEditWhoseCancelKeepsTheChoice() {
        PanelWithProfiles p;
        guitest::PanelRig& rig = p.rig;
        QVERIFY(rig.start());
        const QPoint place = rig.w().pos();
        rig.profile(3).name = QStringLiteral("Unsaved"); // thrown away by the Cancel
        bool selected = false;
        QStringList whileEditing; // the panel and Profile Edit while Profile Edit is open
        whenOpen<frmOptProfSlct>([&](frmOptProfSlct& select) {
            selected = true;
            select.optProf[3]->click();
            whenOpen<profiles::frmOptProfiles>([&](profiles::frmOptProfiles& edit) {
                whileEditing << QString::number(rig.state.currentProfile)
                             << (rig.state.profileEditPending ? "pending" : "not pending")
                             << rig.w().windowTitle() << (rig.w().pos() == place ? "in place" : "moved")
                             << edit.txtProfName->text();
                edit.cmdMain[2]->click();
            });
            select.cmdMain[0]->click();
        });
        rig.key(Qt::Key_F2);
        QVERIFY(selected);
        // The panel showed the chosen profile where it stood.
        QCOMPARE(whileEditing, (QStringList{"3", "pending", "Unsaved", "in place", "Unsaved"}));
        QCOMPARE(rig.state.currentProfile, 3);
        QCOMPARE(rig.profile(3).name, QStringLiteral("Profile 4"));
        QCOMPARE(rig.w().windowTitle(), QStringLiteral("Profile 4"));
        QVERIFY(!rig.state.profileEditPending);
        QVERIFY(!rig.state.dialogOpen);
        QVERIFY(rig.timer("timChckActiveWin").isActive());
    }

    void shiftF2AndOkRenameTheMenuEntry() {
        PanelWithProfiles p;
        guitest::PanelRig& rig = p.rig;
        QVERIFY(rig.start());
        rig.state.currentProfile = 2;
        rig.c().layout().MakeMatrix();
        bool edited = false;
        whenOpen<profiles::frmOptProfiles>([&](profiles::frmOptProfiles& edit) {
            edited = true;
            edit.txtProfName->setText(QStringLiteral("Renamed"));
            edit.cmdMain[1]->click();
        });
        rig.key(Qt::Key_F2, Qt::ShiftModifier);
        QVERIFY(edited);
        QCOMPARE(rig.saves, 1);
        QCOMPARE(rig.profile(2).name, QStringLiteral("Renamed"));
        QCOMPARE(rig.c().systray().mnuProSelct(2)->text(), QStringLiteral("Renamed"));
        QCOMPARE(rig.w().windowTitle(), QStringLiteral("Renamed"));
    }
};

QTEST_MAIN(tst_ProfileSelect)
#include "tst_profileselect.moc"
