#include "apps.h"

#include "x11probe.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>

#include <sys/prctl.h>

#include <csignal>
#include <string>
#include <vector>

namespace e2e {

namespace {

QString program(AppKind kind) {
    switch (kind) {
    case AppKind::XTerm:
        return QStringLiteral("xterm");
    case AppKind::Mousepad:
        return QStringLiteral("mousepad");
    case AppKind::Firefox:
        return QStringLiteral("firefox-esr");
    case AppKind::WriterX11:
    case AppKind::WriterGtk3:
        return QStringLiteral("/usr/lib/libreoffice/program/soffice.bin");
    }
    return {};
}

// The WM_CLASS of the window that takes the typing.
std::string windowClass(AppKind kind) {
    switch (kind) {
    case AppKind::XTerm:
        return "XTerm";
    case AppKind::Mousepad:
        return "mousepad";
    case AppKind::Firefox:
        return "firefox-esr";
    case AppKind::WriterX11:
    case AppKind::WriterGtk3:
        return "libreoffice-writer";
    }
    return {};
}

bool writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(content) == content.size();
}

// LibreOffice's settings that change typed text (AutoCorrect while typing, word completion) off, and
// no first-start dialogs.
QByteArray writerSettings() {
    QByteArray items;
    auto item = [&](const char* path, const char* name, const char* value) {
        items += QByteArray("<item oor:path=\"") + path + "\"><prop oor:name=\"" + name +
                 "\" oor:op=\"fuse\"><value>" + value + "</value></prop></item>\n";
    };
    for (const char* name :
         {"UseReplacementTable", "TwoCapitalsAtStart", "CapitalAtStartSentence", "ChangeUnderlineWeight",
          "SetInetAttribute", "ChangeOrdinalNumber", "ChangeDash", "AddNonBreakingSpace", "TransliterateRTL",
          "ChangeAngleQuotes", "RemoveDoubleSpaces", "CorrectAccidentalCapsLock", "ReplaceSingleQuote",
          "ReplaceDoubleQuote"})
        item("/org.openoffice.Office.Common/AutoCorrect", name, "false");
    for (const char* name :
         {"UseReplacementTable", "TwoCapitalsAtStart", "CapitalAtStartSentence", "ChangeUnderlineWeight",
          "SetInetAttribute", "ChangeOrdinalNumber", "ChangeDash", "AddNonBreakingSpace", "TransliterateRTL",
          "ChangeAngleQuotes", "DelEmptyParagraphs", "ReplaceUserStyle", "CombineParagraphs",
          "DelSpacesAtStartEnd", "DelSpacesBetween"})
        item("/org.openoffice.Office.Writer/AutoFunction/Format/Option", name, "false");
    item("/org.openoffice.Office.Writer/AutoFunction/Format/ByInput", "Enable", "false");
    item("/org.openoffice.Office.Writer/AutoFunction/Completion", "Enable", "false");
    item("/org.openoffice.Office.Common/Misc", "ShowTipOfTheDay", "false");
    item("/org.openoffice.Office.Common/Misc", "FirstRun", "false");
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
           "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n" +
           items + "</oor:items>\n";
}

// A Firefox profile that starts without questions and talks to no one: no updates, telemetry, safe
// browsing lists, remote settings, captive-portal or connectivity checks; no spelling, form history
// or autocompletion that could change what is typed.
QByteArray firefoxSettings() {
    QByteArray prefs;
    auto pref = [&](const char* name, const char* value) {
        prefs += QByteArray("user_pref(\"") + name + "\", " + value + ");\n";
    };
    for (const char* name : {"browser.shell.checkDefaultBrowser",
                             "browser.aboutwelcome.enabled",
                             "datareporting.policy.dataSubmissionEnabled",
                             "datareporting.healthreport.uploadEnabled",
                             "toolkit.telemetry.enabled",
                             "toolkit.telemetry.unified",
                             "app.update.enabled",
                             "app.update.auto",
                             "app.normandy.enabled",
                             "browser.safebrowsing.malware.enabled",
                             "browser.safebrowsing.phishing.enabled",
                             "browser.safebrowsing.downloads.enabled",
                             "browser.safebrowsing.update.enabled",
                             "extensions.update.enabled",
                             "extensions.getAddons.cache.enabled",
                             "extensions.blocklist.enabled",
                             "network.captive-portal-service.enabled",
                             "network.connectivity-service.enabled",
                             "network.prefetch-next",
                             "browser.newtabpage.enabled",
                             "browser.search.update",
                             "browser.tabs.warnOnClose",
                             "browser.sessionstore.resume_from_crash",
                             "browser.translations.enable",
                             "browser.uitour.enabled",
                             "signon.rememberSignons",
                             "browser.formfill.enable"})
        pref(name, "false");
    pref("network.dns.disablePrefetch", "true");
    pref("layout.spellcheckDefault", "0");
    pref("browser.startup.homepage_override.mstone", "\"ignore\"");
    pref("startup.homepage_welcome_url", "\"\"");
    pref("services.settings.server", "\"http://127.0.0.1:9/\"");
    pref("media.gmp-manager.url", "\"http://127.0.0.1:9/\"");
    return prefs;
}

QByteArray formPage() {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Plinkerpad form</title></head>\n"
           "<body><form><input id=\"first\" spellcheck=\"false\" autocomplete=\"off\">\n"
           "<input id=\"second\" spellcheck=\"false\" autocomplete=\"off\"><br>\n"
           "<textarea id=\"text\" rows=\"20\" cols=\"80\" spellcheck=\"false\" autofocus></textarea>\n"
           "</form></body></html>\n";
}

} // namespace

QString appName(AppKind kind) {
    switch (kind) {
    case AppKind::XTerm:
        return QStringLiteral("xterm");
    case AppKind::Mousepad:
        return QStringLiteral("mousepad");
    case AppKind::Firefox:
        return QStringLiteral("firefox");
    case AppKind::WriterX11:
        return QStringLiteral("writer-x11");
    case AppKind::WriterGtk3:
        return QStringLiteral("writer-gtk3");
    }
    return {};
}

bool appInstalled(AppKind kind) {
    const QString p = program(kind);
    if (p.startsWith(u'/')) return QFileInfo(p).isExecutable();
    return !QStandardPaths::findExecutable(p).isEmpty();
}

std::vector<AppText> appTexts() {
    return {
        {QStringLiteral("punctuation"), QStringLiteral("Marks: .,;:!?'\"()[]{}<>/\\|@#$%^&*_+=~`-")},
        {QStringLiteral("accents"), QStringLiteral("Accents: äöü ÄÖÜ ß é è ñ ç € café")},
        {QStringLiteral("cjk"), QStringLiteral("CJK: 日本語 中文 x 日本語 y")},
        {QStringLiteral("emoji"), QStringLiteral("x 日本語😀 y 🎉 z")},
        {QStringLiteral("doubled"),
         QStringLiteral("book letter coffee committee bookkeeper aa bb 1100 -- ((")},
        {QStringLiteral("lines"), QStringLiteral("first line\nsecond line\n\nfourth line")},
    };
}

QString appMixText() {
    static const QString text = [] {
        const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
        const QString punctuation = QStringLiteral(".,;:!?'\"()[]{}<>/\\|@#$%^&*_+=~`-");
        const QStringList words = {
            QStringLiteral("book"),   QStringLiteral("letter"), QStringLiteral("coffee"),
            QStringLiteral("äöü"),    QStringLiteral("Straße"), QStringLiteral("café"),
            QStringLiteral("日本語"), QStringLiteral("😀"),      QStringLiteral("🎉"),
            QStringLiteral("€5"),     QStringLiteral("1100")};
        std::uint32_t seed = 20240611;
        auto next = [&](std::uint32_t n) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 8) % n;
        };
        QString out;
        int lineLength = 0;
        while (out.size() < 1990) {
            QString piece;
            const std::uint32_t pick = next(100);
            if (pick < 30)
                piece = words[static_cast<qsizetype>(next(static_cast<std::uint32_t>(words.size())))];
            else if (pick < 85)
                for (std::uint32_t i = 0, n = 2 + next(6); i < n; ++i)
                    piece +=
                        letters[static_cast<qsizetype>(next(static_cast<std::uint32_t>(letters.size())))];
            else
                piece =
                    punctuation[static_cast<qsizetype>(next(static_cast<std::uint32_t>(punctuation.size())))];
            if (lineLength + piece.size() > 60) {
                out += u'\n';
                lineLength = 0;
            } else if (lineLength > 0) {
                out += u' ';
                ++lineLength;
            }
            out += piece;
            lineLength += static_cast<int>(piece.size());
        }
        return out;
    }();
    return text;
}

QString scriptMixText() {
    static const QString text = [] {
        const QStringList words = {
            QStringLiteral("привет"), QStringLiteral("мир"),      QStringLiteral("Жук"),
            QStringLiteral("щука"),   QStringLiteral("Москва"),   QStringLiteral("λόγος"),
            QStringLiteral("αλφα"),   QStringLiteral("Ωμέγα"),    QStringLiteral("ψυχή"),
            QStringLiteral("中文"),   QStringLiteral("漢字"),     QStringLiteral("北京"),
            QStringLiteral("東京"),   QStringLiteral("ひらがな"), QStringLiteral("カタカナ"),
            QStringLiteral("日本語"), QStringLiteral("한국어"),   QStringLiteral("서울"),
            QStringLiteral("café"),   QStringLiteral("Straße"),   QStringLiteral("naïve"),
            QStringLiteral("ñandú"),  QStringLiteral("€12"),      QStringLiteral("😀"),
            QStringLiteral("🎉"),      QStringLiteral("👍"),        QStringLiteral("and"),
            QStringLiteral("box")};
        std::uint32_t seed = 20250129;
        std::u32string out;
        while (out.size() < 300) {
            seed = seed * 1103515245u + 12345u;
            if (!out.empty()) out += U' ';
            out += words[static_cast<qsizetype>((seed >> 8) % static_cast<std::uint32_t>(words.size()))]
                       .toStdU32String();
        }
        out.resize(300);
        return QString::fromStdU32String(out);
    }();
    return text;
}

QString cjkText() {
    static const QString text = [] {
        std::uint32_t seed = 352;
        auto next = [&](std::uint32_t n) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 8) % n;
        };
        // 352 ideographs spread over the block; a few are common, most are rare.
        std::vector<char32_t> ideographs;
        for (char32_t c = 0x4E00; ideographs.size() < 352; c += 1 + next(40))
            ideographs.push_back(c);
        std::vector<bool> used(ideographs.size(), false);
        std::u32string out;
        std::size_t distinct = 0;
        while (out.size() < 2000) {
            const std::uint32_t pick = next(100);
            if (pick < 8) {
                out += out.size() % 61 < 3 ? U'\n' : U' ';
                continue;
            }
            // Each ideograph once first, in a random order of the rest, so that all 352 come in.
            std::size_t i = 0;
            if (distinct < ideographs.size() &&
                (next(4) == 0 || 2000 - out.size() <= ideographs.size() - distinct)) {
                do
                    i = next(static_cast<std::uint32_t>(ideographs.size()));
                while (used[i]);
            } else {
                // Common ones: the square of a uniform number favours the low indices.
                const std::uint32_t u = next(1000);
                i = static_cast<std::size_t>(u * u / 1000 * distinct / 1000);
                std::size_t seen = 0, k = 0;
                for (; k < ideographs.size(); ++k)
                    if (used[k] && seen++ == i) break;
                if (k == ideographs.size()) continue;
                i = k;
            }
            if (!used[i]) {
                used[i] = true;
                ++distinct;
            }
            out += ideographs[i];
        }
        return QString::fromStdU32String(out);
    }();
    return text;
}

QString assignOf(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'{')
            out += QStringLiteral("{{}");
        else if (c == u'}')
            out += QStringLiteral("{}}");
        else if (c == u'\n')
            out += QStringLiteral("\r\n");
        else
            out += c;
    }
    return out;
}

App::App(VirtualDesktop& desktop, AppKind kind)
    : m_desktop(desktop), m_kind(kind), m_probe(std::make_unique<X11Probe>(desktop.display().toStdString())) {
    m_home = desktop.workDir() + QStringLiteral("/app-") + appName(kind);
    QDir().mkpath(m_home);
    start();
}

App::~App() {
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(5000)) {
            m_process->kill();
            m_process->waitForFinished(3000);
        }
    }
}

void App::start() {
    QProcessEnvironment env = m_desktop.environment();
    env.insert(QStringLiteral("HOME"), m_home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    env.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));

    QStringList arguments;
    switch (m_kind) {
    case AppKind::XTerm:
        m_outputFile = m_home + QStringLiteral("/typed.txt");
        writeFile(m_outputFile, {});
        // No echo, no line editing, no flow control: every byte goes to the file as it comes.
        arguments = {QStringLiteral("-u8"),
                     QStringLiteral("-geometry"),
                     QStringLiteral("100x30+40+40"),
                     QStringLiteral("-e"),
                     QStringLiteral("sh"),
                     QStringLiteral("-c"),
                     QStringLiteral("stty -icanon -echo -ixon -isig; exec cat >> '%1'").arg(m_outputFile)};
        break;
    case AppKind::Mousepad:
        arguments = {QStringLiteral("--disable-server"), m_home + QStringLiteral("/text.txt")};
        break;
    case AppKind::Firefox:
        writeFile(m_home + QStringLiteral("/profile/user.js"), firefoxSettings());
        writeFile(m_home + QStringLiteral("/form.html"), formPage());
        env.insert(QStringLiteral("MOZ_CRASHREPORTER_DISABLE"), QStringLiteral("1"));
        env.insert(QStringLiteral("MOZ_ENABLE_WAYLAND"), QStringLiteral("0"));
        arguments = {QStringLiteral("--no-remote"), QStringLiteral("--new-instance"),
                     QStringLiteral("--profile"), m_home + QStringLiteral("/profile"),
                     QStringLiteral("file://") + m_home + QStringLiteral("/form.html")};
        break;
    case AppKind::WriterX11:
    case AppKind::WriterGtk3:
        writeFile(m_home + QStringLiteral("/lo/user/registrymodifications.xcu"), writerSettings());
        env.insert(QStringLiteral("SAL_USE_VCLPLUGIN"),
                   m_kind == AppKind::WriterX11 ? QStringLiteral("gen") : QStringLiteral("gtk3"));
        arguments = {QStringLiteral("-env:UserInstallation=file://") + m_home + QStringLiteral("/lo"),
                     QStringLiteral("--writer"), QStringLiteral("--norestore"), QStringLiteral("--nologo")};
        break;
    }

    const QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    for (int attempt = 0; attempt < 3 && !m_window; ++attempt) {
        m_process = std::make_unique<QProcess>();
        m_process->setProcessEnvironment(env);
        m_process->setStandardOutputFile(QProcess::nullDevice());
        m_process->setStandardErrorFile(m_home + QStringLiteral("/errors.log"), QIODevice::Append);
        m_process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_process->start(program(m_kind), arguments);
        if (!m_process->waitForStarted(10000)) return;
        // LibreOffice ends with 81 after it made a fresh profile, asking to be started again.
        VirtualDesktop::waitUntil(
            [&] { return m_process->state() == QProcess::NotRunning || (m_window = findWindow()) != 0; },
            60000);
        if (started.elapsed() > 60000) break;
    }
    if (m_window && activate()) {
        // A document window takes the keys once the application has settled after its start: a probe
        // key is typed until it arrives, then taken away again.
        VirtualDesktop::waitUntil(
            [&] {
                m_desktop.xdotool({QStringLiteral("type"), QStringLiteral("x")});
                bool ok = false;
                return readBack(&ok, 2000).contains(u'x') && ok;
            },
            60000);
        clear();
    }
}

std::uint64_t App::findWindow() {
    for (std::uint64_t w : m_probe->windowsOfClass(windowClass(m_kind))) {
        if (!m_probe->isManaged(w)) continue;
        const std::vector<int> g = m_probe->geometry(w);
        if (g.size() == 4 && g[2] > 200 && g[3] > 100) return w;
    }
    return 0;
}

bool App::activate() {
    if (!m_window) return false;
    m_desktop.xdotool({QStringLiteral("windowactivate"), QString::number(m_window)});
    return VirtualDesktop::waitUntil(
        [&] {
            return m_desktop.xdotool({QStringLiteral("getactivewindow")}).output.trimmed().toULongLong() ==
                   m_window;
        },
        5000);
}

bool App::clear() {
    if (m_kind == AppKind::XTerm) {
        m_outputOffset = QFileInfo(m_outputFile).size();
        return true;
    }
    m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+a"),
                       QStringLiteral("Delete")});
    bool ok = false;
    const bool empty = VirtualDesktop::waitUntil([&] { return readBack(&ok, 1500).isEmpty() && ok; }, 8000);
    return empty;
}

QString App::readBack(bool* ok, int copyTimeoutMs) {
    if (ok) *ok = false;
    if (m_kind == AppKind::XTerm) {
        // The terminal writes as it gets the keys: what arrived is there once the file stops growing.
        qint64 size = -1;
        QElapsedTimer still;
        still.start();
        VirtualDesktop::waitUntil(
            [&] {
                const qint64 now = QFileInfo(m_outputFile).size();
                if (now != size) {
                    size = now;
                    still.restart();
                }
                return still.elapsed() > 500;
            },
            20000);
        QFile file(m_outputFile);
        if (!file.open(QIODevice::ReadOnly)) return {};
        file.seek(m_outputOffset);
        if (ok) *ok = true;
        return QString::fromUtf8(file.readAll());
    }
    // A marker owns the clipboard first, so that the copy is seen to have happened.
    QProcess* marker = m_desktop.xclipOffer(QStringLiteral("UTF8_STRING"), "readback marker");
    if (!marker) return {};
    const std::uint64_t markerOwner = m_probe->selectionOwner("CLIPBOARD");
    m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+a"),
                       QStringLiteral("ctrl+c")});
    const bool copied = VirtualDesktop::waitUntil(
        [&] {
            const std::uint64_t owner = m_probe->selectionOwner("CLIPBOARD");
            return owner != 0 && owner != markerOwner;
        },
        copyTimeoutMs);
    m_desktop.stopProgram(marker);
    if (!copied) {
        // An empty field copies nothing.
        if (ok) *ok = true;
        return {};
    }
    const VirtualDesktop::Result result =
        m_desktop.xclip({QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                         QStringLiteral("-t"), QStringLiteral("UTF8_STRING")});
    if (!result.finished || result.exitCode != 0) return {};
    if (ok) *ok = true;
    QString text = QString::fromUtf8(result.output);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace e2e
