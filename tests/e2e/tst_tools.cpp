// The tool windows of the real program on the virtual display. Clip History: texts copied by other
// programs (xclip, and a browser-like rich copy of HTML with its plain text) are recorded, a
// password manager's secret is not, and choosing in the history (SH+F9, then the arrow keys) puts an
// entry back on the clipboard; typing into its combo (clicked into, keys through the X server) waits
// for Enter, and overwrite mode and the functions work on what was typed. Image Memory: a picture
// copied with xclip is pasted into a slot from the preview, saved as picmem/IMG01.BMP, and after
// reopening (F9) copied back to the clipboard; a save onto a full disk is told and changes no file.
// Form Activator (F11): "Send all to clipboard for manual paste" makes a click on the panel put the
// text on the clipboard and type nothing; "Form mode" at its shortest delay types into the target
// without ever making a double click of its title-bar clicks (under openbox, that maximises).
//
// Where to click inside a window is measured on the same window made in this process (same Qt, same
// display, same twips per pixel). Every slot starts the program afresh.

#include "clipboardowner.h"
#include "common/filesystem.h"
#include "common/nullshell.h"
#include "e2emain.h"
#include "runningpanel.h"
#include "target.h"

#include "assign/assignrunner.h"
#include "desktop/fake/fakedesktop.h"
#include "dialogs/windowregistry.h"
#include "tools/frmClipHistory.h"
#include "tools/frmNetActivation.h"
#include "tools/frmPicMemory.h"
#include "tools/toolmemory.h"

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/prctl.h>

namespace {

const QString kCaption = QStringLiteral("Tools Test");

/// Profile 1 "Tools Test" (5 x 2) with "a+b{{}c" on button 0; clip history recording on.
store::AppState fixtureState() {
    store::AppState state = e2e::smallProfiles();
    state.store.profile(0).name = kCaption;
    state.store.profile(0).isDefault = QStringLiteral("1");
    state.store.button(0, 0).caption = QStringLiteral("ab");
    state.store.button(0, 0).leftAssign = QStringLiteral("a+b{{}c");
    state.store.preferences.clipHistoryRecording = 1;
    return state;
}

/// A clipboard content of this process whose text and secret mark the test sees being asked for.
class WatchedMime : public QMimeData {
public:
    mutable int textRequests = 0;
    mutable int hintRequests = 0;

protected:
    QVariant retrieveData(const QString& type, QMetaType preferred) const override {
        if (type.startsWith(QLatin1String("text/plain"))) ++textRequests;
        if (type == QLatin1String("x-kde-passwordManagerHint")) ++hintRequests;
        return QMimeData::retrieveData(type, preferred);
    }
};

/// The windows as this process makes them, to measure where their controls are.
struct Measure {
    store::AppState state;
    desktop::FakeDesktop desktop;
    testing::NullShell shell;
    assign::AssignRunner runner{state, desktop, shell};
    dialogs::WindowRegistry registry;
    tools::ToolMemory memory;
    assign::ClipHistory clips;
    dialogs::WindowContext context() {
        return {state, desktop, desktop, shell, runner, registry, clips, [] { return true; }, nullptr};
    }
};

QPoint centreIn(QWidget& window, const QWidget* control) {
    return control->mapTo(&window, control->rect().center());
}

QImage testPicture() {
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(QColor(20, 160, 60));
    QPainter p(&image);
    p.fillRect(0, 0, 10, 8, QColor(200, 0, 0));
    p.fillRect(20, 12, 10, 8, QColor(0, 0, 220));
    return image;
}

bool samePixels(const QImage& a, const QImage& b) {
    return !a.isNull() && a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

} // namespace

class tst_ToolsE2e : public QObject {
    Q_OBJECT
public:
    explicit tst_ToolsE2e(e2e::VirtualDesktop& desktop) : m_desktop(desktop) {}

private slots:
    void init() {
        // Nobody owns the clipboard when the program starts.
        QGuiApplication::clipboard()->clear();
        QVERIFY(e2e::VirtualDesktop::waitUntil(
            [&] { return !m_desktop.probe().selectionHasOwner("CLIPBOARD"); }));
        m_panel = std::make_unique<e2e::RunningPanel>(m_desktop, fixtureState());
        m_home = m_desktop.workDir() + QStringLiteral("/home");
        QVERIFY(m_panel->shows(kCaption));
    }
    void cleanup() {
        stopXclip();
        m_panel.reset();
    }

    void copiedTextsAreInTheHistory() {
        // An ordinary copy, a password manager's secret, a browser's rich copy: in this order.
        QVERIFY(offerTextWithXclip(QByteArrayLiteral("first one")));
        auto* secret = new WatchedMime;
        secret->setText(QStringLiteral("hunter2"));
        secret->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
        QGuiApplication::clipboard()->setMimeData(secret);
        stopXclip();
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return secret->hintRequests > 0; }),
                 "the mark was not asked");
        auto* rich = new WatchedMime;
        rich->setHtml(QStringLiteral("<html><body><b>rich</b> copy</body></html>"));
        rich->setText(QStringLiteral("rich copy"));
        QGuiApplication::clipboard()->setMimeData(rich);
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return rich->textRequests > 0; }),
                 "the text was not read");

        QVERIFY(m_panel->focus());
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("shift+F9")});
        std::uint64_t history = 0;
        QVERIFY(
            e2e::VirtualDesktop::waitUntil([&] { return (history = window("Clip History [SH+F9]")) != 0; }));
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return e2e::activeWindow(m_desktop) == history; }));
        // The history is "rich copy", "first one" and the empty entry: the secret is not in it.
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("Down")});
        QVERIFY2(
            e2e::VirtualDesktop::waitUntil([&] { return clipboardText() == QStringLiteral("first one"); }),
            qPrintable(clipboardText()));
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("Up")});
        QVERIFY2(
            e2e::VirtualDesktop::waitUntil([&] { return clipboardText() == QStringLiteral("rich copy"); }),
            qPrintable(clipboardText()));
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("alt+o")}); // OK closes it
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return window("Clip History [SH+F9]") == 0; }));
    }

    // Typing into the history's combo as a user does: a click into it, then keys through the X
    // server. The window waits for Enter meanwhile (caption, functions off), Enter puts the typed
    // text on the clipboard, overwrite mode takes the place of the next character, and a function
    // after the edit works on the confirmed text with Undo to bring it back.
    void typingIntoTheHistoryWaitsForEnter() {
        using tools::frmClipHistory;
        QVERIFY(offerTextWithXclip(QByteArrayLiteral("abc")));
        Measure measure;
        frmClipHistory layout(measure.context(), measure.memory);
        const QPoint combo = centreIn(layout, layout.cboHistory);
        const QPoint cutLeft = centreIn(layout, layout.cmdFunc[frmClipHistory::CutLeft]);
        const QPoint undo = centreIn(layout, layout.cmdFunc[frmClipHistory::Undo]);
        const QPoint overwrite = centreIn(layout, layout.chckOver);

        QVERIFY(m_panel->focus());
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("shift+F9")});
        std::uint64_t history = 0;
        QVERIFY(
            e2e::VirtualDesktop::waitUntil([&] { return (history = window("Clip History [SH+F9]")) != 0; }));
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return e2e::activeWindow(m_desktop) == history; }));
        const auto captionIs = [&](const char* caption) {
            return e2e::VirtualDesktop::waitUntil(
                [&] { return m_panel->caption(history) == QLatin1String(caption); });
        };
        QVERIFY(clickIn(history, combo));
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("End")});
        m_desktop.xdotool({QStringLiteral("type"), QStringLiteral("de")});
        QVERIFY2(captionIs("Finish input with ENTER"), qPrintable(m_panel->caption(history)));
        // Cut Left waits for Enter: the clipboard keeps its text.
        QVERIFY(clickIn(history, cutLeft));
        QVERIFY(e2e::VirtualDesktop::holdsFor([&] { return clipboardText() == QStringLiteral("abc"); }, 500));
        QVERIFY(clickIn(history, combo));
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return clipboardText() == QStringLiteral("abcde"); }),
                 qPrintable(clipboardText()));
        QVERIFY(captionIs("Clip History [SH+F9]"));

        // Overwrite: the box puts the caret at the start; "X" takes the place of "a".
        QVERIFY(clickIn(history, overwrite));
        m_desktop.xdotool({QStringLiteral("type"), QStringLiteral("X")});
        QVERIFY(captionIs("Finish input with ENTER"));
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return clipboardText() == QStringLiteral("Xbcde"); }),
                 qPrintable(clipboardText()));
        QVERIFY(captionIs("Clip History [SH+F9]"));

        QVERIFY(clickIn(history, cutLeft));
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return clipboardText() == QStringLiteral("bcde"); }),
                 qPrintable(clipboardText()));
        QVERIFY(clickIn(history, undo));
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return clipboardText() == QStringLiteral("Xbcde"); }),
                 qPrintable(clipboardText()));
    }

    // An owner of the clipboard that never answers: the program asks it once, a short while, and
    // takes the clipboard as empty until it changes, while the recording watches it, the Image
    // Memory's preview asks ten times a second and the clicks read it. Each click plays at once.
    void aHungClipboardOwnerCostsOneShortWait() {
        m_panel.reset(); // only the program started below asks the owner
        e2e::ClipboardOwner hung(m_desktop.display().toStdString(),
                                 {.answers = false, .text = {}, .extraFormats = 0});
        QVERIFY(hung.owns());
        QVERIFY(startWithClipboardButton());
        QVERIFY(m_panel->focus());
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("F9")});
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return window("Image Memory [F9]") != 0; }));

        e2e::Target target(m_desktop, QStringLiteral("Clipboard target"), false,
                           QStringLiteral("400x300+60+60"));
        QVERIFY(target.ready());
        for (const char* typed : {"done", "donedone", "donedonedone"}) {
            m_desktop.xdotool({QStringLiteral("windowactivate"), QString::number(target.windowId())});
            QVERIFY(target.waitInFront());
            QVERIFY(m_panel->clickButton(1));
            QVERIFY2(target.waitForText(QLatin1String(typed)), qPrintable(target.text()));
        }
        // Asked for the list of its formats once: not again for each read.
        QCOMPARE(hung.requests(), std::size_t(1));
    }

    // An owner that lists a million formats: only the program's own are looked for in the list.
    void aHugeListOfFormatsIsReadAtOnce() {
        e2e::ClipboardOwner many(m_desktop.display().toStdString(),
                                 {.answers = true, .text = "many", .extraFormats = 1000000});
        QVERIFY(many.owns());
        QVERIFY(startWithClipboardButton());
        e2e::Target target(m_desktop, QStringLiteral("Clipboard target"), false,
                           QStringLiteral("400x300+60+60"));
        QVERIFY(target.ready());
        m_desktop.xdotool({QStringLiteral("windowactivate"), QString::number(target.windowId())});
        QVERIFY(target.waitInFront());
        QVERIFY(m_panel->clickButton(1));
        QVERIFY2(target.waitForText(QStringLiteral("manydone")), qPrintable(target.text()));
    }

    void aCopiedPictureIsSavedAndComesBack() {
        const QImage original = testPicture();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(original.save(&buffer, "PNG"));
        m_xclip = m_desktop.xclipOffer(QStringLiteral("image/png"), png);
        QVERIFY(m_xclip);

        Measure measure;
        tools::frmPicMemory layout(measure.context(), measure.memory);
        const QPoint paste = centreIn(layout, layout.cmdFromClip[0]);
        const QPoint copy = centreIn(layout, layout.cmdToClip[0]);
        const QPoint save = centreIn(layout, layout.cmdMain[0]);
        const QPoint ok = centreIn(layout, layout.cmdOK);

        QVERIFY(m_panel->focus());
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("F9")});
        std::uint64_t memory = 0;
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return (memory = window("Image Memory [F9]")) != 0; }));
        const QString first = m_home + QStringLiteral("/picmem/IMG01.BMP");
        // Paste is offered once the preview shows the picture; Save then writes the ten files.
        QVERIFY2(e2e::VirtualDesktop::waitUntil(
                     [&] {
                         clickIn(memory, paste);
                         clickIn(memory, save);
                         return QFileInfo(first).size() > 0;
                     },
                     10000),
                 "nothing was saved");
        QVERIFY(samePixels(QImage(first, "BMP"), original));
        QVERIFY(e2e::VirtualDesktop::waitUntil(
            [&] { return QFileInfo::exists(m_home + QStringLiteral("/picmem/IMG10.BMP")); }));
        QCOMPARE(QFileInfo(m_home + QStringLiteral("/picmem/IMG02.BMP")).size(), qint64(0));
        QVERIFY(clickIn(memory, ok));
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return window("Image Memory [F9]") == 0; }));
        stopXclip();

        // Opened again, the slot holds the picture: Copy puts it back on the clipboard.
        QVERIFY(m_panel->focus());
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("F9")});
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return (memory = window("Image Memory [F9]")) != 0; }));
        QVERIFY2(e2e::VirtualDesktop::waitUntil(
                     [&] {
                         clickIn(memory, copy);
                         return samePixels(clipboardPicture(), original);
                     },
                     10000),
                 "the slot's picture did not come back");
        QVERIFY(clickIn(memory, ok));
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return window("Image Memory [F9]") == 0; }));
    }

    // Save as a user does it, onto a disk without room (picmem on a small tmpfs): an error message
    // comes instead of a silent success, and every picture file stays as it was.
    void aSaveOntoAFullDiskIsToldAndChangesNothing() {
        testing::SmallDisk disk;
        PLINKERPAD_REQUIRE_SMALL_DISK(disk, 8 * 1024);
        const QByteArray old(6000, 'o'); // the disk is full with it
        QVERIFY(testing::putContent(disk.file(QStringLiteral("IMG01.BMP")), old));
        QVERIFY(QFile::link(disk.path(), m_home + QStringLiteral("/picmem")));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(testPicture().save(&buffer, "PNG"));
        m_xclip = m_desktop.xclipOffer(QStringLiteral("image/png"), png);
        QVERIFY(m_xclip);

        Measure measure;
        tools::frmPicMemory layout(measure.context(), measure.memory);
        const QPoint paste = centreIn(layout, layout.cmdFromClip[0]);
        const QPoint save = centreIn(layout, layout.cmdMain[0]);
        QVERIFY(m_panel->focus());
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("F9")});
        std::uint64_t memory = 0;
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return (memory = window("Image Memory [F9]")) != 0; }));
        std::uint64_t box = 0;
        QVERIFY2(e2e::VirtualDesktop::waitUntil(
                     [&] {
                         if (!(box = m_panel->windowStartingWith(QStringLiteral("Error message")))) {
                             clickIn(memory, paste);
                             clickIn(memory, save);
                         }
                         return box != 0;
                     },
                     10000),
                 "no error message");
        stopXclip();
        // (What the message says, the file and the reason, the gui test reads.)
        m_desktop.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(box)});
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        QVERIFY(e2e::VirtualDesktop::waitUntil(
            [&] { return m_panel->windowStartingWith(QStringLiteral("Error message")) == 0; }));
        QCOMPARE(testing::contentOf(disk.file(QStringLiteral("IMG01.BMP"))), old);
        QCOMPARE(testing::entriesOf(disk.path()), QStringList{QStringLiteral("IMG01.BMP")});
        QVERIFY(window("Image Memory [F9]") != 0); // still open, the changes still there to save
        m_panel.reset();                           // the program goes before its folder's disk
    }

    void clipboardModePutsTheTextOnTheClipboard() {
        Measure measure;
        tools::frmNetActivation layout(measure.context());
        const QPoint option = centreIn(layout, layout.opt[4]);
        const QPoint ok = centreIn(layout, layout.cmd);

        QVERIFY(m_panel->focus());
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("F11")});
        std::uint64_t activator = 0;
        QVERIFY(e2e::VirtualDesktop::waitUntil(
            [&] { return (activator = window("Form Activator [F11]")) != 0; }));
        QVERIFY(clickIn(activator, option));
        QVERIFY(clickIn(activator, ok));
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return window("Form Activator [F11]") == 0; }));

        e2e::Target target(m_desktop, QStringLiteral("Activator target"), false,
                           QStringLiteral("400x300+60+60"));
        QVERIFY(target.ready());
        m_desktop.xdotool({QStringLiteral("windowactivate"), QString::number(target.windowId())});
        QVERIFY(target.waitInFront());
        QVERIFY(m_panel->clickButton(0));
        QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return clipboardText() == QStringLiteral("a+bc"); }),
                 qPrintable(clipboardText()));
        QCOMPARE(target.text(), QString());
        QVERIFY(target.log().keys().empty());
    }

    void formModeAtATenthNeverDoubleClicksTheTitleBar() {
        Measure measure;
        tools::frmNetActivation layout(measure.context());
        // On the option's circle: a click right of its short caption does not choose it.
        const QPoint formMode = layout.opt[5]->mapTo(&layout, QPoint(8, layout.opt[5]->height() / 2));
        const QPoint shorter = centreIn(layout, layout.cmdIncDec[1]);
        const QPoint ok = centreIn(layout, layout.cmd);

        // Form mode, its delay down from 0.5 to 0.1 seconds.
        QVERIFY(m_panel->focus());
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("F11")});
        std::uint64_t activator = 0;
        QVERIFY(e2e::VirtualDesktop::waitUntil(
            [&] { return (activator = window("Form Activator [F11]")) != 0; }));
        QVERIFY(clickIn(activator, formMode));
        for (int i = 0; i < 4; ++i)
            QVERIFY(clickIn(activator, shorter));
        QVERIFY(clickIn(activator, ok));
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return window("Form Activator [F11]") == 0; }));

        // Each run clicks the target's title bar before its text and again at its end, 0.3 seconds
        // apart: a double click there would maximise the target, the next run's restore it.
        e2e::Target target(m_desktop, QStringLiteral("Form target"), false, QStringLiteral("400x300+60+60"));
        QVERIFY(target.ready());
        m_desktop.xdotool({QStringLiteral("windowactivate"), QString::number(target.windowId())});
        QVERIFY(target.waitInFront());
        auto maximised = [&] {
            for (const std::string& state : m_desktop.probe().windowStates(target.windowId()))
                if (state.rfind("_NET_WM_STATE_MAXIMIZED", 0) == 0) return true;
            return false;
        };
        QString typed;
        for (int run = 0; run < 2; ++run) {
            QVERIFY(m_panel->clickButton(0));
            typed += QStringLiteral("a+b{c");
            QVERIFY2(target.waitForText(typed), qPrintable(target.text()));
            QVERIFY2(e2e::VirtualDesktop::holdsFor([&] { return !maximised(); }, 700),
                     qPrintable(QStringLiteral("maximised after run %1").arg(run + 1)));
        }
    }

private:
    /// Starts the program (again) with button 1 typing the clipboard's text and then "done".
    [[nodiscard]] bool startWithClipboardButton() {
        m_panel.reset();
        store::AppState state = fixtureState();
        state.store.button(0, 1).caption = QStringLiteral("clip");
        state.store.button(0, 1).leftAssign = QStringLiteral("{/CLIP.TXT.SEND}done");
        m_panel = std::make_unique<e2e::RunningPanel>(m_desktop, state);
        return m_panel->shows(kCaption);
    }
    /// The program's mapped window with this caption, 0 when none.
    std::uint64_t window(const char* title) {
        for (std::uint64_t w : m_desktop.probe().windowsOfClass("plinkerpad"))
            if (m_panel->caption(w) == QLatin1String(title)) return w;
        return 0;
    }
    /// Clicks into a window's client area at `at`; false when the window is not mapped.
    bool clickIn(std::uint64_t window, QPoint at) {
        const std::vector<int> g = m_panel->client(window);
        if (g.size() != 4 || g[2] == 0) return false;
        m_desktop.xdotool(
            {QStringLiteral("mousemove"), QString::number(g[0] + at.x()), QString::number(g[1] + at.y())});
        m_desktop.xdotool({QStringLiteral("click"), QStringLiteral("1")});
        return true;
    }
    QString clipboardText() {
        return QString::fromUtf8(
            m_desktop.xclip({QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")})
                .output);
    }
    QImage clipboardPicture() {
        const QByteArray png =
            m_desktop
                .xclip({QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                        QStringLiteral("-t"), QStringLiteral("image/png")})
                .output;
        return QImage::fromData(png, "PNG");
    }
    /// xclip offers `text` and tells when a program has read it (its second request is awaited).
    bool offerTextWithXclip(const QByteArray& text) {
        stopXclip();
        m_ownXclip = std::make_unique<QProcess>();
        m_ownXclip->setProcessEnvironment(m_desktop.environment());
        m_ownXclip->setProcessChannelMode(QProcess::MergedChannels);
        m_ownXclip->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_ownXclip->start(QStringLiteral("xclip"),
                          {QStringLiteral("-i"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                           QStringLiteral("-verbose"), QStringLiteral("-loops"), QStringLiteral("1000")});
        if (!m_ownXclip->waitForStarted(5000)) return false;
        m_ownXclip->write(text);
        m_ownXclip->closeWriteChannel();
        QByteArray said;
        return e2e::VirtualDesktop::waitUntil([&] {
            said += m_ownXclip->readAll();
            return said.contains("request 2 of");
        });
    }
    void stopXclip() {
        if (m_xclip) m_desktop.stopProgram(m_xclip);
        m_xclip = nullptr;
        if (m_ownXclip) {
            m_ownXclip->terminate();
            if (!m_ownXclip->waitForFinished(3000)) m_ownXclip->kill();
            m_ownXclip.reset();
        }
    }

    e2e::VirtualDesktop& m_desktop;
    std::unique_ptr<e2e::RunningPanel> m_panel;
    QProcess* m_xclip = nullptr;
    std::unique_ptr<QProcess> m_ownXclip;
    QString m_home;
};

PLINKERPAD_E2E_MAIN(tst_ToolsE2e)
#include "tst_tools.moc"
