#include "stacking.h"

#include "desktop/units.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace desktop {

namespace {

constexpr const char* kWorkArea = "plinkerpadWorkArea";
constexpr const char* kOwnPlace = "plinkerpadOwnPlace";
constexpr const char* kScrollName = "windowScroll";

/// The window manager's frame around a window (title bar and borders), as the toolkit has it now;
/// none before the window is framed.
QMargins frameMargins(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

bool framed(const QWidget& window) {
    const QMargins m = frameMargins(window);
    return m.left() >= 0 && m.top() >= 0 && m.right() >= 0 && m.bottom() >= 0 && !m.isNull();
}

/// The largest frame among the program's shown, framed windows: what a window that is not framed
/// yet will get.
QMargins knownFrameMargins() {
    QMargins most;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget* w : windows) {
        if (!w->isVisible() || !framed(*w)) continue;
        const QMargins m = frameMargins(*w);
        most = QMargins(std::max(most.left(), m.left()), std::max(most.top(), m.top()),
                        std::max(most.right(), m.right()), std::max(most.bottom(), m.bottom()));
    }
    return most;
}

/// Keeps its window inside the work area for a moment after it was placed: the window manager frames
/// it a little later, and the toolkit learns of the frame and of where it stands later still (or,
/// where nothing moves the window, only when asked). So it looks at each move and resize and every
/// tenth of a second; and since a window manager may pass over a move or resize that comes while it
/// frames the window, while the toolkit believes it done, the geometry is asked for again once the
/// frame has come and once more before the keeper goes.
class FitWhileFraming : public QObject {
public:
    explicit FitWhileFraming(QWidget& window)
        : QObject(&window), m_window(window), m_framing(!framed(window)) {
        window.installEventFilter(this);
        m_tick.setInterval(100);
        connect(&m_tick, &QTimer::timeout, this, [this] { look(false); });
        m_tick.start();
        QTimer::singleShot(kSettleMs, this, [this] {
            look(true);
            m_window.removeEventFilter(this);
            deleteLater();
        });
    }

    /// How long after its placing the window is kept inside the work area.
    static constexpr int kSettleMs = 2000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched == &m_window && (type == QEvent::Move || type == QEvent::Resize)) look(false);
        return QObject::eventFilter(watched, event);
    }

private:
    void look(bool last) {
        if (!m_window.isVisible() || !framed(m_window)) return;
        const bool first = !m_framed;
        m_framed = true;
        fitOnWorkArea(m_window);
        // Only a window that was framed while it was kept: a framed one that the user resizes
        // follows the window manager as it is.
        if (m_framing && (first || last)) askAgain();
    }

    void askAgain() {
        if (m_window.isMaximized() || m_window.isMinimized()) return;
        // The toolkit sends nothing for the geometry it believes the window has: a pixel less
        // first, then the geometry itself.
        const QRect client = m_window.geometry();
        m_window.setGeometry(client.adjusted(0, 0, 0, -1));
        m_window.setGeometry(client);
    }

    QWidget& m_window;
    const bool m_framing; // the window manager had not framed the window when it was placed
    QTimer m_tick;
    bool m_framed = false;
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
    // A window the window manager has not framed yet will have a frame as the program's framed
    // windows have it, and is fitted with it from the start: so it is mapped at the size it keeps.
    const QMargins margins = framed(window) ? frameMargins(window) : knownFrameMargins();
    const QSize extent(margins.left() + margins.right(), margins.top() + margins.bottom());
    const QRect client = window.geometry();
    const QRect frame = client.marginsAdded(margins);
    QRect fitted = fitInto(frame, area);
    QSize size = fitted.size() - extent;
    const QSize least = window.minimumSize();
    if (least.width() > size.width() || least.height() > size.height()) {
        scrollContents(window);
        // The scroll bar that shows takes room beside the controls: the window is that much larger
        // where the work area has it, so that only one way scrolls.
        const auto* scroll =
            window.findChild<QScrollArea*>(QLatin1String(kScrollName), Qt::FindDirectChildrenOnly);
        QSize wanted = scroll->widget()->size();
        const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
        if (wanted.height() > size.height()) wanted.rwidth() += bar;
        if (wanted.width() > size.width()) wanted.rheight() += bar;
        size = wanted.boundedTo(area.size() - extent);
        fitted = fitInto(QRect(frame.topLeft(), size + extent), area);
        window.setMinimumSize(window.minimumSize().boundedTo(size));
        window.setMaximumSize(window.maximumSize().expandedTo(size));
    }
    // The client's own place inside the fitted frame: what the window manager keeps where it frames
    // a window that was not framed yet, and what it takes for a framed one.
    const QRect wanted(fitted.topLeft() + QPoint(margins.left(), margins.top()), size);
    if (wanted != client) window.setGeometry(wanted);
}

void placeWindow(QWidget& window, const QRect& logicalPixels, const QRect& workArea) {
    window.setProperty(kWorkArea, workArea);
    // For a top-level window, move() places the frame and resize() sizes the client area.
    window.move(logicalPixels.topLeft());
    window.resize(logicalPixels.size());
    fitOnWorkArea(window);
    window.show();
    if (window.property(kOwnPlace).toBool()) return;
    // One keeper at a time: a window that places itself at each resize keeps the one it has.
    for (QObject* child : window.children())
        if (dynamic_cast<FitWhileFraming*>(child)) return;
    new FitWhileFraming(window);
}

} // namespace desktop
