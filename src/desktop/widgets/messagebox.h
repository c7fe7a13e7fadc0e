#pragma once
// The one way the program shows a message box. Tests answer boxes in advance with setNextAnswer and
// read what was shown; a scripted box never opens a window. A box stands above the window that
// asks (transient for it and kept above the others, as the program's windows are), and shows its
// texts as plain text.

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
        bool scripted = false;          // answered in advance, no window was opened
        const QWidget* owner = nullptr; // the window it stood above (for a scripted one: would have)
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

/// The handle by which a widget names its window as the owner of a message box: its top-level
/// window's, 0 while that window is not shown (the box then goes above the window in use).
WindowId ownerOf(const QWidget& widget);

/// The window a message box of `owner` stands above: that window while it is shown; else the
/// window in use (windowInUse); null when there is none.
QWidget* messageOwner(WindowId owner);

/// The real desktop's message boxes: MessageBox above the window that asks.
class QtMessageBoxes : public MessageBoxes {
public:
    using MessageBoxes::messageBox;
    MessageResult messageBox(const QString& text, const QString& title, MessageIcon icon,
                             MessageButtons buttons, WindowId owner) override;
};

} // namespace desktop
