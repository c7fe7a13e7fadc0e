#include "messagebox.h"

#include "stacking.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include <deque>

namespace desktop {

namespace {

struct Script {
    std::deque<MessageResult> answers;
    std::vector<MessageBox::Shown> shown;
};

Script& script() {
    static Script instance;
    return instance;
}

QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::None:
        return QMessageBox::NoIcon;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qtButtons(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return QMessageBox::Ok;
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

MessageResult firstButton(MessageButtons buttons) {
    return (buttons == MessageButtons::Ok || buttons == MessageButtons::OkCancel) ? MessageResult::Ok
                                                                                  : MessageResult::Yes;
}

MessageResult closedResult(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageResult::Ok;
    case MessageButtons::YesNo:
        return MessageResult::No;
    default:
        return MessageResult::Cancel;
    }
}

} // namespace

MessageResult MessageBox::show(const QString& text, const QString& title, MessageIcon icon,
                               MessageButtons buttons, QWidget* parent) {
    Script& s = script();
    Shown record{text, title, icon, buttons, MessageResult::Ok, true, parent};
    if (!s.answers.empty()) {
        record.answer = s.answers.front();
        s.answers.pop_front();
        s.shown.push_back(record);
        return record.answer;
    }
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        record.answer = firstButton(buttons);
        record.scripted = false;
        s.shown.push_back(record);
        qWarning("A message box was not answered in advance: \"%s\"", qUtf8Printable(text));
        return record.answer;
    }

    QMessageBox box(qtIcon(icon), title, text, qtButtons(buttons), parent);
    // A text may hold what a user or another program wrote (a profile's name, a file's): it is
    // shown as it is, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    // Above its owner (which may be kept above the other windows) and above every other window:
    // the box must be answered before the program goes on.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
        record.answer = MessageResult::Ok;
        break;
    case QMessageBox::Cancel:
        record.answer = MessageResult::Cancel;
        break;
    case QMessageBox::Yes:
        record.answer = MessageResult::Yes;
        break;
    case QMessageBox::No:
        record.answer = MessageResult::No;
        break;
    default:
        record.answer = closedResult(buttons);
    }
    record.scripted = false;
    s.shown.push_back(record);
    return record.answer;
}

void MessageBox::setNextAnswer(MessageResult answer) {
    script().answers.push_back(answer);
}

int MessageBox::pendingAnswers() {
    return static_cast<int>(script().answers.size());
}

std::vector<MessageBox::Shown> MessageBox::shown() {
    return script().shown;
}

void MessageBox::clear() {
    script().answers.clear();
    script().shown.clear();
}

WindowId ownerOf(const QWidget& widget) {
    const QWidget* window = widget.window();
    if (!window->isVisible()) return 0;
    return static_cast<WindowId>(window->winId());
}

QWidget* messageOwner(WindowId owner) {
    if (owner != 0)
        if (QWidget* window = QWidget::find(static_cast<WId>(owner)); window && window->window()->isVisible())
            return window->window();
    return windowInUse();
}

MessageResult QtMessageBoxes::messageBox(const QString& text, const QString& title, MessageIcon icon,
                                         MessageButtons buttons, WindowId owner) {
    return MessageBox::show(text, title, icon, buttons, messageOwner(owner));
}

} // namespace desktop
