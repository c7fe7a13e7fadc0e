// The Image Memory window (offscreen, fake desktop, a program folder of the test's own): the preview
// of the clipboard's picture and what it allows, Save writing picmem/IMG01.BMP .. IMG10.BMP (the
// folder made on the first save, empty slots as empty files) and the next opening loading them,
// Cancel dropping changes, the check boxes kept for the run, a save that cannot write every file
// changing none, files that are not whole pictures, transparency kept, and the enlarged view.

#include "common/filesystem.h"
#include "common/nullshell.h"
#include "panelrig.h"

#include "assign/assignrunner.h"
#include "desktop/fake/fakedesktop.h"
#include "dialogs/windowregistry.h"
#include "tools/frmPicMemory.h"
#include "tools/toolmemory.h"
#include "tools/toolwindows.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using tools::frmPicMemory;

namespace {

QImage picture(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QPainter p(&image);
    p.fillRect(0, 0, width / 2, height / 2, Qt::black);
    return image;
}

bool samePixels(const QImage& a, const QImage& b) {
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

/// A shell that records the pictures the viewer is asked to show, and what the window was then.
class ViewerShell : public testing::NullShell {
public:
    store::AppState* state = nullptr;
    QWidget* window = nullptr;
    std::vector<QImage> shown;
    bool hideLockWhileShown = false;
    bool windowVisibleWhileShown = true;
    void showViewer(const QImage& image) override {
        shown.push_back(image);
        hideLockWhileShown = state->hideLock;
        windowVisibleWhileShown = window && window->isVisible();
    }
};

} // namespace

class tst_FrmPicMemory : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> home;
    store::AppState state;
    std::unique_ptr<desktop::FakeDesktop> desktop; // new for every slot, with nothing shown yet
    ViewerShell shell;
    std::unique_ptr<assign::AssignRunner> runner;
    dialogs::WindowRegistry registry;
    tools::ToolMemory memory;
    assign::ClipHistory clips;

    std::unique_ptr<frmPicMemory> open() {
        dialogs::WindowContext context{
            state, *desktop, *desktop, shell, *runner, registry, clips, [] { return true; }, nullptr};
        auto window = std::make_unique<frmPicMemory>(context, memory);
        shell.window = window.get();
        window->show();
        return window;
    }
    void offer(const QImage& image) {
        desktop->clipboard() = desktop::FakeDesktop::Clipboard{};
        desktop->clipboard().image = image;
    }
    QString file(int i) { return frmPicMemory::slotFile(i); }

private slots:
    void init() {
        home = std::make_unique<QTemporaryDir>();
        qputenv("PLINKERPAD_HOME", home->path().toUtf8());
        state = store::AppState{};
        memory = tools::ToolMemory{};
        clips = assign::ClipHistory{};
        desktop = std::make_unique<desktop::FakeDesktop>();
        shell.state = &state;
        shell.shown.clear();
        runner = std::make_unique<assign::AssignRunner>(state, *desktop, shell);
    }
    void cleanup() {
        runner.reset();
        desktop.reset();
    }

    void saveWritesTheSlotsAndTheNextOpeningLoadsThem() {
        const QImage red = picture(40, 30, Qt::red);
        const QImage blue = picture(12, 50, Qt::blue);
        QVERIFY(!QFileInfo::exists(home->filePath(QStringLiteral("picmem"))));
        {
            auto w = open();
            QVERIFY(state.imageMemoryOpen);
            QVERIFY(!w->cmdMain[0]->isEnabled() && !w->cmdUnDo->isEnabled());
            offer(red);
            w->timGetClip_Timer();
            QVERIFY(samePixels(w->preview(), red));
            QVERIFY(w->cmdFromClip[0]->isEnabled());
            w->cmdFromClip[0]->click();
            offer(blue);
            w->timGetClip_Timer();
            w->cmdFromClip[3]->click();
            QVERIFY(w->cmdMain[0]->isEnabled() && w->cmdUnDo->isEnabled());
            // The first save makes the folder and completes.
            w->cmdMain[0]->click();
            QVERIFY(desktop->messages().empty());
            QVERIFY(!w->cmdMain[0]->isEnabled() && !w->cmdUnDo->isEnabled() && !w->cmdClose->isEnabled());
            QVERIFY(w->cmdOK->isEnabled());
            w->cmdOK->click();
            QVERIFY(!state.imageMemoryOpen);
        }
        QCOMPARE(QFileInfo(file(0)).fileName(), QStringLiteral("IMG01.BMP"));
        for (int i = 0; i < frmPicMemory::kSlots; ++i) {
            QVERIFY2(QFileInfo::exists(file(i)), qPrintable(file(i)));
            if (i == 0 || i == 3) {
                QImageReader reader(file(i));
                QCOMPARE(reader.format(), QByteArray("bmp"));
            } else {
                QCOMPARE(QFileInfo(file(i)).size(), qint64(0));
            }
        }
        auto w = open();
        QVERIFY(samePixels(w->slotPicture(0), red));
        QVERIFY(samePixels(w->slotPicture(3), blue));
        for (int i : {1, 2, 4, 5, 6, 7, 8, 9})
            QVERIFY(w->slotPicture(i).isNull());
    }

    void aFilledSlotTakesNoPaste() {
        auto w = open();
        offer(picture(10, 10, Qt::green));
        w->timGetClip_Timer();
        w->cmdFromClip[2]->click();
        w->timGetClip_Timer();
        QVERIFY(!w->cmdFromClip[2]->isEnabled());
        QVERIFY(w->cmdToClip[2]->isEnabled() && w->cmdClear[2]->isEnabled());
        QVERIFY(w->cmdFromClip[1]->isEnabled());
        QVERIFY(w->cmdClearAll->isEnabled());

        // The slot's menu: for a filled slot no Paste; for an empty one only Paste, even without a
        // picture on the clipboard.
        QStringList enabled;
        w->setPopupRunner([&](QMenu& menu) {
            enabled.clear();
            for (QAction* a : menu.actions())
                if (a->isEnabled()) enabled << a->text();
        });
        w->pictureMouseDown(2, Qt::RightButton);
        QCOMPARE(enabled, (QStringList{"Cut", "Copy", "Clear"}));
        desktop->clearClipboard();
        w->timGetClip_Timer();
        w->pictureMouseDown(5, Qt::RightButton);
        QCOMPARE(enabled, QStringList{"Paste"});
        QVERIFY(!w->cmdFromClip[5]->isEnabled());

        // Copy puts the slot's picture alone on the clipboard; Cut also empties the slot.
        desktop->clearJournal();
        w->setPopupRunner([](QMenu& menu) { menu.findChild<QAction*>(QStringLiteral("mnuCut"))->trigger(); });
        w->pictureMouseDown(2, Qt::RightButton);
        QCOMPARE(desktop->journal(), (QStringList{"clipboard clear", "clipboard image 10x10"}));
        QVERIFY(w->slotPicture(2).isNull());
    }

    void richTextHidesThePreview() {
        auto w = open();
        desktop->clipboard().image = picture(8, 8, Qt::red);
        desktop->clipboard().richText = QStringLiteral("{\\rtf1 text}");
        w->timGetClip_Timer();
        QVERIFY(w->preview().isNull());
        for (QPushButton* paste : w->cmdFromClip)
            QVERIFY(!paste->isEnabled());
        QVERIFY(!w->cmdClearClip->isEnabled());
    }

    void cancelDropsTheChanges() {
        {
            auto w = open();
            offer(picture(6, 6, Qt::red));
            w->timGetClip_Timer();
            w->cmdFromClip[0]->click();
            QVERIFY(w->save());
        }
        {
            auto w = open();
            w->cmdClear[0]->click();
            w->timGetClip_Timer();
            w->cmdFromClip[1]->click();
            w->cmdClose->click();
        }
        auto w = open();
        QVERIFY(!w->slotPicture(0).isNull());
        QVERIFY(w->slotPicture(1).isNull());
        // Load drops changes too.
        w->cmdClear[0]->click();
        w->cmdUnDo->click();
        QVERIFY(!w->slotPicture(0).isNull());
        QVERIFY(!w->cmdMain[0]->isEnabled());
    }

    void checkBoxesAreKeptForTheRun() {
        {
            auto w = open();
            QVERIFY(w->Picture1[0]->isVisible() && !w->Image1[0]->isVisible());
            w->chckStretch->click();
            QVERIFY(w->Image1[0]->isVisible() && !w->Picture1[0]->isVisible());
            QVERIFY(w->imgClip->isVisible() && !w->picClip->isVisible());
            w->timGetClip_Timer();
            w->close();
        }
        auto w = open();
        QVERIFY(w->chckStretch->isChecked());
        QVERIFY(w->Image1[9]->isVisible() && !w->Picture1[9]->isVisible());
        QVERIFY(!w->chckOnTop->isChecked());
    }

    // A name among the ten that is no ordinary file (a folder, a pipe that would block for good, a
    // link that would be written through) fails the save before anything is written: the message
    // names it, no file changes, the link's file stays whole, and the window stays to save again.
    void aSaveThatCannotWriteEveryFileChangesNone_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << 4 << "folder";
        QTest::newRow("named pipe") << 4 << "pipe";
        QTest::newRow("link") << 2 << "link";
    }
    void aSaveThatCannotWriteEveryFileChangesNone() {
        QFETCH(int, slot);
        QFETCH(QString, kind);
        {
            auto w = open();
            offer(picture(5, 5, Qt::red));
            w->timGetClip_Timer();
            w->cmdFromClip[0]->click();
            QVERIFY(w->save());
        }
        QTemporaryDir elsewhere;
        const QString outside = elsewhere.filePath(QStringLiteral("precious.txt"));
        QVERIFY(testing::putContent(outside, "precious"));
        QVERIFY(QFile::remove(file(slot)));
        if (kind == u"folder") QVERIFY(QDir().mkpath(file(slot)));
        if (kind == u"pipe") QVERIFY(testing::makeFifo(file(slot)));
        if (kind == u"link") QVERIFY(QFile::link(outside, file(slot)));
        const QString folder = QFileInfo(file(0)).absolutePath();
        const QStringList before = testing::entriesOf(folder);
        const QByteArray first = testing::contentOf(file(0));

        auto w = open(); // loading passes the odd name by
        QVERIFY(w->slotPicture(slot).isNull());
        offer(picture(6, 6, Qt::blue));
        w->timGetClip_Timer();
        w->cmdFromClip[1]->click();
        QVERIFY(desktop->messages().empty());
        w->cmdOK->click();
        QCOMPARE(desktop->messages().size(), std::size_t(1));
        const auto& message = desktop->messages().back();
        QCOMPARE(message.title, QStringLiteral("Error message"));
        QVERIFY2(message.text.contains(file(slot)) &&
                     message.text.contains(QStringLiteral("No picture file was changed")),
                 qPrintable(message.text));
        QCOMPARE(testing::entriesOf(folder), before);
        QCOMPARE(testing::contentOf(file(0)), first);
        QCOMPARE(QFileInfo(file(1)).size(), qint64(0));
        QCOMPARE(testing::contentOf(outside), QByteArray("precious"));
        QVERIFY(w->isVisible());
        QVERIFY(state.imageMemoryOpen);
        QVERIFY(w->cmdMain[0]->isEnabled() && w->cmdClose->isEnabled());
    }

    // A file that is not a whole picture leaves its slot empty, the same at every opening: a bitmap
    // cut short (as a full disk left one), a pipe, a link to a device.
    void whatIsNoWholePictureLeavesItsSlotEmpty() {
        {
            auto w = open();
            for (int i : {0, 3}) {
                offer(picture(100, 100, Qt::green));
                w->timGetClip_Timer();
                w->cmdFromClip[i]->click();
            }
            QVERIFY(w->save());
        }
        QFile cut(file(0));
        QVERIFY(cut.resize(cut.size() - 4)); // the last pixels missing
        QVERIFY(QFile::remove(file(1)) && testing::makeFifo(file(1)));
        QVERIFY(QFile::remove(file(2)) && QFile::link(QStringLiteral("/dev/zero"), file(2)));
        for (int opening = 0; opening < 2; ++opening) {
            auto w = open();
            for (int i : {0, 1, 2})
                QVERIFY2(w->slotPicture(i).isNull(), qPrintable(file(i)));
            QVERIFY(samePixels(w->slotPicture(3), picture(100, 100, Qt::green)));
        }
    }

    // What the user saw comes back: a picture with transparency keeps it. The folder and the files
    // are the user's alone, whatever the umask.
    void aTransparentPictureComesBackAndTheFilesAreTheUsersAlone() {
        const testing::Umask open0(0);
        QImage seeThrough(8, 4, QImage::Format_ARGB32);
        seeThrough.fill(Qt::transparent);
        for (int x = 0; x < 8; ++x) {
            seeThrough.setPixel(x, 0, qRgba(200, 10, 10, 255));
            seeThrough.setPixel(x, 1, qRgba(10, 10, 200, 128));
        }
        {
            auto w = open();
            offer(seeThrough);
            w->timGetClip_Timer();
            w->cmdFromClip[0]->click();
            QVERIFY(w->save());
        }
        QCOMPARE(testing::permissionsOf(QFileInfo(file(0)).absolutePath()), 0700);
        for (int i = 0; i < frmPicMemory::kSlots; ++i)
            QCOMPARE(testing::permissionsOf(file(i)), 0600);
        auto w = open();
        // (Fully transparent pixels have no colour to compare: premultiplied, they are all zero.)
        QCOMPARE(w->slotPicture(0).convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 seeThrough.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }

    void theMenuEntryWhileOpenSavesAndCloses() {
        guitest::PanelRig rig;
        tools::registerToolWindows(rig.c().windows(), rig.c().windowContext());
        QVERIFY(rig.start());
        rig.key(Qt::Key_F9);
        auto* w = rig.c().windows().find<frmPicMemory>(assign::AppWindow::ImageMemory);
        QVERIFY(w);
        rig.desktop.clipboard().image = picture(9, 9, Qt::red);
        w->timGetClip_Timer();
        w->cmdFromClip[0]->click();
        w->showMinimized();
        rig.chooseFromMenu(assign::MenuMode::Tools, QStringLiteral("mnuImageMem"));
        QVERIFY(!rig.state.imageMemoryOpen);
        QVERIFY(QFileInfo(file(0)).size() > 0);
        QTRY_VERIFY(!rig.c().windows().isOpen(assign::AppWindow::ImageMemory));
    }

    void aClickOnAPictureEnlargesIt() {
        auto w = open();
        const QImage red = picture(7, 9, Qt::red);
        offer(red);
        w->timGetClip_Timer();
        w->cmdFromClip[6]->click();
        state.hideLock = false;
        QTest::mouseClick(w->Picture1[6], Qt::LeftButton);
        QCOMPARE(shell.shown.size(), std::size_t(1));
        QVERIFY(samePixels(shell.shown.front(), red));
        QVERIFY(shell.hideLockWhileShown);
        QVERIFY(!shell.windowVisibleWhileShown);
        QVERIFY(!state.hideLock);
        QVERIFY(w->isVisible());
        // An empty slot shows an empty viewer.
        QTest::mouseClick(w->Picture1[7], Qt::LeftButton);
        QVERIFY(shell.shown.back().isNull());
    }
};

QTEST_MAIN(tst_FrmPicMemory)
#include "tst_frmpicmemory.moc"
