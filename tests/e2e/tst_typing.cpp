// Typing through the X11 back end into real windows: plinkerpad-target (Qt) and gxmessage (GTK).

#include "e2emain.h"
#include "keyactions.h"
#include "target.h"
#include "x11probe.h"

#include "desktop/keys/virtualkeys.h"
#include "desktop/os.h"

#include <QTest>

using namespace desktop;
using namespace desktop::keys;
using e2e::characters;
using e2e::virtualKey;

Q_DECLARE_METATYPE(std::u32string)

class tst_Typing : public QObject {
    Q_OBJECT
public:
    explicit tst_Typing(e2e::VirtualDesktop& desktop) : m_desktop(desktop) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void typesText_data();
    void typesText();
    void typesRepeatedKeysInOrder();
    void holdsModifiersForOneKeyExactly();
    void typesNamedKeys();
    void typesOnGermanLayoutWithAltGr();
    void typesWithCapsLockOn();
    void respectsTheKeyboardGroup();
    void typesMoreSymbolsThanSpareKeys();
    void typesOnAKeymapWithoutModifiers();
    void releasesEverythingWhenACallFails();
    void typesIntoGtk();
    void givesSpareKeysBackAtExit();
    void givesSpareKeysBackAfterACrash();
    void leavesAKeyThatANewLayoutUses();

private:
    QString typedText(const std::vector<keys::KeyAction>& actions);
    [[nodiscard]] bool setLayout(const QStringList& arguments);
    std::vector<int> borrowedKeys(std::uint32_t keysym);

    e2e::VirtualDesktop& m_desktop;
    std::unique_ptr<os::Backend> m_backend;
    std::unique_ptr<e2e::X11Probe> m_probe;
    std::unique_ptr<e2e::Target> m_target;
};

void tst_Typing::initTestCase() {
    m_backend = os::createBackend(m_desktop.display().toStdString());
    m_probe = std::make_unique<e2e::X11Probe>(m_desktop.display().toStdString());
}

void tst_Typing::cleanupTestCase() {
    m_target.reset();
    m_backend.reset();
}

void tst_Typing::init() {
    m_target = std::make_unique<e2e::Target>(m_desktop, QStringLiteral("Typing target"));
    QVERIFY(m_target->ready());
    QVERIFY(m_backend->activateWindow(m_target->windowId(), 2000));
    QVERIFY(m_target->waitActive());
}

void tst_Typing::cleanup() {
    m_target.reset();
    QCOMPARE(m_probe->keysDown(), std::vector<int>{});
}

QString tst_Typing::typedText(const std::vector<keys::KeyAction>& actions) {
    m_backend->type(actions, true);
    return m_target->text();
}

/// Sets the keyboard layout with setxkbmap; false (with what it wrote as a warning) when it failed.
bool tst_Typing::setLayout(const QStringList& arguments) {
    const auto result = m_desktop.run(QStringLiteral("setxkbmap"), arguments);
    if (result.exitCode != 0) qWarning("setxkbmap failed: %s", result.errors.constData());
    return result.exitCode == 0;
}

std::vector<int> tst_Typing::borrowedKeys(std::uint32_t keysym) {
    std::vector<int> keys;
    const auto record = m_probe->borrowedKeyRecord();
    for (std::size_t i = 0; i + 3 < record.size(); i += 4)
        if (record[i + 2] == keysym || record[i + 3] == keysym)
            keys.push_back(static_cast<int>(record[i + 1]));
    return keys;
}

void tst_Typing::typesText_data() {
    QTest::addColumn<std::u32string>("keys");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << std::u32string(U"Hello, World 123") << QStringLiteral("Hello, World 123");
    QTest::newRow("escaped characters of the notation")
        << std::u32string(U"+^%~(){}") << QStringLiteral("+^%~(){}");
    std::u32string ascii;
    for (char32_t c = 0x20; c < 0x7F; ++c)
        ascii += c;
    QTest::newRow("every printable ASCII character") << ascii << QString::fromStdU32String(ascii);
    QTest::newRow("accents") << std::u32string(U"éèêëàäöüß ÀÉÖÜ ñç å")
                             << QStringLiteral("éèêëàäöüß ÀÉÖÜ ñç å");
    QTest::newRow("non-Latin") << std::u32string(U"€ 漢字 Жж ε 😀") << QStringLiteral("€ 漢字 Жж ε 😀");
    QTest::newRow("line breaks and tabs")
        << std::u32string(U"one\rtwo\tthree\r\nfour\nfive") << QStringLiteral("one\ntwo\tthree\nfour\nfive");
}

void tst_Typing::typesText() {
    QFETCH(std::u32string, keys);
    QFETCH(QString, expected);
    m_backend->type(characters(keys), true);
    QVERIFY2(m_target->waitForText(expected), qPrintable(m_target->text()));
}

void tst_Typing::typesRepeatedKeysInOrder() {
    const std::u32string text = U"aaaa ll  oo\r\r1111 ßßß €€";
    m_backend->type(characters(text), true);
    QVERIFY2(m_target->waitForText(QStringLiteral("aaaa ll  oo\n\n1111 ßßß €€")),
             qPrintable(m_target->text()));
}

void tst_Typing::holdsModifiersForOneKeyExactly() {
    // "a+bc": Shift for b only; then "^a" selects everything and "x" replaces it.
    m_backend->type(e2e::join(characters(U"a"), characters(U"b", ShiftModifier), characters(U"c")), true);
    QVERIFY2(m_target->waitForText(QStringLiteral("aBc")), qPrintable(m_target->text()));
    QString modifiersOfC;
    for (const auto& k : m_target->log().keys())
        if (k.press && k.text == QLatin1String("c")) modifiersOfC = k.modifiers;
    QCOMPARE(modifiersOfC, QStringLiteral("-"));

    // Shift held over a group, as +(de) asks.
    m_backend->type(characters(U"de", ShiftModifier), true);
    QVERIFY(m_target->waitForText(QStringLiteral("aBcDE")));

    m_backend->type(e2e::join(characters(U"a", ControlModifier), characters(U"x")), true);
    QVERIFY2(m_target->waitForText(QStringLiteral("x")), qPrintable(m_target->text()));

    // Alt with a key reaches the window as Alt+key.
    m_backend->type(characters(U"q", AltModifier), true);
    QVERIFY(e2e::VirtualDesktop::waitUntil([&] {
        for (const auto& k : m_target->log().keys())
            if (k.press && k.qtKey == Qt::Key_Q && k.modifiers.contains(QLatin1Char('A'))) return true;
        return false;
    }));
    QCOMPARE(m_probe->keysDown(), std::vector<int>{});
}

void tst_Typing::typesNamedKeys() {
    m_backend->type(e2e::join(characters(U"abc"), virtualKey(VK_HOME), characters(U"x"), virtualKey(VK_END),
                              virtualKey(VK_BACK), virtualKey(VK_RETURN), characters(U"y"),
                              virtualKey(VK_TAB), characters(U"z"), virtualKey(VK_LEFT), virtualKey(VK_LEFT),
                              virtualKey(VK_DELETE)),
                    true);
    QVERIFY2(m_target->waitForText(QStringLiteral("xab\nyz")), qPrintable(m_target->text()));
    // Shift with a named key: select to the start of the line and overwrite it.
    m_backend->type({virtualKey(VK_HOME, ShiftModifier)}, true);
    m_backend->type(characters(U"w"), true);
    QVERIFY2(m_target->waitForText(QStringLiteral("xab\nwz")), qPrintable(m_target->text()));
}

void tst_Typing::typesOnGermanLayoutWithAltGr() {
    QVERIFY(setLayout({QStringLiteral("de")}));
    // 漢 and ñ are on no German key: their binding comes first, in the same call, and AltGr must still
    // work after the keymap change.
    const std::u32string text = U"漢@{[]}\\|~€µ²³ yz YZ äöüß ÄÖÜ <> ñ";
    m_backend->type(characters(text), true);
    const bool arrived = m_target->waitForText(QString::fromStdU32String(text));
    const QString got = m_target->text();
    // The rest is on German keys: no spare key was needed for it.
    const auto atKeys = borrowedKeys('@');
    const auto braceKeys = borrowedKeys('{');
    const bool restored = setLayout({QStringLiteral("us")});
    QVERIFY2(arrived, qPrintable(got));
    QVERIFY(restored);
    QVERIFY(atKeys.empty());
    QVERIFY(braceKeys.empty());
}

void tst_Typing::typesWithCapsLockOn() {
    m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("Caps_Lock")});
    // Enough symbols without case that some of them sit on the Shift and AltGr levels of spare keys,
    // and cased ones that take spare keys of their own.
    std::u32string text = U"aB1ä+Ö ";
    for (char32_t c = 0x4E00; c < 0x4E00 + 40; ++c)
        text += c;
    text += U" жЖ λΛ";
    m_backend->type(characters(text), true);
    const bool arrived = m_target->waitForText(QString::fromStdU32String(text));
    const QString got = m_target->text();
    m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("Caps_Lock")});
    QVERIFY2(arrived, qPrintable(got));
}

void tst_Typing::respectsTheKeyboardGroup() {
    QVERIFY(setLayout({QStringLiteral("-layout"), QStringLiteral("us,ru")}));
    m_probe->lockGroup(1);
    const std::u32string text = U"жук abc";
    m_backend->type(characters(text), true);
    const bool arrived = m_target->waitForText(QString::fromStdU32String(text));
    const QString got = m_target->text();
    m_probe->lockGroup(0);
    const bool restored = setLayout({QStringLiteral("-layout"), QStringLiteral("us")});
    QVERIFY2(arrived, qPrintable(got));
    QVERIFY(restored);
    // The Russian group has ж on a key of the layout; a is on none of its keys and was typed with a
    // spare key.
    auto keyOf = [&](const QString& character) {
        for (const auto& k : m_target->log().keys())
            if (k.press && k.text == character) return k.scanCode;
        return 0;
    };
    const auto spareA = borrowedKeys('a');
    QCOMPARE(spareA.size(), 1u);
    QCOMPARE(keyOf(QStringLiteral("a")), spareA.front());
    const int keyOfZhe = keyOf(QStringLiteral("ж"));
    QVERIFY(keyOfZhe != 0);
    QCOMPARE(m_probe->keysyms(keyOfZhe).front(), 0x3bu); // the semicolon key of the US group
}

void tst_Typing::typesMoreSymbolsThanSpareKeys() {
    // More symbols than all levels of all spare keys hold: bindings typed with a moment ago are
    // replaced once the target has handled them. Cased letters between them take keys of their own.
    std::u32string text;
    for (char32_t c = 0x4E00; c < 0x4E00 + 100; ++c) {
        text += c;
        if (c % 10 == 0) text += char32_t(0x3B1 + (c / 10) % 24); // α .. ω
    }
    text += U" end 一丁七";
    // A back end of its own, so that the spare keys it fills are free again for the other tests.
    auto backend = os::createBackend(m_desktop.display().toStdString());
    backend->type(characters(text), true);
    QVERIFY2(m_target->waitForText(QString::fromStdU32String(text), 15000), qPrintable(m_target->text()));
}

void tst_Typing::typesOnAKeymapWithoutModifiers() {
    // A Wayland virtual keyboard that appears on the seat brings such a keymap to XWayland's
    // clients: a key pressed next, and typing, must read it.
    const auto loaded = m_desktop.run(
        QStringLiteral("xkbcomp"),
        {QStringLiteral(PLINKERPAD_FIXTURES_DIR "/keymaps/return-only.xkb"), m_desktop.display()});
    QCOMPARE(loaded.exitCode, 0);
    // Asked once before, so that the back end listens to the keys pressed from then on.
    (void)m_backend->isKeyDown(VK_RETURN);
    QVERIFY(m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("Return")}).exitCode == 0);
    const bool returnSeen = m_backend->isKeyDown(VK_RETURN) != 0;
    m_backend->type(characters(U"abc 1\r"), true);
    const bool arrived = m_target->waitForText(QStringLiteral("\nabc 1\n"));
    const QString got = m_target->text();
    // Without a Shift key a capital letter cannot be typed: a failure, not a wrong letter.
    QVERIFY_THROWS_EXCEPTION(os::OsFailure, m_backend->type(characters(U"A"), true));
    const bool restored = setLayout({QStringLiteral("us")});
    QVERIFY(returnSeen);
    QVERIFY2(arrived, qPrintable(got));
    QVERIFY(restored);
}

void tst_Typing::releasesEverythingWhenACallFails() {
    // Shift over "ab" and then a code that names no key: the call fails and types nothing.
    QVERIFY_THROWS_EXCEPTION(
        os::OsFailure, m_backend->type(e2e::join(characters(U"ab", ShiftModifier), virtualKey(0x07)), true));
    QVERIFY_THROWS_EXCEPTION(
        os::OsFailure,
        m_backend->type(e2e::join(characters(U"ab", ShiftModifier), e2e::character(0xD800)), true));
    QCOMPARE(m_probe->keysDown(), std::vector<int>{});
    m_backend->type(characters(U"c"), true);
    QVERIFY2(m_target->waitForText(QStringLiteral("c")), qPrintable(m_target->text()));
}

void tst_Typing::typesIntoGtk() {
    m_target.reset();
    QProcess* gtk = m_desktop.startProgram(QStringLiteral("gxmessage"),
                                           {QStringLiteral("-entry"), QStringLiteral("-title"),
                                            QStringLiteral("GTK target"), QStringLiteral("Type here")});
    os::WindowId window = 0;
    QVERIFY(e2e::VirtualDesktop::waitUntil(
        [&] {
            for (const os::ClientWindow& w : m_backend->clientWindows())
                if (w.title == "GTK target") window = w.id;
            return window != 0 && m_backend->activateWindow(window, 500);
        },
        10000));
    const std::u32string text = U"aaaa ll ooo 1234 Hello, World! €漢 äÖß +^%~(){}";
    // Tab moves to the OK button, Enter presses it, and gxmessage prints the entry's text.
    m_backend->type(e2e::join(characters(text), virtualKey(VK_TAB), virtualKey(VK_RETURN)), true);
    QVERIFY(gtk->waitForFinished(10000));
    QCOMPARE(QString::fromUtf8(gtk->readAllStandardOutput()),
             QString::fromStdU32String(text) + QLatin1Char('\n'));
    m_desktop.stopProgram(gtk);
}

void tst_Typing::givesSpareKeysBackAtExit() {
    auto second = os::createBackend(m_desktop.display().toStdString());
    second->type(characters(U"ᚠ"), true); // a rune: on no key
    QVERIFY(m_target->waitForText(QStringLiteral("ᚠ")));
    const auto keys = borrowedKeys(0x10016A0);
    QCOMPARE(keys.size(), 1u);
    second.reset();
    QVERIFY(borrowedKeys(0x10016A0).empty());
    QCOMPARE(m_probe->keysyms(keys.front()), std::vector<std::uint32_t>{});
}

void tst_Typing::givesSpareKeysBackAfterACrash() {
    QProcess* typer =
        m_desktop.startProgram(e2e::VirtualDesktop::binDir() + QStringLiteral("/plinkerpad-typer"),
                               {QStringLiteral("--hold"), QStringLiteral("ᚢ")});
    QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return typer->canReadLine(); }, 10000));
    QVERIFY(m_target->waitForText(QStringLiteral("ᚢ")));
    const auto keys = borrowedKeys(0x10016A2);
    QCOMPARE(keys.size(), 1u);
    typer->kill(); // no chance to give anything back
    typer->waitForFinished();
    m_desktop.stopProgram(typer);
    QCOMPARE(m_probe->keysyms(keys.front()), std::vector<std::uint32_t>{0x10016A2});

    // The next start gives it back; this program's own borrowed keys stay.
    const auto mine = m_probe->borrowedKeyRecord().size();
    auto next = os::createBackend(m_desktop.display().toStdString());
    QCOMPARE(m_probe->keysyms(keys.front()), std::vector<std::uint32_t>{});
    QVERIFY(borrowedKeys(0x10016A2).empty());
    QCOMPARE(m_probe->borrowedKeyRecord().size(), mine - 4);
}

void tst_Typing::leavesAKeyThatANewLayoutUses() {
    QProcess* typer =
        m_desktop.startProgram(e2e::VirtualDesktop::binDir() + QStringLiteral("/plinkerpad-typer"),
                               {QStringLiteral("--hold"), QStringLiteral("ᚦ")});
    QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return typer->canReadLine(); }, 10000));
    const auto keys = borrowedKeys(0x10016A6);
    QCOMPARE(keys.size(), 1u);
    typer->kill();
    typer->waitForFinished();
    m_desktop.stopProgram(typer);

    // Another program puts its own symbol on that key before the next start.
    const QString key = QString::number(keys.front());
    m_desktop.run(QStringLiteral("xmodmap"),
                  {QStringLiteral("-e"), QStringLiteral("keycode %1 = F20").arg(key)});
    QCOMPARE(m_probe->keysyms(keys.front()), std::vector<std::uint32_t>{0xFFD1});
    auto next = os::createBackend(m_desktop.display().toStdString());
    QCOMPARE(m_probe->keysyms(keys.front()), std::vector<std::uint32_t>{0xFFD1});
    QVERIFY(borrowedKeys(0x10016A6).empty());
    m_desktop.run(QStringLiteral("xmodmap"), {QStringLiteral("-e"), QStringLiteral("keycode %1 =").arg(key)});
}

PLINKERPAD_E2E_MAIN(tst_Typing)
#include "tst_typing.moc"
