#pragma once
// Captures what the program logs in its categories (plinkerpad.*) while it lives, with every debug
// line switched on as QT_LOGGING_RULES="plinkerpad.*.debug=true" does; other messages go on to the
// handler that was there before.

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace testing {

class LogCapture {
public:
    LogCapture() {
        s_current = this;
        QLoggingCategory::setFilterRules(QStringLiteral("plinkerpad.*.debug=true"));
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
        s_current = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// The lines logged in `category` ("plinkerpad.runner") so far, in order.
    QStringList lines(const char* category) const {
        QStringList found;
        const QString prefix = QString::fromLatin1(category) + QStringLiteral(": ");
        for (const QString& line : m_lines)
            if (line.startsWith(prefix)) found << line.mid(prefix.size());
        return found;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        LogCapture* capture = s_current;
        if (capture && context.category && QByteArray(context.category).startsWith("plinkerpad.")) {
            capture->m_lines << QString::fromLatin1(context.category) + QStringLiteral(": ") + message;
            return;
        }
        if (capture && capture->m_previous) capture->m_previous(type, context, message);
    }

    inline static LogCapture* s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    QStringList m_lines;
};

} // namespace testing
