#include "targetwindow.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <unistd.h>

namespace {

QString escaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\')
            out += QStringLiteral("\\\\");
        else if (u == u'\t')
            out += QStringLiteral("\\t");
        else if (u == u'\n' || u == 0x2029)
            out += QStringLiteral("\\n");
        else if (u == u'\r')
            out += QStringLiteral("\\r");
        else if (u < 0x20 || u == 0x7F)
            out += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

QString modifierLetters(Qt::KeyboardModifiers modifiers) {
    QString letters;
    if (modifiers & Qt::ShiftModifier) letters += QLatin1Char('S');
    if (modifiers & Qt::ControlModifier) letters += QLatin1Char('C');
    if (modifiers & Qt::AltModifier) letters += QLatin1Char('A');
    if (modifiers & Qt::MetaModifier) letters += QLatin1Char('M');
    if (modifiers & Qt::KeypadModifier) letters += QLatin1Char('K');
    if (modifiers & Qt::GroupSwitchModifier) letters += QLatin1Char('G');
    return letters.isEmpty() ? QStringLiteral("-") : letters;
}

} // namespace

TargetWindow::TargetWindow(const QString& title, const QString& logPath, bool rich, bool light, bool sync)
    : m_log(logPath), m_rich(rich), m_light(light), m_sync(sync) {
    setWindowTitle(title);
    setObjectName(QStringLiteral("targetWindow"));
    if (!m_log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        qFatal("cannot open the log file %s", qPrintable(logPath));

    auto* layout = new QVBoxLayout(this);
    if (rich) {
        auto* edit = new QTextEdit(this);
        edit->setAcceptRichText(true);
        m_editor = edit;
        m_document = edit->document();
        edit->viewport()->installEventFilter(this);
    } else {
        auto* edit = new QPlainTextEdit(this);
        m_editor = edit;
        m_document = edit->document();
        edit->viewport()->installEventFilter(this);
    }
    m_editor->setObjectName(QStringLiteral("text"));
    m_editor->installEventFilter(this);
    layout->addWidget(m_editor);
    connect(m_document, &QTextDocument::contentsChange, this, &TargetWindow::onContentsChange);
    m_editor->setFocus();
}

void TargetWindow::logReady() {
    write(QStringLiteral("ready"), {QString::number(winId())});
}

void TargetWindow::write(const QString& kind, const QStringList& fields) {
    QString line = QString::number(QDateTime::currentMSecsSinceEpoch()) + QLatin1Char('\t') + kind;
    for (const QString& f : fields)
        line += QLatin1Char('\t') + f;
    line += QLatin1Char('\n');
    m_log.write(line.toUtf8());
    if (m_sync) ::fdatasync(m_log.handle());
}

bool TargetWindow::eventFilter(QObject* watched, QEvent* event) {
    if (m_light) return QWidget::eventFilter(watched, event);
    if (watched == m_editor && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        write(event->type() == QEvent::KeyPress ? QStringLiteral("press") : QStringLiteral("release"),
              {QString::number(key->key()), QString::number(key->nativeVirtualKey()),
               QString::number(key->nativeScanCode()), modifierLetters(key->modifiers()),
               key->isAutoRepeat() ? QStringLiteral("1") : QStringLiteral("0"), escaped(key->text())});
    } else if (event->type() == QEvent::MouseButtonPress && watched != m_editor) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint global = mouse->globalPosition().toPoint();
        const QPoint local = mouse->position().toPoint();
        write(QStringLiteral("mouse"),
              {QString::number(int(mouse->button())), QString::number(global.x()),
               QString::number(global.y()), QString::number(local.x()), QString::number(local.y())});
    }
    return QWidget::eventFilter(watched, event);
}

void TargetWindow::resizeEvent(QResizeEvent* event) {
    // The size the window manager gave: a click at a point of the screen lands in the window only once
    // it has it.
    if (!m_light) write(QStringLiteral("size"), {QString::number(width()), QString::number(height())});
    QWidget::resizeEvent(event);
}

bool TargetWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        write(QStringLiteral("active"), {QStringLiteral("1")});
    else if (event->type() == QEvent::WindowDeactivate)
        write(QStringLiteral("active"), {QStringLiteral("0")});
    return QWidget::event(event);
}

void TargetWindow::onContentsChange(int position, int removed, int added) {
    if (m_light) {
        // The whole text once the events waiting now have run.
        if (m_textPending) return;
        m_textPending = true;
        QTimer::singleShot(0, this, [this] {
            m_textPending = false;
            write(QStringLiteral("text"), {escaped(m_document->toPlainText())});
        });
        return;
    }
    QString text;
    if (added > 0) {
        QTextCursor cursor(m_document);
        const int last = m_document->characterCount() - 1;
        cursor.setPosition(std::min(position, last));
        cursor.setPosition(std::min(position + added, last), QTextCursor::KeepAnchor);
        text = cursor.selectedText();
    }
    write(QStringLiteral("change"), {QString::number(position), QString::number(removed), escaped(text)});
    if (m_rich) write(QStringLiteral("html"), {escaped(m_document->toHtml())});
}
