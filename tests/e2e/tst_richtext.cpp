// Rich text between the program and other programs on a real display: a rich block pasted into a
// rich-text editor (plinkerpad-target --rich, a Qt text area that reads HTML, not RTF) arrives with
// its formatting; formatted text that another program offers as HTML only (xclip, and the text
// area's own copy) is read as RTF, which pasted again as a rich block keeps its formatting.

#include "common/nullshell.h"
#include "e2emain.h"
#include "target.h"
#include "x11probe.h"

#include "assign/assignrunner.h"
#include "desktop/richtext/rtfreader.h"
#include "desktop/widgets/realdesktop.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <memory>

namespace {

using NoPanelShell = testing::NullShell; // no panel: the bordered panel does not exist (handle 0)

// The fragments of an HTML document as Qt reads it: "text" and its formatting (b, i, u and the
// colour when one is given), "|" between fragments, "¶" between paragraphs.
QString fragmentsOf(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QStringList parts;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            QString part = fragment.text();
            if (f.fontWeight() >= QFont::Bold) part += QStringLiteral(" b");
            if (f.fontItalic()) part += QStringLiteral(" i");
            if (f.fontUnderline()) part += QStringLiteral(" u");
            if (f.hasProperty(QTextFormat::ForegroundBrush)) part += u' ' + f.foreground().color().name();
            parts << part;
        }
        blocks << parts.join(u'|');
    }
    return blocks.join(QStringLiteral("¶"));
}

} // namespace

class tst_richtext : public QObject {
    Q_OBJECT
public:
    explicit tst_richtext(e2e::VirtualDesktop& desktop) : m_desktop(desktop) {}

private slots:
    void initTestCase() {
        m_real = desktop::RealDesktop::create();
        QVERIFY(m_real->core().hasBackend());
        m_probe = std::make_unique<e2e::X11Probe>(m_desktop.display().toStdString());
    }
    void cleanupTestCase() { m_real.reset(); }
    // Every slot has a new window in front while the click is played.
    void init() {
        m_other = std::make_unique<e2e::Target>(m_desktop, QStringLiteral("Other window"), false,
                                                QStringLiteral("300x200+650+50"));
        QVERIFY(m_other->ready());
    }
    void cleanup() {
        if (m_xclip) m_desktop.stopProgram(m_xclip);
        m_xclip = nullptr;
        const QString astray = m_other ? m_other->text() : QString();
        m_other.reset();
        QCOMPARE(m_probe->keysDown(), std::vector<int>{});
        QCOMPARE(astray, QString()); // nothing went astray
    }

    void aRichBlockArrivesFormatted() {
        e2e::Target target(m_desktop, QStringLiteral("Rich editor"), true, QStringLiteral("500x300+50+50"));
        QVERIFY(target.ready());
        QVERIFY(play(target,
                     "{/RICH.BEGIN}{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red200\\green0\\blue0;}"
                     "\\f0 {\\b Bold} and {\\i\\cf1 red italic}\\par {\\ul next}}{/RICH.END} after"));
        QVERIFY2(target.waitForText(QStringLiteral("Bold and red italic\nnext after")),
                 qPrintable(target.text()));
        // Typed text takes the format of the text before it.
        const QString expected = QStringLiteral("Bold b| and |red italic i #c80000¶next after u");
        e2e::VirtualDesktop::waitUntil([&] { return fragmentsOf(target.log().html()) == expected; });
        QCOMPARE(fragmentsOf(target.log().html()), expected);
    }

    void htmlOfAnotherProgramIsReadAsRtf() {
        QVERIFY(xclipIn(
            QStringLiteral("text/html"),
            QStringLiteral("<meta charset=\"utf-8\"><b>Bold</b> and <span style=\"color:#c80000\">red</span> "
                           "€<p>second</p>")
                .toUtf8()));
        QVERIFY(e2e::VirtualDesktop::waitUntil(
            [&] { return m_real->core().clipboardHasFormat(desktop::ClipFormat::RichText); }));
        QVERIFY(!m_real->core().clipboardHasFormat(desktop::ClipFormat::PlainText));
        const QString rtf = m_real->core().clipboardText(desktop::ClipFormat::RichText);
        QVERIFY2(rtf.startsWith(QLatin1String("{\\rtf1")), qPrintable(rtf));
        QVERIFY2(rtf.contains(QLatin1String("\\u8364\\'80")), qPrintable(rtf));
        QCOMPARE(fragmentsOf(desktop::richtext::renderRtf(rtf).html),
                 QString::fromUtf8("Bold b| and |red #c80000| €¶second"));
    }

    void aCopyInAnEditorIsPastedAgainFormatted() {
        // What "Paste doc/rich" does with text copied in a Qt editor, and the rich block played.
        e2e::Target source(m_desktop, QStringLiteral("Source editor"), true, QStringLiteral("500x300+50+50"));
        QVERIFY(source.ready());
        QVERIFY(play(source, "{/RICH.BEGIN}{\\rtf1 plain {\\b bold}}{/RICH.END}"));
        QVERIFY2(source.waitForText(QStringLiteral("plain bold")), qPrintable(source.text()));
        m_real->core().clearClipboard();
        E2E_NO_THROW(m_real->core().activateApp(QStringLiteral("Source editor")));
        QVERIFY(source.waitActive());
        E2E_NO_THROW(m_real->core().sendKeyString(QStringLiteral("^a^c"), true));
        QVERIFY(e2e::VirtualDesktop::waitUntil(
            [&] { return m_real->core().clipboardHasFormat(desktop::ClipFormat::RichText); }));
        const QString rtf = m_real->core().clipboardText(desktop::ClipFormat::RichText);
        QVERIFY2(rtf.startsWith(QLatin1String("{\\rtf1")), qPrintable(rtf));

        e2e::Target target(m_desktop, QStringLiteral("Rich editor"), true, QStringLiteral("500x300+50+50"));
        QVERIFY(target.ready());
        QVERIFY(play(target, QStringLiteral("{/RICH.BEGIN}") + rtf + QStringLiteral("{/RICH.END}")));
        QVERIFY2(target.waitForText(QStringLiteral("plain bold")), qPrintable(target.text()));
        const QString expected = QStringLiteral("plain |bold b");
        e2e::VirtualDesktop::waitUntil([&] { return fragmentsOf(target.log().html()) == expected; });
        QCOMPARE(fragmentsOf(target.log().html()), expected);
    }

private:
    // Plays `assign` as a click on a button while another window is in front, with `target` the
    // window the user was in before. False when the other window did not come to the front.
    [[nodiscard]] bool play(e2e::Target& target, const QString& assign) {
        m_desktop.xdotool({QStringLiteral("windowactivate"), QString::number(m_other->windowId())});
        if (!e2e::VirtualDesktop::waitUntil(
                [&] { return m_real->core().foregroundWindow() == m_other->windowId(); }))
            return false;
        store::AppState state;
        state.windowHistory[0] = target.windowId();
        state.windowHistory[1] = m_other->windowId();
        state.store.button(0, 0).leftAssign = assign;
        NoPanelShell shell;
        assign::AssignRunner runner(state, m_real->desktop(), shell);
        runner.playClick(0, 1, 0);
        return true;
    }

    /// Makes xclip the clipboard's owner with `data` as `target`; it serves it until stopped. False
    /// when it did not come to own the clipboard.
    [[nodiscard]] bool xclipIn(const QString& target, const QByteArray& data) {
        m_xclip = m_desktop.xclipOffer(target, data);
        return m_xclip != nullptr;
    }

    e2e::VirtualDesktop& m_desktop;
    std::unique_ptr<desktop::RealDesktop> m_real;
    std::unique_ptr<e2e::X11Probe> m_probe;
    std::unique_ptr<e2e::Target> m_other;
    QProcess* m_xclip = nullptr;
};

PLINKERPAD_E2E_MAIN(tst_richtext)
#include "tst_richtext.moc"
