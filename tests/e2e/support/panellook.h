#pragma once
// How the real panel looks on the virtual desktop, for the tests of dense screens: the program started
// with a few environment variables of the test's own (QT_SCALE_FACTOR ...), its bordered panel and its
// tray icon taken as pictures from the display server once they are painted, the program stopped.

#include "runningpanel.h"

#include <QImage>
#include <QList>
#include <QPair>
#include <QSize>

namespace e2e {

struct PanelLook {
    QSize client;   // the bordered panel's client area, screen pixels
    QImage picture; // that area as the display shows it
    QImage tray;    // the tray icon as the display shows it (null without a tray host)
};

/// Starts plinkerpad on `state` with `variables` set in its environment (an empty value removes the
/// variable), waits until the bordered panel named `caption` and the tray icon are shown and painted,
/// and takes them. False when they did not come.
bool lookAtPanel(VirtualDesktop& desktop, const store::AppState& state, const QString& caption,
                 const QList<QPair<QByteArray, QByteArray>>& variables, PanelLook& look);

/// The profiles the dense-screen tests show: the default profile "Dense", drawn in 3D.
store::AppState densePanelProfiles();
/// The bordered panel's client area of profile 1 of `state`, in screen pixels at `twipsPerPixel`.
QSize clientPixels(const store::AppState& state, double twipsPerPixel);

/// `picture` with every pixel made a square of `factor` pixels.
QImage scaledUp(const QImage& picture, int factor);

} // namespace e2e
