// The whole desktop boundary on a real display: QtDesktop with the X11 back end. Key strings in the
// program's notation, activation by title, the clipboard exchanged with another program (xclip)
// and the tray icon in a real tray host.

#include "e2emain.h"
#include "target.h"
#include "x11probe.h"

#include "desktop/qt/qtdesktop.h"
#include "desktop/widgets/qttray.h"

#include <QBuffer>
#include <QPainter>
#include <QTest>

using namespace desktop;

class tst_Desktop : public QObject {
    Q_OBJECT
public:
    explicit tst_Desktop(e2e::VirtualDesktop& desktop) : m_virtual(desktop) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void sendsKeyStrings_data();
    void sendsKeyStrings();
    void malformedKeyStringTypesNothing();
    void activatesAppByTitle();
    void foregroundWindowAndTitle();
    void plainTextWithAnotherProgram();
    void richTextWithAnotherProgram();
    void pictureWithAnotherProgram();
    void trayIconAppearsInTheTrayHost();

private:
    /// Runs xclip to its end; the clipboard owner (this program) keeps answering meanwhile.
    QByteArray xclipOut(const QString& target) {
        const auto result = m_virtual.xclip({QStringLiteral("-o"), QStringLiteral("-selection"),
                                             QStringLiteral("clipboard"), QStringLiteral("-t"), target});
        return result.finished && result.exitCode == 0 ? result.output : QByteArray("<xclip failed>");
    }
    /// Makes xclip the clipboard's owner with `data` as `target`; it serves it until stopped.
    QProcess* xclipIn(const QString& target, const QByteArray& data) {
        m_xclip = m_virtual.xclipOffer(target, data);
        return m_xclip;
    }

    e2e::VirtualDesktop& m_virtual;
    std::unique_ptr<QtDesktop> m_desktop;
    std::unique_ptr<e2e::X11Probe> m_probe;
    QProcess* m_xclip = nullptr;
};

void tst_Desktop::initTestCase() {
    m_desktop = QtDesktop::create();
    QVERIFY(m_desktop->hasBackend());
    m_probe = std::make_unique<e2e::X11Probe>(m_virtual.display().toStdString());
}

void tst_Desktop::cleanupTestCase() {
    m_desktop.reset();
}

void tst_Desktop::cleanup() {
    if (m_xclip) m_virtual.stopProgram(m_xclip);
    m_xclip = nullptr;
    QCOMPARE(m_probe->keysDown(), std::vector<int>{});
}

void tst_Desktop::sendsKeyStrings_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << QStringLiteral("Hello, World") << QStringLiteral("Hello, World");
    QTest::newRow("the eight escapes")
        << QStringLiteral("{+}{^}{%}{~}{(}{)}{{}{}}") << QStringLiteral("+^%~(){}");
    QTest::newRow("Enter") << QStringLiteral("a~b{ENTER}c{RETURN}d\re") << QStringLiteral("a\nb\nc\nd\ne");
    QTest::newRow("Tab") << QStringLiteral("a{TAB}b\tc") << QStringLiteral("a\tb\tc");
    QTest::newRow("Shift for one key") << QStringLiteral("+abc") << QStringLiteral("Abc");
    QTest::newRow("Shift for a group") << QStringLiteral("+(abc)d") << QStringLiteral("ABCd");
    QTest::newRow("Shift with a named key") << QStringLiteral("abc+{HOME}x") << QStringLiteral("x");
    QTest::newRow("Control") << QStringLiteral("hello^a{DELETE}bye") << QStringLiteral("bye");
    QTest::newRow("repeat counts") << QStringLiteral("{a 3}{LEFT 2}x") << QStringLiteral("axaa");
    QTest::newRow("deleting") << QStringLiteral("abcd{BS}{BACKSPACE}{BKSP}{HOME}{DEL}x")
                              << QStringLiteral("x");
    QTest::newRow("moving") << QStringLiteral("ab{HOME}c{END}d{LEFT}e{RIGHT}f") << QStringLiteral("cabedf");
    QTest::newRow("names in any case") << QStringLiteral("a{enter}b{Tab}c") << QStringLiteral("a\nb\tc");
    QTest::newRow("accents and other scripts")
        << QStringLiteral("Grüße, ½, 漢字, Ελλάδα, €, 😀") << QStringLiteral("Grüße, ½, 漢字, Ελλάδα, €, 😀");
}

void tst_Desktop::sendsKeyStrings() {
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    e2e::Target target(m_virtual, QStringLiteral("Key strings"));
    QVERIFY(target.ready());
    E2E_NO_THROW(m_desktop->activateApp(QStringLiteral("Key strings")));
    E2E_NO_THROW(m_desktop->sendKeyString(keys, true));
    QVERIFY2(target.waitForText(expected), qPrintable(target.text()));
}

void tst_Desktop::malformedKeyStringTypesNothing() {
    e2e::Target target(m_virtual, QStringLiteral("Malformed"));
    QVERIFY(target.ready());
    E2E_NO_THROW(m_desktop->activateApp(QStringLiteral("Malformed")));
    QVERIFY_THROWS_EXCEPTION(Failure, m_desktop->sendKeyString(QStringLiteral("+ab{NOSUCHKEY}"), true));
    QVERIFY_THROWS_EXCEPTION(Failure, m_desktop->sendKeyString(QStringLiteral("ab{ENTER"), true));
    QVERIFY_THROWS_EXCEPTION(Failure, m_desktop->sendKeyString(QStringLiteral("ab}"), true));
    E2E_NO_THROW(m_desktop->sendKeyString(QStringLiteral("z"), true));
    QVERIFY2(target.waitForText(QStringLiteral("z")), qPrintable(target.text()));
}

void tst_Desktop::activatesAppByTitle() {
    e2e::Target alphaBeta(m_virtual, QStringLiteral("Alpha Beta"));
    e2e::Target alpha(m_virtual, QStringLiteral("Alpha"));
    e2e::Target soup(m_virtual, QStringLiteral("Alphabet soup")); // on top
    QVERIFY(alphaBeta.ready() && alpha.ready() && soup.ready());
    QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return m_desktop->foregroundWindow() == soup.windowId(); }));

    const struct {
        const char* title;
        e2e::Target* expected;
    } cases[] = {
        {"Alpha", &alpha},       // the exact title wins over a window above it that begins with it
        {"Alpha B", &alphaBeta}, // else the first whose title begins with it
        {"Alphab", &soup},
        {"Alpha Beta", &alphaBeta},
    };
    for (const auto& c : cases) {
        E2E_NO_THROW(m_desktop->activateApp(QString::fromUtf8(c.title)));
        QCOMPARE(m_desktop->foregroundWindow(), c.expected->windowId());
        QVERIFY(c.expected->waitActive());
    }
    for (const char* title : {"Gamma", "alpha", ""})
        QVERIFY_THROWS_EXCEPTION(Failure, m_desktop->activateApp(QString::fromUtf8(title)));
    QCOMPARE(m_desktop->foregroundWindow(), alphaBeta.windowId());

    E2E_NO_THROW(m_desktop->activateApp(QStringLiteral("Alpha")));
    E2E_NO_THROW(m_desktop->sendKeyString(QStringLiteral("to alpha"), true));
    QVERIFY(alpha.waitForText(QStringLiteral("to alpha")));
    QCOMPARE(soup.text(), QString());
}

void tst_Desktop::foregroundWindowAndTitle() {
    const QString title = QStringLiteral("Titel – 漢字 ") + QString(200, QLatin1Char('x'));
    e2e::Target target(m_virtual, title);
    QVERIFY(target.ready());
    QVERIFY(
        e2e::VirtualDesktop::waitUntil([&] { return m_desktop->foregroundWindow() == target.windowId(); }));
    QCOMPARE(m_desktop->windowTitle(target.windowId()), title.left(127));
    QCOMPARE(m_desktop->windowTitle(0), QString());
}

void tst_Desktop::plainTextWithAnotherProgram() {
    const QString text = QStringLiteral("Grüße 漢字\nzweite Zeile");
    m_desktop->setClipboardText(text);
    QCOMPARE(QString::fromUtf8(xclipOut(QStringLiteral("UTF8_STRING"))), text);

    xclipIn(QStringLiteral("UTF8_STRING"), QStringLiteral("from xclip: äöü €").toUtf8());
    QVERIFY(e2e::VirtualDesktop::waitUntil(
        [&] { return m_desktop->clipboardText() == QStringLiteral("from xclip: äöü €"); }));
    QVERIFY(m_desktop->clipboardHasFormat(ClipFormat::PlainText));
    QVERIFY(!m_desktop->clipboardHasFormat(ClipFormat::Bitmap));
}

void tst_Desktop::richTextWithAnotherProgram() {
    const QString rtf =
        QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 plain {\\b bold} caf\\'e9}");
    m_desktop->setClipboardText(rtf, ClipFormat::RichText);
    QCOMPARE(QString::fromLatin1(xclipOut(QStringLiteral("text/rtf"))), rtf);
    QCOMPARE(QString::fromLatin1(xclipOut(QStringLiteral("application/rtf"))), rtf);

    // A program that offers only one of the names other programs use.
    const QString other = QStringLiteral("{\\rtf1\\ansi from {\\i xclip}}");
    xclipIn(QStringLiteral("application/rtf"), other.toLatin1());
    QVERIFY(
        e2e::VirtualDesktop::waitUntil([&] { return m_desktop->clipboardHasFormat(ClipFormat::RichText); }));
    QCOMPARE(m_desktop->clipboardText(ClipFormat::RichText), other);
}

void tst_Desktop::pictureWithAnotherProgram() {
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(4, 2, 10, 9, QColor(200, 30, 60));
    picture.setPixel(23, 15, qRgb(10, 220, 40));

    m_desktop->setClipboardImage(picture);
    const QImage read = QImage::fromData(xclipOut(QStringLiteral("image/png")), "PNG");
    QCOMPARE(read.convertToFormat(QImage::Format_RGB32), picture);

    QImage other = picture.mirrored(true, false);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    other.save(&buffer, "PNG");
    xclipIn(QStringLiteral("image/png"), png);
    QVERIFY(
        e2e::VirtualDesktop::waitUntil([&] { return m_desktop->clipboardHasFormat(ClipFormat::Bitmap); }));
    QCOMPARE(m_desktop->clipboardImage().convertToFormat(QImage::Format_RGB32), other);
}

void tst_Desktop::trayIconAppearsInTheTrayHost() {
    QtTray tray;
    QVERIFY(tray.trayAvailable());
    QVERIFY(m_probe->trayIcons().empty());
    QImage image(22, 22, QImage::Format_ARGB32);
    image.fill(QColor(30, 120, 200));
    std::vector<TrayEvent> messages;
    tray.addTrayIcon(QIcon(QPixmap::fromImage(image)), QStringLiteral("Plinkerpad"),
                     [&](TrayEvent message) { messages.push_back(message); });
    std::vector<std::uint64_t> icons;
    QVERIFY(e2e::VirtualDesktop::waitUntil([&] {
        icons = m_probe->trayIcons();
        return icons.size() == 1 && m_probe->geometry(icons.front())[2] > 0;
    }));

    // Clicks on the icon reach the program as the messages of a tray icon.
    const auto place = m_probe->geometry(icons.front());
    const QString x = QString::number(place[0] + place[2] / 2), y = QString::number(place[1] + place[3] / 2);
    m_virtual.xdotool({QStringLiteral("mousemove"), x, y, QStringLiteral("click"), QStringLiteral("--repeat"),
                       QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("80"),
                       QStringLiteral("1")});
    QVERIFY(e2e::VirtualDesktop::waitUntil(
        [&] { return messages == std::vector<TrayEvent>{TrayEvent::LeftDoubleClick}; }));
    m_virtual.xdotool({QStringLiteral("click"), QStringLiteral("3")});
    QVERIFY(e2e::VirtualDesktop::waitUntil([&] {
        return messages == std::vector<TrayEvent>{TrayEvent::LeftDoubleClick, TrayEvent::RightButtonDown};
    }));

    tray.removeTrayIcon();
    QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return m_probe->trayIcons().empty(); }));
}

PLINKERPAD_E2E_MAIN(tst_Desktop)
#include "tst_desktop.moc"
