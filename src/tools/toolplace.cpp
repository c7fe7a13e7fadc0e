#include "toolplace.h"

#include "desktop/units.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

namespace tools {

namespace {

/// Moves its window once, as soon as the window's frame is known, so that the frame stands where it
/// was meant to; then it goes.
class FrameKeeper : public QObject {
public:
    FrameKeeper(QWidget& window, std::function<QPoint(const QSize&)> place)
        : QObject(&window), m_place(std::move(place)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Paint ||
            type == QEvent::WindowActivate) {
            auto* window = static_cast<QWidget*>(watched);
            if (window->frameGeometry().size() != window->size()) {
                window->removeEventFilter(this);
                const QPoint at = m_place(window->frameGeometry().size());
                if (window->frameGeometry().topLeft() != at) window->move(at);
                deleteLater();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<QPoint(const QSize&)> m_place;
};

} // namespace

QRect centredPlace(desktop::Desktop& desktop, const QWidget& window, const QSize& clientSize) {
    // Before the first showing the frame is not known yet; it is then taken as the client alone.
    const QSize frame = window.isVisible() ? window.frameGeometry().size() : clientSize;
    const QRect centred = desktop::Units(desktop).centredOnScreen(frame);
    return QRect(centred.topLeft(), clientSize);
}

void makePlainLabel(QLabel& label) {
    label.setTextFormat(Qt::PlainText);
    label.setWordWrap(false);
}

void keepFrameAt(QWidget& window, std::function<QPoint(const QSize& frameSize)> place) {
    for (QObject* child : window.children())
        if (auto* keeper = dynamic_cast<FrameKeeper*>(child)) delete keeper;
    new FrameKeeper(window, std::move(place));
}

void makeToolTextLabel(QLabel& label) {
    makePlainLabel(label);
    label.setFrameStyle(QFrame::Box | QFrame::Plain);
    label.setAutoFillBackground(true);
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    label.setPalette(palette);
    label.setFixedWidth(420);
    label.setFixedHeight(label.fontMetrics().height() + 6);
    label.setAccessibleName(QStringLiteral("Text"));
}

void focusTo(QWidget* widget) {
    if (widget && widget->isEnabled()) widget->setFocus();
}

} // namespace tools
