#include "displayscale.h"

#include "qt/glue/displaydensity.h"

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

constexpr double kBaseDpi = 96.0;
constexpr double kMaximumScale = 4.0;

bool userChoseScale() {
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING",
                             "QT_USE_PHYSICAL_DPI", "QT_FONT_DPI"})
        if (qEnvironmentVariableIsSet(name)) return true;
    return false;
}

bool onX11Platform() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    return platform.isEmpty() || platform.startsWith("xcb");
}

} // namespace

std::optional<double> scaleForDensity(double dotsPerInch) {
    if (!(dotsPerInch > 0) || !std::isfinite(dotsPerInch)) return std::nullopt;
    const double quarters = std::round(dotsPerInch / kBaseDpi * 4.0);
    const double scale = std::min(quarters / 4.0, kMaximumScale);
    if (scale <= 1.0) return std::nullopt;
    return scale;
}

std::optional<double> followDisplayDensity() {
    if (userChoseScale() || !onX11Platform()) return std::nullopt;
    const AnnouncedDensity density = announcedDensity();
    if (density.desktopSetsDensity) return std::nullopt;
    const std::optional<double> scale = scaleForDensity(density.dotsPerInch);
    if (!scale) return std::nullopt;
    qputenv("QT_SCALE_FACTOR", QByteArray::number(*scale));
    return scale;
}

void forgetDisplayDensity(const std::optional<double>& followed) {
    if (followed) qunsetenv("QT_SCALE_FACTOR");
}

} // namespace desktop
