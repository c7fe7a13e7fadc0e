// The chooser "Choose profile to import" (offscreen): it opens in the program folder's Profiles
// with its "*.plx" files, beside the Profile Edit window; a click (or the keys) chooses a name that
// stays when the folder changes; OK joins it with the folder shown; OK without a name, Cancel and
// the close box choose nothing; a place that cannot be shown and a missing Profiles folder are told.

#include "tst_profile_support.h"

#include "common/filesystem.h"
#include "store/profilesdat.h"

#include "panelrig.h"
#include "profiles/frmImport.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

using profiles::frmImport;
using profiletest::Rig;

namespace {

void touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
}

/// Profiles with two profile files, a text file, a hidden profile file and a sub folder with one.
void fillProfiles(Rig& rig) {
    const QString folder = rig.profilesFolder();
    touch(folder + QStringLiteral("/office.plx"));
    touch(folder + QStringLiteral("/Backup.PLX"));
    touch(folder + QStringLiteral("/notes.txt"));
    touch(folder + QStringLiteral("/.hidden.plx"));
    touch(folder + QStringLiteral("/old/home.plx"));
}

QStringList listed(const frmImport& chooser) {
    QStringList names;
    for (int i = 0; i < chooser.File1->count(); ++i)
        names << chooser.File1->item(i)->text();
    return names;
}

/// Clicks the file `name` in the list (twice: a double click); false when it is not listed.
[[nodiscard]] bool clickFile(frmImport& chooser, const QString& name, bool twice = false) {
    QListWidgetItem* item = chooser.File1->findItems(name, Qt::MatchExactly).value(0);
    if (!item) return false;
    const QPoint at = chooser.File1->visualItemRect(item).center();
    // A double click: the first click, then the second press as the double click.
    QTest::mouseClick(chooser.File1->viewport(), Qt::LeftButton, {}, at);
    if (twice) QTest::mouseDClick(chooser.File1->viewport(), Qt::LeftButton, {}, at);
    return true;
}

/// Makes the folder `name` the current one in the tree; false when it is not there.
[[nodiscard]] bool chooseFolder(frmImport& chooser, const QString& name) {
    QTreeWidgetItem* item = chooser.Dir1->findItems(name, Qt::MatchExactly | Qt::MatchRecursive).value(0);
    if (!item) return false;
    chooser.Dir1->setCurrentItem(item);
    return true;
}

} // namespace

class tst_ProfileImport : public QObject {
    Q_OBJECT
private slots:
    void opensInProfilesBesideProfileEdit() {
        Rig rig;
        fillProfiles(rig);
        QWidget owner;
        owner.setGeometry(100, 120, 300, 200);
        owner.show();
        frmImport chooser(rig.desktop, rig.desktop, rig.desktop, rig.desktop, &owner);
        QCOMPARE(chooser.windowTitle(), QStringLiteral("Choose profile to import"));
        QCOMPARE(chooser.cmdMain[0]->text(), QStringLiteral("&OK"));
        QCOMPARE(chooser.cmdMain[1]->text(), QStringLiteral("&Cancel"));
        QCOMPARE(chooser.timError->interval(), 250);
        QVERIFY(!chooser.timError->isActive());
        QCOMPARE(chooser.folder(), rig.profilesFolder());
        QCOMPARE(listed(chooser), (QStringList{"Backup.PLX", "office.plx"}));
        QCOMPARE(chooser.Dir1->currentItem()->text(0), QStringLiteral("Profiles"));
        // The place that holds the folder is chosen among the places.
        const QString place = chooser.Drive1->currentData().toString();
        QVERIFY2(rig.profilesFolder().startsWith(place), qPrintable(place));
        QCOMPARE(chooser.Drive1->itemData(0).toString(), QDir::cleanPath(QDir::homePath()));
        QCOMPARE(chooser.Drive1->itemData(1).toString(), QStringLiteral("/"));
        QVERIFY(chooser.lblSelection->text().isEmpty());

        chooser.show();
        // 700 twips below and 400 twips right of Profile Edit's top-left corner.
        const QPoint corner = owner.frameGeometry().topLeft() + QPoint(27, 47);
        QVERIFY2(!rig.desktop.journal()
                      .filter(QStringLiteral("topmost \"frmImport\" %1,%2 ").arg(corner.x()).arg(corner.y()))
                      .isEmpty(),
                 qPrintable(rig.desktop.journal().join(u'\n')));
    }

    // Only what can be imported is offered: a link to a device, a pipe or a file too large for a
    // profile would block or deliver without end.
    void onlyFilesThatCanBeImportedAreListed() {
        Rig rig;
        const QString folder = rig.profilesFolder();
        touch(folder + QStringLiteral("/office.plx"));
        QVERIFY(QFile::link(folder + QStringLiteral("/office.plx"), folder + QStringLiteral("/linked.plx")));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), folder + QStringLiteral("/zero.plx")));
        QVERIFY(testing::makeFifo(folder + QStringLiteral("/pipe.plx")));
        QFile huge(folder + QStringLiteral("/huge.plx"));
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(store::kMaxProfileBytes + 1)); // sparse
        frmImport chooser(rig.desktop, rig.desktop, rig.desktop, rig.desktop);
        QCOMPARE(listed(chooser), (QStringList{"linked.plx", "office.plx"}));
    }

    void choosingNothing_data() {
        QTest::addColumn<int>(
            "how"); // 0 OK without a file, 1 Cancel, 2 the close box, 3 Cancel after a click
        QTest::newRow("OK without a file") << 0;
        QTest::newRow("Cancel") << 1;
        QTest::newRow("the close box") << 2;
        QTest::newRow("Cancel after a click") << 3;
    }
    void choosingNothing() {
        QFETCH(int, how);
        Rig rig;
        fillProfiles(rig);
        frmImport chooser(rig.desktop, rig.desktop, rig.desktop, rig.desktop);
        chooser.show();
        if (how == 3) QVERIFY(clickFile(chooser, QStringLiteral("office.plx")));
        if (how == 0)
            chooser.cmdMain[0]->click();
        else if (how == 2)
            guitest::userClose(chooser);
        else
            chooser.cmdMain[1]->click();
        QVERIFY(!chooser.isVisible());
        QCOMPARE(chooser.importPath(), QString());
        QVERIFY(rig.desktop.messages().empty());
    }

    void aClickedNameIsJoinedWithTheFolderShown() {
        Rig rig;
        fillProfiles(rig);
        frmImport chooser(rig.desktop, rig.desktop, rig.desktop, rig.desktop);
        chooser.show();
        QVERIFY(clickFile(chooser, QStringLiteral("office.plx")));
        QCOMPARE(chooser.lblSelection->text(), QStringLiteral("office.plx"));
        // Another folder: its files are listed, the chosen name stays.
        QVERIFY(chooseFolder(chooser, QStringLiteral("old")));
        QCOMPARE(listed(chooser), QStringList{"home.plx"});
        QCOMPARE(chooser.lblSelection->text(), QStringLiteral("office.plx"));
        chooser.cmdMain[0]->click();
        QCOMPARE(chooser.importPath(), rig.profilesFolder() + QStringLiteral("/old/office.plx"));
    }

    void aDoubleClickIsOk() {
        Rig rig;
        fillProfiles(rig);
        frmImport chooser(rig.desktop, rig.desktop, rig.desktop, rig.desktop);
        chooser.show();
        QVERIFY(clickFile(chooser, QStringLiteral("Backup.PLX"), true));
        QVERIFY(!chooser.isVisible());
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QCOMPARE(chooser.importPath(), rig.profilesFolder() + QStringLiteral("/Backup.PLX"));
    }

    void aPlaceThatCannotBeShownGoesBackToTheHomeFolder() {
        Rig rig;
        frmImport chooser(rig.desktop, rig.desktop, rig.desktop, rig.desktop);
        chooser.show();
        chooser.Drive1->addItem(QStringLiteral("Gone (/media/gone)"),
                                rig.home.path() + QStringLiteral("/gone"));
        chooser.Drive1->setCurrentIndex(chooser.Drive1->count() - 1);
        emit chooser.Drive1->activated(chooser.Drive1->count() - 1);
        QCOMPARE(rig.messages(), QStringList{"Error message: Drive not present!"});
        QCOMPARE(rig.desktop.messages()[0].icon, desktop::MessageIcon::Exclamation);
        QCOMPARE(rig.desktop.journal().count(QStringLiteral("beep")), 1);
        QCOMPARE(chooser.Drive1->currentIndex(), 0);
        QCOMPARE(chooser.folder(), QDir::cleanPath(QDir::homePath()));

        // A place that can be shown: its tree from its root.
        emit chooser.Drive1->activated(1);
        QCOMPARE(chooser.folder(), QStringLiteral("/"));
        QCOMPARE(chooser.Dir1->topLevelItem(0)->text(0), QStringLiteral("/"));
    }

    void withoutProfilesItSaysSoAndClosesItself() {
        Rig rig;
        QDir(rig.profilesFolder()).removeRecursively();
        frmImport chooser(rig.desktop, rig.desktop, rig.desktop, rig.desktop);
        QElapsedTimer clock;
        clock.start();
        QTimer::singleShot(5000, &chooser, [&] { chooser.done(99); }); // a chooser that stays fails
        chooser.exec();
        QCOMPARE(chooser.result(), int(QDialog::Rejected));
        QCOMPARE(chooser.importPath(), QString());
        const QStringList shown = rig.messages();
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown[0].startsWith(QStringLiteral("Error message: ")) &&
                     shown[0].contains(rig.profilesFolder()),
                 qPrintable(shown[0]));
        QCOMPARE(shown[1],
                 QStringLiteral("Message: Plinkerpad needs a sub folder in the Plinkerpad folder namend "
                                "<Profiles> for the Im- & Export function!"));
    }
};

QTEST_MAIN(tst_ProfileImport)
#include "tst_profileimport.moc"
