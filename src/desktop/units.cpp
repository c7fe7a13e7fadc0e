#include "units.h"

#include "failures.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

constexpr double kTwipsPer96DpiPixel = 15.0;
constexpr Size kFallbackScreen{1024 * 15, 768 * 15};

int nearest(double value) {
    return static_cast<int>(std::lround(value));
}

} // namespace

double Units::devicePixelRatio() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double ratio = screen ? screen->devicePixelRatio() : 1.0;
    return ratio > 0 && std::isfinite(ratio) ? ratio : 1.0;
}

double Units::twipsPerScreenPixel() const {
    const double twips = valueOrSkip(lcDesktop(), "read the screen's density", kTwipsPer96DpiPixel,
                                     [this] { return m_screen.twipsPerPixel(); });
    return twips > 0 && std::isfinite(twips) ? twips : kTwipsPer96DpiPixel;
}

int Units::toPixels(double twips) const {
    return nearest(twips / twipsPerPixel());
}

int Units::toScreenPixels(double twips) const {
    return nearest(twips / twipsPerScreenPixel());
}

int Units::lineScreenPixels() const {
    return std::max(1, toScreenPixels(kTwipsPer96DpiPixel));
}

Size Units::screenTwips() const {
    const Size s = valueOrSkip(lcDesktop(), "read the screen's size", kFallbackScreen,
                               [this] { return m_screen.screenSize(); });
    return s.width > 0 && s.height > 0 ? s : kFallbackScreen;
}

QSize Units::screenPixels() const {
    const Size twips = screenTwips();
    return QSize(toPixels(twips.width), toPixels(twips.height));
}

QRect Units::toScreen(const QRect& logical) {
    const double ratio = devicePixelRatio();
    return QRect(nearest(logical.x() * ratio), nearest(logical.y() * ratio), nearest(logical.width() * ratio),
                 nearest(logical.height() * ratio));
}

QRect Units::toLogical(const QRect& screen) {
    const double ratio = devicePixelRatio();
    return QRect(nearest(screen.x() / ratio), nearest(screen.y() / ratio), nearest(screen.width() / ratio),
                 nearest(screen.height() / ratio));
}

QRect Units::centredOnScreen(const QSize& size) const {
    const QSize screen = screenPixels();
    return QRect(std::max(0, (screen.width() - size.width()) / 2),
                 std::max(0, (screen.height() - size.height()) / 2), size.width(), size.height());
}

} // namespace desktop
