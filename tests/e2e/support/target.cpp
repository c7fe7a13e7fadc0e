#include "target.h"

#include "x11probe.h"

#include <QUuid>

namespace e2e {

namespace {

QString unescaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\\') || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const QChar n = text[++i];
        if (n == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else if (n == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (n == QLatin1Char('r'))
            out += QLatin1Char('\r');
        else if (n == QLatin1Char('x') && i + 2 < text.size()) {
            out += QChar(text.mid(i + 1, 2).toUShort(nullptr, 16));
            i += 2;
        } else
            out += n;
    }
    return out;
}

} // namespace

TargetLog::TargetLog(const QString& path) : m_file(path) {}

void TargetLog::update() {
    if (!m_file.isOpen() && !m_file.open(QIODevice::ReadOnly)) return;
    m_pending += m_file.readAll();
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = m_pending.indexOf('\n', start);
        if (end < 0) break;
        parse(QString::fromUtf8(m_pending.mid(start, end - start)));
        start = end + 1;
    }
    m_pending.remove(0, start);
}

void TargetLog::parse(const QString& line) {
    const QStringList f = line.split(QLatin1Char('\t'));
    if (f.size() < 2) return;
    const qint64 ms = f[0].toLongLong();
    const QString& kind = f[1];
    if (kind == QLatin1String("ready") && f.size() >= 3) {
        m_windowId = f[2].toULongLong();
    } else if (kind == QLatin1String("size") && f.size() >= 4) {
        m_size = QSize(f[2].toInt(), f[3].toInt());
    } else if (kind == QLatin1String("active") && f.size() >= 3) {
        m_active = f[2] == QLatin1String("1");
    } else if ((kind == QLatin1String("press") || kind == QLatin1String("release")) && f.size() >= 8) {
        m_keys.push_back({ms, kind == QLatin1String("press"), f[2].toInt(), f[3].toUInt(), f[4].toInt(), f[5],
                          f[6] == QLatin1String("1"), unescaped(f[7])});
    } else if (kind == QLatin1String("change") && f.size() >= 5) {
        const qsizetype position = std::min<qsizetype>(f[2].toInt(), m_text.size());
        const qsizetype removed = std::min<qsizetype>(f[3].toInt(), m_text.size() - position);
        m_text.remove(position, removed);
        m_text.insert(position, unescaped(f[4]));
        m_lastChangeMs = ms;
    } else if (kind == QLatin1String("mouse") && f.size() >= 7) {
        m_mouse.push_back(
            {ms, f[2].toInt(), QPoint(f[3].toInt(), f[4].toInt()), QPoint(f[5].toInt(), f[6].toInt())});
    } else if (kind == QLatin1String("text") && f.size() >= 3) {
        m_text = unescaped(f[2]);
        m_lastChangeMs = ms;
    } else if (kind == QLatin1String("html") && f.size() >= 3) {
        m_html = unescaped(f[2]);
    }
}

QString Target::newLogPath(VirtualDesktop& desktop) {
    return desktop.workDir() + QStringLiteral("/target-") + QUuid::createUuid().toString(QUuid::Id128) +
           QStringLiteral(".log");
}

Target::Target(VirtualDesktop& desktop, const QString& title, bool rich, const QString& geometry,
               Logging logging)
    : m_desktop(desktop), m_logPath(newLogPath(desktop)), m_log(m_logPath) {
    QFile(m_logPath).open(QIODevice::WriteOnly); // there before the reader looks
    QStringList arguments{QStringLiteral("--title"), title,    QStringLiteral("--geometry"), geometry,
                          QStringLiteral("--log"),   m_logPath};
    if (rich) arguments << QStringLiteral("--rich");
    if (logging == Logging::Light) arguments << QStringLiteral("--light");
    if (logging == Logging::SyncedEvents) arguments << QStringLiteral("--sync");
    m_process =
        m_desktop.startProgram(VirtualDesktop::binDir() + QStringLiteral("/plinkerpad-target"), arguments);
    // Ready when the window manager has taken the window in.
    VirtualDesktop::waitUntil(
        [&] {
            return (log().windowId() != 0 && m_desktop.probe().isManaged(log().windowId())) ||
                   m_process->state() == QProcess::NotRunning;
        },
        VirtualDesktop::kStartWaitMs);
}

Target::~Target() {
    m_desktop.stopProgram(m_process);
}

bool Target::waitForText(const QString& expected, int timeoutMs) {
    return VirtualDesktop::waitUntil([&] { return text() == expected; }, timeoutMs);
}

bool Target::waitActive(int timeoutMs) {
    return VirtualDesktop::waitUntil([&] { return log().active(); }, timeoutMs);
}

bool Target::waitInFront(int timeoutMs) {
    return VirtualDesktop::waitUntil(
        [&] { return log().active() && windowId() != 0 && activeWindow(m_desktop) == windowId(); },
        timeoutMs);
}

} // namespace e2e
