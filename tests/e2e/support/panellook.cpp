#include "panellook.h"

#include "panel/matrixlayout.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cmath>

#include <optional>

namespace e2e {

namespace {

/// Sets the variables for the programs started while it lives and puts the old values back.
class Variables {
public:
    explicit Variables(const QList<QPair<QByteArray, QByteArray>>& variables) {
        for (const auto& [name, value] : variables) {
            m_old.append({name, qEnvironmentVariableIsSet(name.constData())
                                    ? std::optional<QByteArray>(qgetenv(name.constData()))
                                    : std::nullopt});
            if (value.isEmpty())
                qunsetenv(name.constData());
            else
                qputenv(name.constData(), value);
        }
    }
    ~Variables() {
        for (const auto& [name, value] : m_old) {
            if (value)
                qputenv(name.constData(), *value);
            else
                qunsetenv(name.constData());
        }
    }
    Variables(const Variables&) = delete;
    Variables& operator=(const Variables&) = delete;

private:
    QList<QPair<QByteArray, std::optional<QByteArray>>> m_old;
};

QImage grab(std::uint64_t window) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !window) return {};
    return screen->grabWindow(static_cast<WId>(window)).toImage().convertToFormat(QImage::Format_RGB32);
}

bool uniform(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0)) return false;
    return true;
}

/// The window's picture once it is painted: not of one colour, and the same twice in a row.
bool painted(std::uint64_t window, QImage& picture) {
    QImage last;
    return VirtualDesktop::waitUntil(
        [&] {
            picture = grab(window);
            const bool settled = !picture.isNull() && !uniform(picture) && picture == last;
            last = picture;
            return settled;
        },
        5000);
}

} // namespace

bool lookAtPanel(VirtualDesktop& desktop, const store::AppState& state, const QString& caption,
                 const QList<QPair<QByteArray, QByteArray>>& variables, PanelLook& look) {
    std::optional<RunningPanel> panel;
    {
        const Variables set(variables);
        panel.emplace(desktop, state);
    }
    if (!panel->shows(caption)) return false;
    const std::vector<int> client = panel->client(panel->bordered());
    if (client.size() != 4) return false;
    look.client = QSize(client[2], client[3]);
    if (!painted(panel->bordered(), look.picture)) return false;
    if (desktop.options().trayHost) {
        std::uint64_t icon = 0;
        if (!VirtualDesktop::waitUntil([&] { return (icon = panel->trayIcon()) != 0; },
                                       VirtualDesktop::kStartWaitMs))
            return false;
        if (!painted(icon, look.tray)) return false;
    }
    return true;
}

QImage scaledUp(const QImage& picture, int factor) {
    return picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

store::AppState densePanelProfiles() {
    store::AppState state = smallProfiles();
    state.store.profile(0).name = QStringLiteral("Dense");
    state.store.profile(0).isDefault = QStringLiteral("1");
    state.store.preferences.look3D = 1;
    return state;
}

QSize clientPixels(const store::AppState& state, double twipsPerPixel) {
    const panel::MatrixSize m = panel::matrixSize(state.store.profile(0));
    return QSize(static_cast<int>(std::lround(panel::clientWidthTwips(m) / twipsPerPixel)),
                 static_cast<int>(std::lround(panel::clientHeightTwips(m) / twipsPerPixel)));
}

} // namespace e2e
