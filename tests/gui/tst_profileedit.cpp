// Profile Edit [SH+F2] (offscreen): its controls, the steppers with their wrap-around, the default
// rule, the name filter, Clear profile and Copy profile, OK (the panel's place in the number-to-text
// form, the save, the menu entries) and Cancel and the close box (the store reloaded from
// Profiles.dat), Export and Import of .plx files through the chooser, and a name that would leave the
// Profiles folder.

#include "tst_profile_support.h"

#include "panelrig.h"
#include "profiles/frmImport.h"
#include "profiles/frmOptProfiles.h"
#include "profiles/frmProfCopy.h"
#include "profiles/plxfile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using profiles::frmOptProfiles;
using profiletest::Rig;
using profiletest::whenOpen;

namespace {

std::unique_ptr<frmOptProfiles> openEdit(Rig& rig) {
    auto w = std::make_unique<frmOptProfiles>(rig.context());
    w->show();
    return w;
}

void copyFixture(Rig& rig, const QString& name) {
    QFile::copy(QStringLiteral(PLINKERPAD_FIXTURES_DIR "/profiles/") + name,
                rig.profilesFolder() + u'/' + name);
}

/// Import through the window: Yes to the question, then in the chooser the file `name` of the
/// Profiles folder (none: OK without a file) and OK. False when the chooser did not open or did not
/// list the file.
[[nodiscard]] bool importFile(Rig& rig, frmOptProfiles& w, const QString& name) {
    rig.desktop.queueAnswer(desktop::MessageResult::Yes);
    bool chosen = false;
    whenOpen<profiles::frmImport>([&](profiles::frmImport& chooser) {
        const QList<QListWidgetItem*> items = chooser.File1->findItems(name, Qt::MatchExactly);
        if (!name.isEmpty() && !items.isEmpty()) {
            const QRect at = chooser.File1->visualItemRect(items.first());
            QTest::mouseClick(chooser.File1->viewport(), Qt::LeftButton, {}, at.center());
        }
        chosen = name.isEmpty() || !items.isEmpty();
        chooser.cmdMain[0]->click();
    });
    w.cmdImExport[1]->click();
    return chosen;
}

std::vector<int> defaults(const store::ProfileStore& s) {
    std::vector<int> marked;
    for (int p = 0; p < store::kProfileCount; ++p)
        if (s.profile(p).isDefault == u"1") marked.push_back(p);
    return marked;
}

} // namespace

class tst_ProfileEdit : public QObject {
    Q_OBJECT
private slots:
    void controls() {
        Rig rig;
        rig.state.currentProfile = 3;
        rig.state.store.profile(3).buttonWidth = 4;
        rig.state.store.profile(3).isDefault = QStringLiteral(" 1.0");
        rig.state.store.profile(3).autoSwitchTitles = {QStringLiteral("Writer"), QString(),
                                                       QStringLiteral("Mail")};
        auto w = openEdit(rig);
        QCOMPARE(w->windowTitle(), QStringLiteral("Profile Edit [SH+F2]"));
        QCOMPARE(w->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(!(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(rig.state.dialogOpen);
        const std::vector<std::pair<QString, QString>> captions{
            {"lbl(4)", "Matrix"},
            {"lbl(0)", "Col."},
            {"lbl(1)", "Row"},
            {"lbl(2)", "Button width"},
            {"lbl(3)", "Auto - Switch at window title :"},
            {"cmdMatrix(0)", "+"},
            {"cmdMatrix(1)", "+"},
            {"cmdLarge", "+"},
            {"cmdReset(1)", "Clea&r profile"},
            {"cmdReset(2)", "Cop&y profile"},
            {"cmdImExport(1)", "&Import"},
            {"cmdImExport(0)", "&Export"},
            {"chckDefault", "&Default"},
            {"chckSavWin", "&Save window position"},
            {"cmdMain(1)", "&OK"},
            {"cmdMain(2)", "&Cancel"},
        };
        for (const auto& [name, caption] : captions) {
            QWidget* control = w->findChild<QWidget*>(name);
            QVERIFY2(control, qPrintable(name));
            QCOMPARE(control->property("text").toString(), caption);
            QVERIFY(!control->accessibleName().isEmpty());
        }
        const std::vector<std::pair<QString, QString>> tips{
            {"txtProfName", " Edit the profile name if you want "},
            {"cmdReset(1)", " To clear this profile "},
            {"cmdReset(2)", " You can copy an existing profile to this place "},
            {"cmdImExport(1)", " Import an exported profile into this profile, roger? "},
            {"cmdImExport(0)", " Save only this profile i.e. to import it into an other profile.dat "},
            {"txtAutoSwitch(1)",
             " Enter wintitle * Wintitles are case-sensitive * Wildcards (*) are automaticly set "
             "before and after the title "},
            {"chckDefault", " Select Default if this profile should be the first shown profile after start "},
            {"chckSavWin", " ... of this profile "},
        };
        for (const auto& [name, tip] : tips)
            QCOMPARE(w->findChild<QWidget*>(name)->toolTip(), tip);

        // FillProfile: the profile as it is; "Save window position" ticked at every opening.
        QCOMPARE(w->txtProfName->text(), QStringLiteral("Profile 4"));
        QCOMPARE(w->lblMatrix[0]->text(), QStringLiteral("5"));
        QCOMPARE(w->lblMatrix[1]->text(), QStringLiteral("2"));
        QCOMPARE(w->lblLarge->text(), QStringLiteral("5"));
        QCOMPARE(w->lblSample->text(), QStringLiteral("sample"));
        QCOMPARE(w->lblSample->width(), (4 * 60 + 375) / 15);
        QCOMPARE(w->lblSampleBG->width(), 915 / 15);
        QVERIFY(w->chckDefault->isChecked());
        QVERIFY(w->chckSavWin->isChecked());
        QCOMPARE(w->txtAutoSwitch[2]->text(), QStringLiteral("Mail"));
        QCOMPARE(w->focusWidget(), w->txtProfName);
    }

    void placedAboveThePanelOrBelowIt_data() { profiletest::placementRows(); }
    void placedAboveThePanelOrBelowIt() {
        profiletest::verifyPlacement<frmOptProfiles>(QStringLiteral("frmOptProfiles"));
    }

    void steppers_data() {
        QTest::addColumn<QString>("stepper");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("columns up") << "cmdMatrix(0)"
                                    << "24"
                                    << "25";
        QTest::newRow("columns 25 wraps to 1") << "cmdMatrix(0)"
                                               << "25"
                                               << "1";
        QTest::newRow("columns beyond the range start again") << "cmdMatrix(0)"
                                                              << "40"
                                                              << "1";
        QTest::newRow("rows up") << "cmdMatrix(1)"
                                 << "3"
                                 << "4";
        QTest::newRow("rows 10 wraps to 1") << "cmdMatrix(1)"
                                            << "10"
                                            << "1";
        QTest::newRow("width up") << "cmdLarge"
                                  << "0"
                                  << "1";
        QTest::newRow("width 10 wraps to 1") << "cmdLarge"
                                             << "9"
                                             << "0";
    }
    void steppers() {
        QFETCH(QString, stepper);
        QFETCH(QString, before);
        QFETCH(QString, after);
        Rig rig;
        rig.state.currentProfile = 2;
        store::ProfileRecord& r = rig.state.store.profile(2);
        const bool width = stepper == u"cmdLarge";
        if (width)
            r.buttonWidth = static_cast<std::int16_t>(before.toInt());
        else if (stepper == u"cmdMatrix(0)")
            r.columns = before;
        else
            r.rows = before;
        auto w = openEdit(rig);
        w->findChild<QPushButton*>(stepper)->click();
        // The store changes at once; the panel shows it when the window closes.
        if (width) {
            QCOMPARE(QString::number(r.buttonWidth), after);
            QCOMPARE(w->lblLarge->text(), QString::number(after.toInt() + 1));
            QCOMPARE(w->lblSample->width(), (after.toInt() * 60 + 375) / 15);
            QCOMPARE(w->lblSample->text(), after == u"0" ? QStringLiteral("smp") : QStringLiteral("smpl"));
        } else {
            QCOMPARE(stepper == u"cmdMatrix(0)" ? r.columns : r.rows, after);
            QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblMatrix(%1)").arg(stepper.at(10)))->text(),
                     after);
        }
        QCOMPARE(w->focusWidget(), w->txtProfName);
        QVERIFY(rig.shell.calls.isEmpty());
    }

    void defaultRule_data() {
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("after");
        QTest::newRow("clearing it on the first profile keeps the first")
            << 0 << QList<int>{0} << QList<int>{0};
        QTest::newRow("clearing it elsewhere makes the first the default")
            << 3 << QList<int>{3} << QList<int>{0};
        QTest::newRow("ticking it leaves this one alone") << 3 << QList<int>{0, 5} << QList<int>{3};
    }
    void defaultRule() {
        QFETCH(int, current);
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        Rig rig;
        rig.state.currentProfile = current;
        for (int p = 0; p < store::kProfileCount; ++p)
            rig.state.store.profile(p).isDefault =
                before.contains(p) ? QStringLiteral("1") : QStringLiteral("0");
        auto w = openEdit(rig);
        QTest::mouseClick(w->chckDefault, Qt::LeftButton, {}, QPoint(5, w->chckDefault->height() / 2));
        QCOMPARE(defaults(rig.state.store), std::vector<int>(after.begin(), after.end()));
    }

    void nameFilter_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after"); // the text afterwards; the same as before: refused
        const QString thirty(30, u'a');
        const QString thirtyOne(31, u'a');
        QTest::newRow("the 31st character") << thirty << "b" << thirty + u'b';
        QTest::newRow("a 32nd character") << thirtyOne << "b" << thirtyOne;
        QTest::newRow("Backspace at 31") << thirtyOne << "\b" << thirty;
        for (const char* refused : {".", "*", "/", "\\", ":", "|", "<", ">", "+", ";", ",", "?", "!", "\""})
            QTest::newRow(qPrintable(QStringLiteral("refused %1").arg(QLatin1String(refused))))
                << "ab" << refused << "ab";
        QTest::newRow("a blank") << "ab"
                                 << " "
                                 << "ab ";
        QTest::newRow("#") << "ab"
                           << "#"
                           << "ab#";
        QTest::newRow("an umlaut") << "ab"
                                   << "ü"
                                   << "abü";
        QTest::newRow("a control character") << "ab"
                                             << "\x01"
                                             << "ab";
    }
    void nameFilter() {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        Rig rig;
        auto w = openEdit(rig);
        w->txtProfName->setText(before);
        w->txtProfName->setFocus();
        w->txtProfName->end(false);
        rig.desktop.clearJournal();
        int key = typed.at(0).toUpper().unicode();
        if (typed == u"\b")
            key = Qt::Key_Backspace;
        else if (typed.at(0) < u' ')
            key = Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, w->txtProfName, Qt::Key(key), typed, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w->txtProfName, Qt::Key(key), typed, Qt::NoModifier);
        QCOMPARE(w->txtProfName->text(), after);
        QCOMPARE(rig.desktop.journal().count(QStringLiteral("beep")), after == before ? 1 : 0);
    }

    void tabLeavesTheNameBox() {
        Rig rig;
        auto w = openEdit(rig);
        QApplication::setActiveWindow(w.get());
        w->txtProfName->setFocus();
        QTest::keyClick(w->txtProfName, Qt::Key_Tab);
        QVERIFY(w->focusWidget() != w->txtProfName);
        QCOMPARE(rig.desktop.journal().count(QStringLiteral("beep")), 0);
    }

    void enterIsOk() {
        // Enter in the name box (or wherever the focus is) presses OK, the window's default button;
        // with an empty name, which OK does not take, it does nothing.
        Rig rig;
        auto w = openEdit(rig);
        QApplication::setActiveWindow(w.get());
        w->txtProfName->setFocus();
        w->txtProfName->clear();
        rig.desktop.clearJournal();
        QTest::keyClick(w->txtProfName, Qt::Key_Return);
        QVERIFY(w->isVisible());
        QCOMPARE(rig.saves, 0);
        QCOMPARE(rig.desktop.journal().count(QStringLiteral("beep")), 0);
        QTest::keyClicks(w->txtProfName, QStringLiteral("Office"));
        QTest::keyClick(w->txtProfName, Qt::Key_Return);
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QCOMPARE(rig.state.store.profile(rig.state.currentProfile).name, QStringLiteral("Office"));
        QCOMPARE(rig.saves, 1);
        QCOMPARE(rig.desktop.journal().count(QStringLiteral("beep")), 0);
    }

    void pastedNamesAreNotFilteredAndAnEmptyNameCannotBeConfirmed() {
        Rig rig;
        auto w = openEdit(rig);
        w->txtProfName->setText(QStringLiteral("a.b/c"));
        QCOMPARE(w->txtProfName->text(), QStringLiteral("a.b/c"));
        QVERIFY(w->cmdMain[1]->isEnabled() && w->cmdImExport[0]->isEnabled());
        w->txtProfName->clear();
        QVERIFY(!w->cmdMain[1]->isEnabled());
        QVERIFY(!w->cmdImExport[0]->isEnabled());
        QVERIFY(w->cmdImExport[1]->isEnabled());
    }

    void okStoresThePlaceAndSaves_data() {
        QTest::addColumn<QRectF>("frame");
        QTest::addColumn<bool>("savePlace");
        QTest::addColumn<QString>("offset");
        QTest::addColumn<QString>("left");
        QTest::newRow("the example") << QRectF(300, 9000, 1500, 700) << true << " 2520"
                                     << " 300";
        QTest::newRow("left of and below the screen") << QRectF(-450, 12000, 1500, 700) << true << "-480"
                                                      << "-450";
        QTest::newRow("place not saved") << QRectF(300, 9000, 1500, 700) << false << " 4500"
                                         << " 6000";
    }
    void okStoresThePlaceAndSaves() {
        QFETCH(QRectF, frame);
        QFETCH(bool, savePlace);
        QFETCH(QString, offset);
        QFETCH(QString, left);
        Rig rig;
        rig.state.currentProfile = 1;
        rig.state.profileEditPending = true;
        rig.shell.frame = frame;
        auto w = openEdit(rig);
        w->txtProfName->setText(QStringLiteral("Renamed"));
        w->cmdMatrix[0]->click();
        if (!savePlace) w->chckSavWin->click();
        w->cmdMain[1]->click();
        QCOMPARE(w->result(), int(QDialog::Accepted));
        const store::ProfileRecord& r = rig.state.store.profile(1);
        QCOMPARE(r.name, QStringLiteral("Renamed"));
        QCOMPARE(r.columns, QStringLiteral("6"));
        QCOMPARE(r.windowBottomOffset, offset);
        QCOMPARE(r.windowLeft, left);
        // Saved whole, the menu entries renamed, the pending flag cleared before the layout.
        QCOMPARE(rig.saves, 1);
        QCOMPARE(rig.file()->store.profile(1), r);
        QCOMPARE(rig.shell.calls, (QStringList{"renameProfileEntries", "MakeMatrix"}));
        QVERIFY(!rig.state.profileEditPending);
        QVERIFY(!rig.state.dialogOpen);
    }

    void clearThenCancelRestoresTheFile_data() {
        QTest::addColumn<bool>("byCloseBox");
        QTest::newRow("Cancel") << false;
        QTest::newRow("the close box") << true;
    }
    void clearThenCancelRestoresTheFile() {
        QFETCH(bool, byCloseBox);
        Rig rig;
        rig.state.currentProfile = 2;
        for (store::ProfileRecord& r : rig.state.store.profiles)
            r.isDefault = QStringLiteral("0");
        store::ProfileRecord& r = rig.state.store.profile(2);
        r.isDefault = QStringLiteral("1");
        r.buttonWidth = 3;
        r.autoSwitchTitles[0] = QStringLiteral("Writer");
        rig.state.store.button(2, 5) = {QStringLiteral("x"), QStringLiteral("tip"), QStringLiteral("a\r\nb"),
                                        QStringLiteral("c"), QStringLiteral("4"),   QStringLiteral("1")};
        rig.saveFile();
        const store::ProfileStore saved = rig.state.store;
        rig.state.profileEditPending = true;
        auto w = openEdit(rig);

        w->cmdReset[1]->click();
        // The panel waits below the screen while the profile is cleared, then comes back.
        QCOMPARE(rig.shell.calls, (QStringList{"move 300,11520", "move 300,9000", "MakeMatrix pending"}));
        QCOMPARE(r.name, QStringLiteral("#3 - free"));
        QCOMPARE(r.columns, QStringLiteral("25"));
        QCOMPARE(r.rows, QStringLiteral("10"));
        QCOMPARE(r.windowBottomOffset, QStringLiteral("0"));
        QCOMPARE(r.buttonWidth, 3); // kept, as the titles are
        QCOMPARE(r.autoSwitchTitles[0], QStringLiteral("Writer"));
        QCOMPARE(rig.state.store.button(2, 0).caption, QStringLiteral("Opt"));
        QCOMPARE(rig.state.store.button(2, 0).leftAssign, QStringLiteral("{/ME.POP.OPTION}"));
        QCOMPARE(rig.state.store.button(2, 5), (store::ButtonRecord{{}, {}, {}, {}, "0", "15"}));
        // It was the default: the first profile is now.
        QCOMPARE(defaults(rig.state.store), std::vector<int>{0});
        QCOMPARE(w->txtProfName->text(), QStringLiteral("#3 - free"));
        QCOMPARE(w->lblMatrix[0]->text(), QStringLiteral("25"));
        QVERIFY(!w->chckDefault->isChecked());
        QVERIFY(!w->chckSavWin->isChecked());

        rig.shell.calls.clear();
        if (byCloseBox)
            guitest::userClose(*w);
        else
            w->cmdMain[2]->click();
        QVERIFY(!w->isVisible());
        QCOMPARE(rig.state.store, saved);
        // Laid out with the flag still as it was, then cleared.
        QCOMPARE(rig.shell.calls, QStringList{"MakeMatrix pending"});
        QVERIFY(!rig.state.profileEditPending);
        QVERIFY(!rig.state.dialogOpen);
        QCOMPARE(rig.saves, 0);
    }

    void cancelWithAFileThatCannotBeReadBackGivesTheOpeningStoreBack_data() {
        QTest::addColumn<bool>("damaged"); // else there is no Profiles.dat at all
        QTest::newRow("no file") << false;
        QTest::newRow("damaged file") << true;
    }
    void cancelWithAFileThatCannotBeReadBackGivesTheOpeningStoreBack() {
        QFETCH(bool, damaged);
        Rig rig;
        rig.state.currentProfile = 2;
        rig.state.store.profile(2).buttonWidth = 3;
        rig.state.store.button(2, 5).caption = QStringLiteral("kept");
        if (damaged) {
            rig.saveFile();
            QFile file(rig.profilesFolder() + QStringLiteral("/Profiles.dat"));
            QVERIFY(file.resize(file.size() / 2));
        }
        const store::ProfileStore before = rig.state.store;
        auto w = openEdit(rig);
        w->cmdReset[1]->click(); // Clear profile
        w->cmdLarge->click();
        w->cmdMatrix[1]->click();
        QCOMPARE(rig.state.store.button(2, 5).caption, QString());
        rig.shell.calls.clear();
        w->cmdMain[2]->click();
        QVERIFY(!w->isVisible());
        // The program goes on, with the store as it was when the window opened.
        QCOMPARE(rig.messages().size(), 1);
        QVERIFY2(rig.messages()[0].startsWith(QStringLiteral("Error message: ")),
                 qPrintable(rig.messages()[0]));
        QVERIFY(rig.state.store == before);
        QCOMPARE(rig.shell.calls, QStringList{"MakeMatrix"});
        QVERIFY(!rig.state.dialogOpen);
    }

    void copyFromTheDefaultProfile() {
        Rig rig;
        store::ProfileStore& s = rig.state.store;
        s.profile(0) = {QStringLiteral("Home"), "7", "3", "1", " 1234", " 99", 6, {"from", "", ""}};
        s.button(0, 3) = {QStringLiteral("ml"), {}, QStringLiteral("a\r\nb"), {}, "2", "0"};
        rig.state.currentProfile = 4;
        s.profile(4).buttonWidth = 2;
        s.profile(4).autoSwitchTitles = {QStringLiteral("mine"), {}, {}};
        auto w = openEdit(rig);
        const bool ticked = w->chckDefault->isChecked();

        // What the copy window shows, looked at while it is open and checked once it is closed.
        QStringList seen;
        whenOpen<profiles::frmProfCopy>([&](profiles::frmProfCopy& copy) {
            auto ok = [&] { return copy.cmdMain[0]->isEnabled() ? "OK enabled" : "OK disabled"; };
            seen << copy.windowTitle() << copy.lblTo->text() << QString::number(copy.cboFrom->count())
                 << copy.cboFrom->currentText() << ok();
            copy.cboFrom->setCurrentIndex(4); // its own name: nothing to copy
            seen << ok();
            copy.cboFrom->setCurrentIndex(0);
            copy.cmdMain[0]->click();
        });
        w->cmdReset[2]->click();
        QCOMPARE(seen, (QStringList{"Copy profile", "Profile 5", "10", "Home", "OK enabled", "OK disabled"}));

        const store::ProfileRecord& r = s.profile(4);
        QCOMPARE(r.name, QStringLiteral("Home (copy)"));
        QCOMPARE(r.columns, QStringLiteral("7"));
        QCOMPARE(r.windowBottomOffset, QStringLiteral(" 1234"));
        QCOMPARE(r.windowLeft, QStringLiteral(" 99"));
        QCOMPARE(defaults(s), (std::vector<int>{0, 4})); // until the box is used again
        QCOMPARE(r.buttonWidth, 2);
        QCOMPARE(r.autoSwitchTitles[0], QStringLiteral("mine"));
        QCOMPARE(s.buttons[4], s.buttons[0]);
        QCOMPARE(w->txtProfName->text(), QStringLiteral("Home (copy)"));
        QCOMPARE(w->lblMatrix[1]->text(), QStringLiteral("3"));
        QCOMPARE(w->chckDefault->isChecked(), ticked);
        QCOMPARE(rig.shell.calls, QStringList{"MakeMatrix"});

        // Cancel in the copy window copies nothing.
        whenOpen<profiles::frmProfCopy>([](profiles::frmProfCopy& copy) { copy.cmdMain[1]->click(); });
        w->cmdReset[2]->click();
        QCOMPARE(r.name, QStringLiteral("Home (copy)"));

        // Enter in the list of names is OK, the default button.
        whenOpen<profiles::frmProfCopy>([](profiles::frmProfCopy& copy) {
            copy.cboFrom->setCurrentIndex(1);
            QTest::keyClick(copy.cboFrom, Qt::Key_Return);
            if (copy.isVisible()) copy.reject(); // Enter did nothing: the check below says so
        });
        w->cmdReset[2]->click();
        QCOMPARE(r.name, QStringLiteral("Profile 2 (copy)"));
    }

    void exportThenImportIntoAnotherSlot() {
        Rig rig;
        store::ProfileStore& s = rig.state.store;
        rig.state.currentProfile = 1;
        s.profile(1) = {QStringLiteral("Office"), "12", "4", "1", " 2520", " 300", 5, {"Writer", "", "Mail"}};
        s.button(1, 0) = {QStringLiteral("ml"),
                          QStringLiteral("tip"),
                          QStringLiteral("a{KEY.ENTER}\r\nb"),
                          QStringLiteral("x\r\n\r\ny"),
                          "3",
                          "14"};
        rig.saveFile();
        const QString path = rig.profilesFolder() + QStringLiteral("/Office.plx");
        {
            auto w = openEdit(rig);
            w->cmdImExport[0]->click();
            QVERIFY(QFile::exists(path));
            QCOMPARE(rig.messages(), QStringList{QStringLiteral("Ready message: Profile saved in ") + path});
            QCOMPARE(rig.desktop.messages().back().icon, desktop::MessageIcon::None);

            // Again: a question first; No leaves the file as it was.
            const QByteArray before = [&] {
                QFile f(path);
                f.open(QIODevice::ReadOnly);
                return f.readAll();
            }();
            s.button(1, 0).caption = QStringLiteral("changed");
            rig.desktop.queueAnswer(desktop::MessageResult::No);
            w->cmdImExport[0]->click();
            QCOMPARE(rig.messages().last(), QStringLiteral("Question: Overwrite ") + path + u'?');
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), before);
            w->cmdMain[2]->click();
        }
        const store::ProfileRecord exported = s.profile(1);
        const auto exportedButtons = s.buttons[1];

        rig.state.currentProfile = 6;
        auto w = openEdit(rig);
        rig.shell.calls.clear();
        QVERIFY(importFile(rig, *w, QStringLiteral("Office.plx")));
        QCOMPARE(rig.messages().last(),
                 QStringLiteral("Are you sure?: Internal Profile <Profile 7> will be overwrited !"));
        store::ProfileRecord expected = exported;
        expected.isDefault = QStringLiteral("0"); // never the default
        QCOMPARE(s.profile(6), expected);
        QCOMPARE(s.buttons[6], exportedButtons);
        QCOMPARE(s.button(6, 0).leftAssign, QStringLiteral("a{KEY.ENTER}\r\nb"));
        QCOMPARE(w->txtProfName->text(), QStringLiteral("Office"));
        QCOMPARE(w->lblLarge->text(), QStringLiteral("6"));
        QCOMPARE(w->txtAutoSwitch[2]->text(), QStringLiteral("Mail"));
        QVERIFY(!w->chckDefault->isChecked());
        QCOMPARE(rig.shell.calls, QStringList{"MakeMatrix"});
        // Confirmed with OK, the import is saved.
        w->cmdMain[1]->click();
        QCOMPARE(rig.file()->store.buttons[6], exportedButtons);
    }

    void importOfAnOlderFileKeepsWidthAndTitles() {
        Rig rig;
        copyFixture(rig, QStringLiteral("office-1506.plx"));
        rig.state.currentProfile = 3;
        rig.state.store.profile(3).buttonWidth = 7;
        rig.state.store.profile(3).autoSwitchTitles = {QStringLiteral("keep"), {}, {}};
        auto w = openEdit(rig);
        QVERIFY(importFile(rig, *w, QStringLiteral("office-1506.plx")));
        QCOMPARE(rig.state.store.profile(3).name, QStringLiteral("Büro"));
        QCOMPARE(rig.state.store.profile(3).buttonWidth, 7);
        QCOMPARE(rig.state.store.profile(3).autoSwitchTitles[0], QStringLiteral("keep"));
        QCOMPARE(w->lblLarge->text(), QStringLiteral("8"));
        QCOMPARE(rig.messages().size(), 1); // the question only
    }

    // A file that ends early or is no exported profile is refused whole: the two messages, and the
    // profile, the window and the panel stay as they were.
    void aShortOrForeignFileChangesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // empty: the fixture of that name
        QTest::addColumn<QString>("says");
        QTest::newRow("100 lines") << "short-100.plx" << QByteArray()
                                   << "Error message: Input past end of file";
        QByteArray csv;
        for (int i = 0; i < profiles::kPlxLines; ++i)
            csv += "name,value," + QByteArray::number(i) + "\r\n";
        QTest::newRow("a CSV") << "table.plx" << csv << "Error message: Bad file format: line 2";
    }
    void aShortOrForeignFileChangesNothing() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, says);
        Rig rig;
        if (content.isEmpty()) {
            copyFixture(rig, name);
        } else {
            QFile file(rig.profilesFolder() + u'/' + name);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        }
        rig.state.currentProfile = 3;
        rig.state.store.button(3, 1).leftAssign = QStringLiteral("mine");
        const store::ProfileStore before = rig.state.store;
        auto w = openEdit(rig);
        rig.shell.calls.clear();
        QVERIFY(importFile(rig, *w, name));
        const QStringList shown = rig.messages();
        QCOMPARE(shown.size(), 3);
        QVERIFY2(shown[1].startsWith(says), qPrintable(shown[1]));
        QCOMPARE(shown[2],
                 QStringLiteral("Message: Plinkerpad needs a sub folder in the Plinkerpad folder namend "
                                "<Profiles> for the Im- & Export function!"));
        QCOMPARE(rig.desktop.messages()[2].icon, desktop::MessageIcon::Exclamation);
        QCOMPARE(rig.state.store, before);
        QCOMPARE(w->txtProfName->text(), QStringLiteral("Profile 4"));
        QVERIFY(rig.shell.calls.isEmpty());
    }

    void importWithoutAnswerOrFileChangesNothing_data() {
        QTest::addColumn<int>("how"); // 0 No to the question, 1 Cancel in the chooser, 2 OK without a file
        QTest::newRow("No") << 0;
        QTest::newRow("the chooser's Cancel") << 1;
        QTest::newRow("the chooser's OK without a file") << 2;
    }
    void importWithoutAnswerOrFileChangesNothing() {
        QFETCH(int, how);
        Rig rig;
        copyFixture(rig, QStringLiteral("office-1506.plx"));
        const store::ProfileStore before = rig.state.store;
        auto w = openEdit(rig);
        bool chooser = false;
        if (how == 0) {
            rig.desktop.queueAnswer(desktop::MessageResult::No);
        } else {
            rig.desktop.queueAnswer(desktop::MessageResult::Yes);
            whenOpen<profiles::frmImport>([&](profiles::frmImport& c) {
                chooser = true;
                c.cmdMain[how == 1 ? 1 : 0]->click();
            });
        }
        w->cmdImExport[1]->click();
        QCOMPARE(chooser, how != 0);
        QCOMPARE(rig.state.store, before);
        QCOMPARE(rig.messages().size(), 1);
        QVERIFY(rig.shell.calls.isEmpty());
    }

    void exportRefusesANameThatLeavesProfiles_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("up") << "../outside";
        QTest::newRow("into a folder") << "sub/inside";
        QTest::newRow("backslash") << "..\\outside";
    }
    void exportRefusesANameThatLeavesProfiles() {
        QFETCH(QString, name);
        Rig rig;
        QDir(rig.profilesFolder()).mkdir(QStringLiteral("sub"));
        auto w = openEdit(rig);
        w->txtProfName->setText(name); // pasted: the box filters keys only
        w->cmdImExport[0]->click();
        QCOMPARE(rig.desktop.messages().size(), std::size_t(1));
        const auto& m = rig.desktop.messages()[0];
        QCOMPARE(m.title, QStringLiteral("Message"));
        QVERIFY2(m.text.contains(name) && m.text.contains(rig.profilesFolder()), qPrintable(m.text));
        QCOMPARE(QDir(rig.home.path()).entryList(QDir::Files), QStringList());
        QCOMPARE(QDir(rig.profilesFolder() + QStringLiteral("/sub")).entryList(QDir::Files), QStringList());
        QCOMPARE(QDir(rig.profilesFolder()).entryList({QStringLiteral("*.plx")}), QStringList());
    }

    void exportWithoutTheProfilesFolder() {
        Rig rig;
        QDir(rig.profilesFolder()).removeRecursively();
        auto w = openEdit(rig);
        w->cmdImExport[0]->click();
        QCOMPARE(rig.desktop.messages().size(), std::size_t(2));
        QCOMPARE(rig.desktop.messages()[0].title, QStringLiteral("Error message"));
        QCOMPARE(rig.messages()[1],
                 QStringLiteral("Message: Plinkerpad needs a sub folder in the Plinkerpad folder "
                                "namend <Profiles> for the Im- & Export function!"));
    }
};

QTEST_MAIN(tst_ProfileEdit)
#include "tst_profileedit.moc"
