#include "windowplace.h"

#include "desktop/failures.h"
#include "desktop/units.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace dialogs {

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
            if (isFramed(*window)) {
                window->removeEventFilter(this);
                const QPoint at = m_place(window->frameGeometry().size());
                if (window->frameGeometry().topLeft() != at) window->move(at);
                // Where the place asked for does not fit on the screen, the nearest that does.
                desktop::fitOnWorkArea(*window);
                deleteLater();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<QPoint(const QSize&)> m_place;
};

void placeFrame(desktop::Stacking& stacking, QWidget& window, const QRect& place,
                std::function<QPoint(const QSize&)> framePlace) {
    if (!desktop::containFailure(lcDesktop(), "make a window topmost", [&] {
            stacking.setTopmost(window, desktop::Units::toScreen(place), true);
        })) {
        window.move(place.topLeft());
        window.resize(place.size());
        window.show();
    }
    if (!isFramed(window)) keepFrameAt(window, std::move(framePlace));
}

} // namespace

bool isFramed(const QWidget& window) {
    return window.frameGeometry().size() != window.size();
}

void keepFrameAt(QWidget& window, std::function<QPoint(const QSize& frameSize)> place) {
    for (QObject* child : window.children())
        if (auto* keeper = dynamic_cast<FrameKeeper*>(child)) delete keeper;
    new FrameKeeper(window, std::move(place));
}

void placeTopmost(desktop::Stacking& stacking, QWidget& window, const QRect& place) {
    const QPoint at = place.topLeft();
    placeFrame(stacking, window, place, [at](const QSize&) { return at; });
}

void placeTopmostBy(desktop::Stacking& stacking, QWidget& window, const QSize& clientSize,
                    const std::function<QPoint(const QSize& frameSize)>& framePlace) {
    // The frame's margins, known once the window manager has framed the window, around the new client.
    const QSize frame = clientSize + (window.frameGeometry().size() - window.size());
    placeFrame(stacking, window, QRect(framePlace(frame), clientSize), framePlace);
}

void placeTopmostCentred(desktop::Stacking& stacking, desktop::Screen& screen, QWidget& window,
                         const QSize& clientSize) {
    placeTopmostBy(stacking, window, clientSize, [&screen](const QSize& frameSize) {
        return desktop::Units(screen).centredOnScreen(frameSize).topLeft();
    });
}

} // namespace dialogs
