// The real desktop's parts under the offscreen platform: the runtime services for real, the window and
// key services of QtDesktop on a recording back end.
#include "common/logcapture.h"
#include "desktop/keys/virtualkeys.h"
#include "desktop/qt/qtclock.h"
#include "desktop/qt/qtdesktop.h"
#include "desktop/qt/qtpictures.h"
#include "desktop/qt/qtprograms.h"
#include "desktop/reporterror.h"
#include "desktop/widgets/messagebox.h"
#include "desktop/widgets/qtstacking.h"
#include "desktop/widgets/qttray.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMimeData>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace desktop;

namespace {

class StubBackend : public os::Backend {
public:
    std::vector<os::ClientWindow> windows; // bottom first
    std::vector<os::WindowId> refusing;
    std::vector<std::vector<keys::KeyAction>> typed;
    std::vector<bool> typedWait;
    std::string typeFailure;
    std::string queryFailure; // the window queries and the digit row throw it
    std::vector<std::pair<os::WindowId, bool>> aboveCalls;
    os::WindowId activated = 0;
    os::WindowId foreground = 0;
    int processed = 0;
    std::function<void()> wake;
    std::shared_ptr<bool> watching; // outlives the back end: whether it is asked to wake the desktop

    void type(const std::vector<keys::KeyAction>& actions, bool wait) override {
        if (!typeFailure.empty()) throw os::OsFailure(typeFailure);
        typed.push_back(actions);
        typedWait.push_back(wait);
    }
    void postKey(int, int, bool, bool) override {}
    int keyToScanCode(int vk) override { return keys::pcScanCode(vk); }
    int keyToChar(int vk) override { return static_cast<int>(keys::usKeyCharacter(vk)); }
    bool isKeyDown(int vk) override { return vk == 65; }
    void pointerPosition(int& x, int& y) override {
        x = 7;
        y = 9;
    }
    void setPointerPosition(int, int) override {}
    void postMouse(int, bool) override {}
    os::WindowId foregroundWindow() override {
        if (!queryFailure.empty()) throw os::OsFailure(queryFailure);
        return foreground;
    }
    std::string windowTitle(os::WindowId window) override {
        if (!queryFailure.empty()) throw os::OsFailure(queryFailure);
        for (const auto& w : windows)
            if (w.id == window) return w.title;
        return {};
    }
    std::vector<os::ClientWindow> clientWindows() override { return windows; }
    bool activateWindow(os::WindowId window, int timeoutMs) override {
        if (timeoutMs <= 0) return false;
        for (os::WindowId r : refusing)
            if (r == window) return false;
        activated = window;
        foreground = window;
        return true;
    }
    os::WindowPlacement windowPlacement(os::WindowId) override {
        if (!queryFailure.empty()) throw os::OsFailure(queryFailure);
        return {true, 11, 22};
    }
    int virtualKeyOfKey(unsigned nativeScanCode, unsigned) override {
        if (!queryFailure.empty()) throw os::OsFailure(queryFailure);
        return nativeScanCode == 10 ? keys::VK_0 + 1 : 0;
    }
    void setAbove(os::WindowId window, bool above) override { aboveCalls.emplace_back(window, above); }
    void processEvents() override { ++processed; }
    void watchEvents(std::function<void()> w) override {
        wake = std::move(w);
        if (watching) *watching = bool(wake);
    }
    void screenPixels(int& width, int& height) override {
        width = 800;
        height = 600;
    }
};

QString failureOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const Failure& f) {
        return f.description();
    }
    return QStringLiteral("(no failure)");
}

} // namespace

class tst_qtdesktop : public QObject {
    Q_OBJECT
private slots:
    void init() { MessageBox::clear(); }

    // ---------------------------------------------------------------- message boxes

    void messageBoxesAnsweredInAdvance() {
        QtMessageBoxes d;
        MessageBox::setNextAnswer(MessageResult::No);
        MessageBox::setNextAnswer(MessageResult::Cancel);
        QCOMPARE(d.messageBox(QStringLiteral("Save the changes?"), QStringLiteral("Keys"),
                              MessageIcon::Question, MessageButtons::YesNoCancel),
                 MessageResult::No);
        ReportError(d, QStringLiteral("The file is missing.")); // answered with the second one
        QCOMPARE(MessageBox::pendingAnswers(), 0);
        const auto shown = MessageBox::shown();
        QCOMPARE(shown.size(), std::size_t(2));
        QCOMPARE(shown[0].text, QStringLiteral("Save the changes?"));
        QCOMPARE(shown[1].title, QStringLiteral("Error message"));
        QCOMPARE(shown[1].icon, MessageIcon::Exclamation);
        QCOMPARE(shown[1].buttons, MessageButtons::Ok);
        QVERIFY(shown[1].scripted);
    }

    // A box stands above the window that names itself (a control of it names its window); a window
    // that is not shown, or none, leaves the box to the window in use.
    void aBoxStandsAboveTheWindowThatAsks() {
        QtMessageBoxes d;
        QWidget asking;
        auto* control = new QWidget(&asking);
        QWidget inUse;
        asking.show();
        inUse.show();
        QVERIFY(QTest::qWaitForWindowExposed(&asking) && QTest::qWaitForWindowExposed(&inUse));
        QApplication::setActiveWindow(&inUse);
        for (int i = 0; i < 3; ++i)
            MessageBox::setNextAnswer(MessageResult::Ok);
        d.messageBox(QStringLiteral("a"), QStringLiteral("t"), MessageIcon::None, MessageButtons::Ok,
                     ownerOf(*control));
        asking.hide();
        d.messageBox(QStringLiteral("b"), QStringLiteral("t"), MessageIcon::None, MessageButtons::Ok,
                     ownerOf(asking));
        ReportError(d, QStringLiteral("c"));
        const auto shown = MessageBox::shown();
        QCOMPARE(shown.size(), std::size_t(3));
        QCOMPARE(shown[0].owner, &asking);
        QCOMPARE(shown[1].owner, &inUse);
        QCOMPARE(shown[2].owner, &inUse);
    }

    void unansweredMessageBoxDoesNotHangOffscreen() {
        QtMessageBoxes d;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not answered in advance")));
        QCOMPARE(d.messageBox(QStringLiteral("Delete?"), QStringLiteral("Q"), MessageIcon::Question,
                              MessageButtons::YesNo),
                 MessageResult::Yes);
        QVERIFY(!MessageBox::shown().front().scripted);
    }

    // ---------------------------------------------------------------- pictures

    void picturesRoundTrip() {
        QtPictures d;
        QTemporaryDir dir;
        QImage picture(7, 5, QImage::Format_RGB32);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                picture.setPixel(x, y, qRgb(x * 30, y * 50, 200));
        const QString path = dir.filePath(QStringLiteral("IMG01.png")); // the name does not decide
        d.savePicture(picture, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(2), QByteArray("BM"));
        file.close();
        const QImage back = d.loadPicture(path);
        QCOMPARE(back.size(), picture.size());
        QCOMPARE(back.convertToFormat(QImage::Format_RGB32), picture);

        for (const char* format : {"PNG", "JPEG", "GIF"}) {
            const QString other =
                dir.filePath(QStringLiteral("pic.") + QString::fromLatin1(format).toLower());
            if (!picture.save(other, format)) continue; // a format this Qt cannot write
            QCOMPARE(d.loadPicture(other).size(), picture.size());
        }
    }

    void badPictures_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << "none.bmp" << QByteArray() << "was not found";
        QTest::newRow("not a picture")
            << "text.bmp" << QByteArray("hello, not a bitmap") << "could not be read";
        QTest::newRow("truncated bitmap") << "cut.bmp" << QByteArray("BM\x10\x00", 4) << "could not be read";
        QTest::newRow("drive letter") << "C:\\pics\\a.bmp" << QByteArray() << "was not found";
        // A pipe would block the program until another one writes into it.
        QTest::newRow("named pipe") << "pipe.bmp" << QByteArray() << "not an ordinary file";
    }
    void badPictures() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QtPictures d;
        QTemporaryDir dir;
        const QString path = name.contains(QLatin1Char(':')) ? name : dir.filePath(name);
        if (name.startsWith(QLatin1String("pipe")))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        const QString description = failureOf([&] { d.loadPicture(path); });
        QVERIFY2(description.contains(message), qPrintable(description));
        QVERIFY2(description.contains(path), qPrintable(description));
    }

    void savingAPictureCanFail() {
        QtPictures d;
        QTemporaryDir dir;
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(failureOf([&] {
                    d.savePicture(picture, dir.filePath(QStringLiteral("no/such/folder/a.bmp")));
                }).contains(QStringLiteral("could not be saved")));
        QVERIFY(failureOf([&] {
                    d.savePicture(QImage(), dir.filePath(QStringLiteral("a.bmp")));
                }).contains(QStringLiteral("no picture")));
    }

    // ---------------------------------------------------------------- clipboard

    void clipboardTextAndRichText() {
        QtDesktop d(nullptr);
        d.clearClipboard();
        QVERIFY(!d.clipboardHasFormat(ClipFormat::PlainText));
        d.setClipboardText(QStringLiteral("Hällo\r\nWelt"));
        QCOMPARE(d.clipboardText(), QStringLiteral("Hällo\r\nWelt"));
        QVERIFY(!d.clipboardHasFormat(ClipFormat::RichText));

        const QString rtf = QStringLiteral("{\\rtf1\\ansi Gr\\'fc\\'dfe ä}");
        d.setClipboardText(rtf, ClipFormat::RichText);
        QCOMPARE(d.clipboardText(ClipFormat::RichText), rtf);
        QCOMPARE(d.clipboardText(), QStringLiteral("Grüße ä")); // its own plain text replaces the old one
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        for (const QString& name :
             {QStringLiteral("text/rtf"), QStringLiteral("application/rtf"), QStringLiteral("text/richtext")})
            QVERIFY2(data->hasFormat(name), qPrintable(name));
        QCOMPARE(data->data(QStringLiteral("text/rtf")), rtf.toLatin1()); // 8-bit, as RTF readers expect

        const QString wide = QStringLiteral("{\\rtf1 5 € 漢}");
        d.setClipboardText(wide, ClipFormat::RichText);
        QCOMPARE(d.clipboardText(ClipFormat::RichText), wide);

        // Another program offering only one of the names.
        auto* foreign = new QMimeData;
        foreign->setData(QStringLiteral("application/rtf"), QByteArray("{\\rtf1 \xe4}"));
        QGuiApplication::clipboard()->setMimeData(foreign);
        QVERIFY(d.clipboardHasFormat(ClipFormat::RichText));
        QCOMPARE(d.clipboardText(ClipFormat::RichText), QStringLiteral("{\\rtf1 ä}"));
        QCOMPARE(d.clipboardText(), QString());

        QVERIFY(!failureOf([&] { d.setClipboardText(QStringLiteral("x"), ClipFormat::Bitmap); }).isEmpty());
    }

    void clipboardPicture() {
        QtDesktop d(nullptr);
        d.clearClipboard();
        QVERIFY(d.clipboardImage().isNull());
        QImage picture(4, 3, QImage::Format_RGB32);
        picture.fill(qRgb(10, 20, 30));
        d.setClipboardText(QStringLiteral("caption"));
        d.setClipboardImage(picture);
        QVERIFY(d.clipboardHasFormat(ClipFormat::Bitmap));
        QCOMPARE(d.clipboardImage().convertToFormat(QImage::Format_RGB32), picture);
        QCOMPARE(d.clipboardText(), QStringLiteral("caption"));
        d.clearClipboard();
        QVERIFY(!d.clipboardHasFormat(ClipFormat::Bitmap));
        QVERIFY(!d.clipboardHasFormat(ClipFormat::PlainText));
    }

    // ---------------------------------------------------------------- time and events

    void dateAndTime() {
        QtClock d;
        QVERIFY(!d.dateText().isEmpty());
        QVERIFY(!d.timeText().isEmpty());
        const double seconds = d.secondsSinceMidnight();
        QVERIFY(seconds >= 0 && seconds < 86400);
        const auto parts = d.now();
        QVERIFY(parts.year >= 2024);
        QVERIFY(parts.weekday >= 1 && parts.weekday <= 7);
        QVERIFY(parts.month >= 1 && parts.month <= 12);
    }

    void timeFormatLosesItsZone_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("24 hours") << "HH:mm:ss t"
                                  << "HH:mm:ss";
        QTest::newRow("12 hours") << "h:mm:ss AP t"
                                  << "h:mm:ss AP";
        QTest::newRow("zone first") << "t HH:mm:ss"
                                    << "HH:mm:ss";
        QTest::newRow("long zone name") << "HH:mm:ss tttt"
                                        << "HH:mm:ss";
        QTest::newRow("quoted t stays") << "H 'h' mm 'text'"
                                        << "H 'h' mm 'text'";
        QTest::newRow("no zone") << "HH:mm:ss"
                                 << "HH:mm:ss";
    }
    void timeFormatLosesItsZone() {
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(timeFormatWithoutZone(format), expected);
    }

    void waitingSleepsUntilTheDeadline() {
        QtDesktop d(nullptr);
        QtClock time;
        // A wait loop as the runner builds it: a handful of passes, not thousands.
        const double start = time.secondsSinceMidnight();
        int passes = 0;
        while (time.secondsSinceMidnight() < start + 0.1 && time.secondsSinceMidnight() >= start) {
            d.waitForEvents(start + 0.1 - time.secondsSinceMidnight());
            ++passes;
        }
        QVERIFY2(passes < 50, qPrintable(QString::number(passes)));

        // An event ends the wait early.
        bool fired = false;
        QTimer::singleShot(10, this, [&] { fired = true; });
        QElapsedTimer clock;
        clock.start();
        while (!fired && clock.elapsed() < 20000)
            d.waitForEvents(30.0);
        QVERIFY(fired);
        QVERIFY(clock.elapsed() < 20000);
    }

    void backendEventsAreReadFromTheEventLoop() {
        auto stub = std::make_unique<StubBackend>();
        StubBackend& backend = *stub;
        auto watching = std::make_shared<bool>(false);
        stub->watching = watching;
        std::optional<QtDesktop> d(std::in_place, std::move(stub));
        QVERIFY(*watching);
        const int before = backend.processed;
        // The back end wakes the desktop from a thread of its own; the events are read on this one.
        std::thread([&] { backend.wake(); }).join();
        QTRY_VERIFY(backend.processed > before);
        d->pumpEvents(); // pumping reads them too
        d.reset();
        QVERIFY(!*watching); // the desktop stopped the wake-ups before it went
    }

    // ---------------------------------------------------------------- windows and keys on a back end

    void activateAppExactThenPrefix() {
        auto stub = std::make_unique<StubBackend>();
        stub->windows = {{1, "Editor"}, {2, "Editor - a.txt"}, {3, "Terminal"}, {4, "Editor - b.txt"}};
        StubBackend& backend = *stub;
        QtDesktop d(std::move(stub));
        d.activateApp(QStringLiteral("Editor"));
        QCOMPARE(backend.activated, os::WindowId(1));
        d.activateApp(QStringLiteral("Editor -"));
        QCOMPARE(backend.activated, os::WindowId(4)); // the topmost of the prefix matches
        QCOMPARE(d.foregroundWindow(), WindowId(4));
        QCOMPARE(failureOf([&] { d.activateApp(QStringLiteral("Browser")); }),
                 QStringLiteral("No window with the title \"Browser\" was found."));
        QVERIFY(failureOf([&] { d.activateApp(QString()); }).startsWith(QStringLiteral("No window")));
        backend.refusing = {3};
        QCOMPARE(failureOf([&] { d.activateApp(QStringLiteral("Term")); }),
                 QStringLiteral("The window \"Terminal\" did not come to the front."));
    }

    void keyStringsReachTheBackend() {
        auto stub = std::make_unique<StubBackend>();
        StubBackend& backend = *stub;
        QtDesktop d(std::move(stub));
        d.sendKeyString(QStringLiteral("+a{ENTER}"), true);
        QCOMPARE(backend.typed.size(), std::size_t(1));
        QCOMPARE(backend.typed[0].size(), std::size_t(2));
        QCOMPARE(backend.typed[0][0].modifiers, unsigned(keys::ShiftModifier));
        QCOMPARE(backend.typed[0][1].virtualKey, int(keys::VK_RETURN));
        QVERIFY(backend.typedWait[0]);
        QVERIFY(failureOf([&] { d.sendKeyString(QStringLiteral("ok{BOGUS}"), false); }).contains("{BOGUS}"));
        QCOMPARE(backend.typed.size(), std::size_t(1)); // nothing of a malformed string is typed
        backend.typeFailure = "The keyboard map could not be read.";
        QCOMPARE(failureOf([&] { d.sendKeyString(QStringLiteral("x"), false); }),
                 QStringLiteral("The keyboard map could not be read."));
        QVERIFY(failureOf([&] { d.postKey(256, 0, false, KeyDirection::Down); }).contains("256"));
        QVERIFY(failureOf([&] { d.postKey(65, -1, false, KeyDirection::Down); }).contains("-1"));
        QCOMPARE(d.isKeyDown(65), 1);
        QCOMPARE(d.isKeyDown(0), 0);
        QCOMPARE(d.isKeyDown(300), 0);
        QCOMPARE(d.keyToScanCode(65), 0x1E);
        QCOMPARE(d.keyToChar(65), int('a'));
    }

    void windowQueries() {
        auto stub = std::make_unique<StubBackend>();
        stub->windows = {{5, std::string(150, 'w')}};
        QtDesktop d(std::move(stub));
        QCOMPARE(d.windowTitle(5).size(), 127);
        QCOMPARE(d.windowTitle(0), QString());
        const Placement p = d.windowPlacement(5);
        QVERIFY(p.maximised);
        QCOMPARE(p.left, 11);
        QCOMPARE(p.top, 22);
    }

    // A query the back end cannot answer gives the default, and says so in plinkerpad.desktop; what a
    // back end passes over itself goes into the category of its area.
    void skippedStepsAreLogged() {
        auto stub = std::make_unique<StubBackend>();
        StubBackend& backend = *stub;
        QtDesktop d(std::move(stub));
        const testing::LogCapture log;
        backend.queryFailure = "The display went away.";
        QCOMPARE(d.foregroundWindow(), WindowId(0));
        QCOMPARE(d.windowTitle(5), QString());
        QCOMPARE(d.windowPosition(5), std::optional<Point>());
        QCOMPARE(d.virtualKeyOfKey(10, 0), 0);
        QCOMPARE(
            log.lines("plinkerpad.desktop").filter(QStringLiteral("skipped: The display went away.")).size(),
            4);

        const std::unique_ptr<QtDesktop> real = QtDesktop::create(); // installs the back ends' sink
        os::logDebug("x11", "a step passed over");
        os::logWarning("x11", "something the user should hear of");
        QCOMPARE(log.lines("plinkerpad.x11"),
                 (QStringList{"a step passed over", "something the user should hear of"}));
    }

    void setTopmostPlacesShowsAndRaises() {
        auto stub = std::make_unique<StubBackend>();
        StubBackend& backend = *stub;
        QtDesktop d(std::move(stub));
        QtStacking stacking(d);
        QWidget window;
        window.setObjectName(QStringLiteral("frmStop"));
        stacking.setTopmost(window, QRect(40, 30, 200, 100), true);
        QVERIFY(window.isVisible());
        QCOMPARE(window.size(), QSize(200, 100));
        QCOMPARE(window.pos(), QPoint(40, 30));
        QCOMPARE(backend.aboveCalls.size(), std::size_t(1));
        QCOMPARE(backend.aboveCalls[0].first, os::WindowId(window.winId()));
        QVERIFY(backend.aboveCalls[0].second);
    }

    void lastMessagePosFollowsMouseEvents() {
        QtDesktop d(std::make_unique<StubBackend>());
        QCOMPARE(d.lastMessagePos(), (Point{7, 9})); // no event yet: the pointer
        QWidget window;
        window.setGeometry(100, 50, 200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(10, 20));
        const QPoint global = window.mapToGlobal(QPoint(10, 20));
        QCOMPARE(d.lastMessagePos(), (Point{global.x(), global.y()}));
        // In a timer's handler the pointer is where it is now (the edge hide reads it so).
        std::optional<Point> inTimer;
        QTimer::singleShot(1, &window, [&] { inTimer = d.lastMessagePos(); });
        QTRY_VERIFY(inTimer.has_value());
        QCOMPARE(*inTimer, (Point{7, 9}));
    }

    void trayMessages() {
        QtTray d;
        std::vector<TrayEvent> messages;
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::green);
        d.addTrayIcon(QIcon(pixmap), QStringLiteral("Plinkerpad"),
                      [&](TrayEvent m) { messages.push_back(m); });
        auto* tray = d.findChild<QSystemTrayIcon*>();
        QVERIFY(tray);
        QCOMPARE(tray->toolTip(), QStringLiteral("Plinkerpad"));
        emit tray->activated(QSystemTrayIcon::Trigger);
        emit tray->activated(QSystemTrayIcon::DoubleClick);
        emit tray->activated(QSystemTrayIcon::Context);
        // The handler runs from the event loop, after the icon's own event.
        QVERIFY(messages.empty());
        QTRY_COMPARE(messages,
                     (std::vector<TrayEvent>{TrayEvent::LeftDoubleClick, TrayEvent::RightButtonDown}));
        d.removeTrayIcon();
        QVERIFY(!d.findChild<QSystemTrayIcon*>());
    }

    // ---------------------------------------------------------------- without a display server

    void nullBackendFailsGracefully() {
        QtDesktop d(nullptr);
        QVERIFY(!d.hasBackend());
        QVERIFY(failureOf([&] { d.sendKeyString(QStringLiteral("abc"), true); }).contains("no X11 display"));
        d.sendKeyString(QString(), true); // nothing to type, nothing fails
        QVERIFY(failureOf([&] { d.postMouse(MouseButton::Left, KeyDirection::Down); }).contains("no X11"));
        QCOMPARE(d.foregroundWindow(), WindowId(0));
        QCOMPARE(d.isKeyDown(65), 0);
        QVERIFY(failureOf([&] { d.activateApp(QStringLiteral("Editor")); }).startsWith("No window"));
        QCOMPARE(d.twipsPerPixel(), 15.0); // the offscreen screen has 96 dots per inch
        const Size size = d.screenSize();
        QVERIFY(size.width > 0 && size.height > 0);
        QCOMPARE(size.width % 15, 0);
    }

    // ---------------------------------------------------------------- programs and folders

    void programsStartWithoutAShell() {
        QtPrograms d;
        QTemporaryDir dir;
        const QString script = dir.filePath(QStringLiteral("record-args"));
        const QString output = dir.filePath(QStringLiteral("args.txt"));
        const QString marker = dir.filePath(QStringLiteral("marker"));
        {
            QFile file(script);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.out.tmp\"\nmv "
                       "\"$0.out.tmp\" \"" +
                       output.toUtf8() + "\"\n");
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        d.startProgram(script + QStringLiteral(" \"a b\" ;touch ") + marker + QStringLiteral(" $(id)"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(output), 10000);
        QFile result(output);
        QVERIFY(result.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(result.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 QStringList({"a b", ";touch", marker, "$(id)"}));
        result.close();
        QVERIFY(!QFile::exists(marker));

        QFile::remove(output);
        d.openDocument(script, QStringLiteral("x \"y z\" |more"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(output), 10000);
        QVERIFY(result.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(result.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 QStringList({"x", "y z", "|more"}));

        QVERIFY(failureOf([&] {
                    d.startProgram(dir.filePath(QStringLiteral("missing")) + " a");
                }).contains(QStringLiteral("could not be started")));
        QVERIFY(
            failureOf([&] { d.startProgram(QStringLiteral("   ")); }).contains(QStringLiteral("No program")));
        d.openDocument(QStringLiteral("C:\\Documents\\letter.txt"), QString()); // cannot exist here: nothing
    }

    void currentDirectory() {
        QtPrograms d;
        const QString before = QDir::currentPath();
        QTemporaryDir dir;
        d.setCurrentDirectory(dir.path());
        QCOMPARE(QDir::currentPath(), QDir(dir.path()).canonicalPath());
        QCOMPARE(failureOf([&] { d.setCurrentDirectory(QStringLiteral("D:\\")); }),
                 QStringLiteral("The folder \"D:\\\" does not exist."));
        QDir::setCurrent(before);
    }
};

QTEST_MAIN(tst_qtdesktop)
#include "tst_qtdesktop.moc"
