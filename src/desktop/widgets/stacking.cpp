#include "stacking.h"

#include "desktop/units.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace desktop {

namespace {

constexpr const char* kWorkArea = "plinkerpadWorkArea";
constexpr const char* kOwnPlace = "plinkerpadOwnPlace";
constexpr const char* kScrollName = "windowScroll";

bool framed(const QWidget& window) {
    return window.frameGeometry().size() != window.size();
}

/// Fits its window once more as soon as the window manager has framed it: the frame's title bar and
/// borders were not known when it was placed. Then it goes.
class FitWhenFramed : public QObject {
public:
    explicit FitWhenFramed(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Paint ||
            type == QEvent::WindowActivate) {
            auto* window = static_cast<QWidget*>(watched);
            if (framed(*window)) {
                window->removeEventFilter(this);
                fitOnWorkArea(*window);
                deleteLater();
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

/// Puts the window's controls (and its layout, if it has one) into a scroll area that fills the
/// window, at the size they had, so that the window can be smaller than they need. Once per window.
void scrollContents(QWidget& window) {
    if (window.findChild<QScrollArea*>(QLatin1String(kScrollName), Qt::FindDirectChildrenOnly)) return;
    const QSize full = window.size().expandedTo(window.minimumSize());
    const QPointer<QWidget> focus = window.focusWidget();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("windowContent"));
    // A layout takes the widgets it manages along to its new widget.
    if (QLayout* layout = window.layout()) content->setLayout(layout);
    const QObjectList children = window.children();
    for (QObject* child : children) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow()) continue;
        const bool shown = widget->isVisibleTo(&window);
        const QRect place = widget->geometry();
        widget->setParent(content);
        widget->setGeometry(place);
        widget->setVisible(shown);
    }
    content->setFixedSize(full);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QLatin1String(kScrollName));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(&window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    if (focus) focus->setFocus();
}

} // namespace

QWidget* windowInUse() {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) return modal;
    // A window that has just hidden itself (the Image Memory before it shows a picture) is not.
    QWidget* active = QApplication::activeWindow();
    return active && active->isVisible() ? active : nullptr;
}

QRect screenRect(const QWidget& window) {
    return Units::toScreen(QRect(window.pos(), window.size()));
}

QRect fitInto(const QRect& frame, const QRect& area) {
    if (area.isEmpty()) return frame;
    const QSize size = frame.size().boundedTo(area.size());
    const int x = std::clamp(frame.x(), area.x(), area.x() + area.width() - size.width());
    const int y = std::clamp(frame.y(), area.y(), area.y() + area.height() - size.height());
    return QRect(QPoint(x, y), size);
}

void keepOwnPlace(QWidget& window) {
    window.setProperty(kOwnPlace, true);
}

void fitOnWorkArea(QWidget& window) {
    if (window.property(kOwnPlace).toBool()) return;
    const QRect area = window.property(kWorkArea).toRect();
    if (area.isEmpty()) return;
    if (window.isMaximized() || window.isMinimized() || window.isFullScreen()) return;
    const QRect frame = window.frameGeometry();
    const QSize extent = frame.size() - window.size();
    QRect fitted = fitInto(frame, area);
    QSize client = fitted.size() - extent;
    const QSize least = window.minimumSize();
    if (least.width() > client.width() || least.height() > client.height()) {
        scrollContents(window);
        // The scroll bar that shows takes room beside the controls: the window is that much larger
        // where the work area has it, so that only one way scrolls.
        const auto* scroll =
            window.findChild<QScrollArea*>(QLatin1String(kScrollName), Qt::FindDirectChildrenOnly);
        QSize wanted = scroll->widget()->size();
        const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
        if (wanted.height() > client.height()) wanted.rwidth() += bar;
        if (wanted.width() > client.width()) wanted.rheight() += bar;
        client = wanted.boundedTo(area.size() - extent);
        fitted = fitInto(QRect(frame.topLeft(), client + extent), area);
        window.setMinimumSize(window.minimumSize().boundedTo(client));
        window.setMaximumSize(window.maximumSize().expandedTo(client));
    }
    if (client != window.size()) window.resize(client);
    if (window.frameGeometry().topLeft() != fitted.topLeft()) window.move(fitted.topLeft());
}

void placeWindow(QWidget& window, const QRect& logicalPixels, const QRect& workArea) {
    window.setProperty(kWorkArea, workArea);
    // For a top-level window, move() places the frame and resize() sizes the client area.
    window.move(logicalPixels.topLeft());
    window.resize(logicalPixels.size());
    fitOnWorkArea(window);
    window.show();
    if (!framed(window) && !window.property(kOwnPlace).toBool()) {
        for (QObject* child : window.children())
            if (auto* keeper = dynamic_cast<FitWhenFramed*>(child)) delete keeper;
        new FitWhenFramed(window);
    }
}

} // namespace desktop
