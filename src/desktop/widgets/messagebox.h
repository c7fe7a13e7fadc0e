#pragma once
// The one way the program shows a message box. Tests answer boxes in advance with setNextAnswer and
// read what was shown; a scripted box never opens a window.

#include "desktop/messageboxes.h"

#include <vector>

class QWidget;

namespace desktop {

class MessageBox {
public:
    struct Shown {
        QString text;
        QString title;
        MessageIcon icon = MessageIcon::None;
        MessageButtons buttons = MessageButtons::Ok;
        MessageResult answer = MessageResult::Ok;
        bool scripted = false; // answered in advance, no window was opened
    };

    /// Shows a modal box and returns the button pressed; closing it counts as Cancel (No for a box
    /// with Yes and No only, OK for a box with OK only). The next scripted answer, when there is one,
    /// is returned at once instead. On a display without a user (QT_QPA_PLATFORM=offscreen) a box
    /// without a scripted answer returns its first button and warns, so that a test never hangs.
    static MessageResult show(const QString& text, const QString& title, MessageIcon icon,
                              MessageButtons buttons, QWidget* parent = nullptr);

    /// Queues the answer of a coming box (answers are used in the order queued).
    static void setNextAnswer(MessageResult answer);
    /// Answers still queued.
    static int pendingAnswers();
    /// Every box asked for since the last clear, scripted or not.
    static std::vector<Shown> shown();
    /// Forgets the boxes shown and the answers still queued.
    static void clear();
};

/// The real desktop's message boxes: MessageBox over the program's active window.
class QtMessageBoxes : public MessageBoxes {
public:
    MessageResult messageBox(const QString& text, const QString& title, MessageIcon icon,
                             MessageButtons buttons) override;
};

} // namespace desktop
