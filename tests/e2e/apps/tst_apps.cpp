// Typing into real applications on the virtual desktop: the application named by PLINKERPAD_APP
// (xterm, mousepad, firefox, writer-x11, writer-gtk3) gets the fixed texts and the 2,000-character
// mix, played as assigns by the runner on the real desktop, and what arrived is read back; then the
// two clipboard handshakes: a clipboard command right after a copy, and text typed after a rich
// paste.

#include "apps.h"
#include "common/nullshell.h"
#include "e2emain.h"

#include "assign/assignrunner.h"
#include "desktop/widgets/realdesktop.h"

#include <QTest>

#include <memory>
#include <optional>

namespace {

std::optional<e2e::AppKind> chosenApp() {
    const QString name = qEnvironmentVariable("PLINKERPAD_APP");
    for (e2e::AppKind kind : {e2e::AppKind::XTerm, e2e::AppKind::Mousepad, e2e::AppKind::Firefox,
                              e2e::AppKind::WriterX11, e2e::AppKind::WriterGtk3})
        if (e2e::appName(kind) == name) return kind;
    return std::nullopt;
}

// What setup-deps installs for the application.
const char* debianPackages(e2e::AppKind kind) {
    switch (kind) {
    case e2e::AppKind::XTerm:
        return "xterm";
    case e2e::AppKind::Mousepad:
        return "mousepad";
    case e2e::AppKind::Firefox:
        return "firefox-esr";
    case e2e::AppKind::WriterX11:
        return "libreoffice-writer";
    case e2e::AppKind::WriterGtk3:
        return "libreoffice-writer libreoffice-gtk3";
    }
    return "";
}

// Where two texts part, for the failure message.
QString difference(const QString& expected, const QString& got) {
    qsizetype i = 0;
    while (i < expected.size() && i < got.size() && expected[i] == got[i])
        ++i;
    auto shown = [](QString s) { return s.replace(u'\n', QStringLiteral("\\n")); };
    return QStringLiteral("%1 of %2 characters; first difference at %3: expected \"%4\", got \"%5\"")
        .arg(got.size())
        .arg(expected.size())
        .arg(i)
        .arg(shown(expected.mid(std::max<qsizetype>(0, i - 5), 25)),
             shown(got.mid(std::max<qsizetype>(0, i - 5), 25)));
}

} // namespace

class tst_apps : public QObject {
    Q_OBJECT
public:
    explicit tst_apps(e2e::VirtualDesktop& desktop) : m_desktop(desktop) {}

private slots:
    void initTestCase() {
        const std::optional<e2e::AppKind> kind = chosenApp();
        if (!kind) QFAIL("PLINKERPAD_APP names no application");
        // A missing application is a skip that says what is missing; in CI, where setup-deps has
        // installed everything, it is a failure: a level that typed into nothing must not pass.
        if (!e2e::appInstalled(*kind)) {
            const QByteArray missing = "the application " + e2e::appName(*kind).toUtf8() +
                                       " (Debian: " + debianPackages(*kind) +
                                       ") is not installed; bash scripts/setup-deps apps";
            if (qgetenv("CI") == "true") QFAIL(missing.constData());
            QSKIP(missing.constData());
        }
        m_real = desktop::RealDesktop::create();
        QVERIFY(m_real->core().hasBackend());
        m_app = std::make_unique<e2e::App>(m_desktop, *kind);
        QVERIFY2(m_app->ready(), "the application's window did not come up");
    }
    void cleanupTestCase() {
        m_app.reset();
        m_real.reset();
    }

    void typesTheTexts_data() {
        QTest::addColumn<QString>("text");
        for (const e2e::AppText& t : e2e::appTexts())
            QTest::newRow(qPrintable(t.name)) << t.text;
        QTest::newRow("mix of 2000") << e2e::appMixText();
        // Most of them on no key: several keymap changes in one text.
        QTest::newRow("scripts of 300") << e2e::scriptMixText();
    }
    void typesTheTexts() {
        QFETCH(QString, text);
        QVERIFY(m_app->activate());
        QVERIFY(m_app->clear());
        play(e2e::assignOf(text));
        bool ok = false;
        const QString got = m_app->readBack(&ok);
        QVERIFY(ok);
        QVERIFY2(got == text, qPrintable(difference(text, got)));
    }

    // Editing keys act where the text typed before them ends, and the text after them follows.
    void editingKeysActInOrder_data() {
        QTest::addColumn<QString>("assign");
        QTest::addColumn<QString>("expected");
        QTest::newRow("backspace") << QStringLiteral("abcd{KEY.BACKSPACE}{KEY.BACKSPACE}XY")
                                   << QStringLiteral("abXY");
        QTest::newRow("left") << QStringLiteral("abc{KEY.LEFT}{KEY.LEFT}X") << QStringLiteral("aXbc");
        QTest::newRow("home and delete")
            << QStringLiteral("Xworld{KEY.HOME}{KEY.DELETE}hello ") << QStringLiteral("hello world");
    }
    void editingKeysActInOrder() {
        QFETCH(QString, assign);
        QFETCH(QString, expected);
        if (m_app->kind() == e2e::AppKind::XTerm)
            QSKIP("a terminal sends editing keys on as escape sequences");
        QVERIFY(m_app->activate());
        QVERIFY(m_app->clear());
        play(assign);
        bool ok = false;
        const QString got = m_app->readBack(&ok);
        QVERIFY(ok);
        QVERIFY2(got == expected, qPrintable(difference(expected, got)));
    }

    void aClipboardCommandRightAfterACopyReadsTheCopy() {
        if (m_app->kind() == e2e::AppKind::XTerm)
            QSKIP("Control+A and Control+C do not select and copy there");
        for (int run = 0; run < 3; ++run) {
            QVERIFY(m_app->activate());
            QVERIFY(m_app->clear());
            play(QStringLiteral("hello world äöü"));
            QProcess* before = m_desktop.xclipOffer(QStringLiteral("UTF8_STRING"), "PRE-CLIP marker");
            QVERIFY(before);
            play(QStringLiteral("{HOLD.CONTROL}a{HOLD.CONTROL}c{/CLIP.TXT.UPCASE}{HOLD.CONTROL}v"));
            m_desktop.stopProgram(before);
            bool ok = false;
            const QString got = m_app->readBack(&ok);
            QVERIFY(ok);
            QCOMPARE(got, QStringLiteral("HELLO WORLD ÄÖÜ"));
        }
    }

    void textAfterARichPasteArrivesAfterIt() {
        if (m_app->kind() == e2e::AppKind::XTerm) QSKIP("a terminal pastes with other keys");
        for (int run = 0; run < 3; ++run) {
            QVERIFY(m_app->activate());
            QVERIFY(m_app->clear());
            play(QStringLiteral(
                "Start: {/RICH.BEGIN}{\\rtf1\\ansi {\\b Bold} and {\\i italic} text}{/RICH.END} :end"));
            bool ok = false;
            const QString got = m_app->readBack(&ok);
            QVERIFY(ok);
            QCOMPARE(got, QStringLiteral("Start: Bold and italic text :end"));
        }
    }

    // Right after a rich paste the application may still go by that paste's list of formats (LibreOffice
    // does, for about two seconds) and ask the plain text that follows for RTF. The user pauses for a
    // moment in between: with no pause LibreOffice was seen to ask for the list again.
    void aPlainPasteRightAfterARichPasteArrives() {
        if (m_app->kind() == e2e::AppKind::XTerm) QSKIP("a terminal pastes with other keys");
        QVERIFY(m_app->activate());
        QVERIFY(m_app->clear());
        play(QStringLiteral("{/RICH.BEGIN}{\\rtf1\\ansi {\\b Rich} text}{/RICH.END}{/ME.DELAY 0.5}"
                            "{HOLD.CONTROL}a{HOLD.CONTROL}c{/CLIP.TXT.UPCASE}{HOLD.CONTROL}v"));
        bool ok = false;
        const QString got = m_app->readBack(&ok);
        QVERIFY(ok);
        QCOMPARE(got, QStringLiteral("RICH TEXT"));
    }

private:
    void play(const QString& assign) {
        store::AppState state;
        state.windowHistory[0] = m_app->window();
        state.store.button(0, 0).leftAssign = assign;
        testing::NullShell shell;
        assign::AssignRunner runner(state, m_real->desktop(), shell);
        runner.playClick(0, 1, 0);
    }

    e2e::VirtualDesktop& m_desktop;
    std::unique_ptr<desktop::RealDesktop> m_real;
    std::unique_ptr<e2e::App> m_app;
};

PLINKERPAD_E2E_MAIN(tst_apps)
#include "tst_apps.moc"
