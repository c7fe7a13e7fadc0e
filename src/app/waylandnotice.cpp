#include "waylandnotice.h"

#include "desktop/wayland/session.h"
#include "files/safefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include <cstdio>

namespace app {

WaylandDesktop currentWaylandDesktop() {
    WaylandDesktop desktop;
    const QStringList names =
        qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    desktop.gnome = names.contains(QLatin1String("GNOME"), Qt::CaseInsensitive);
    desktop.kde = names.contains(QLatin1String("KDE"), Qt::CaseInsensitive);
    if (desktop.gnome)
        desktop.name = QStringLiteral("GNOME");
    else if (desktop.kde)
        desktop.name = QStringLiteral("KDE Plasma");
    else if (!names.isEmpty())
        desktop.name = names.first();
    else if (qEnvironmentVariableIsSet("SWAYSOCK"))
        desktop.name = QStringLiteral("sway");
    desktop.typesEverywhere = desktop::wayland::probeCompositor().sufficient();
    return desktop;
}

QString waylandNoticeTitle() {
    return QStringLiteral("Plinkerpad on Wayland");
}

QString waylandNoticeText(const WaylandDesktop& desktop) {
    const QString named = desktop.name.isEmpty() ? QStringLiteral("This desktop")
                                                 : QStringLiteral("This desktop (%1)").arg(desktop.name);
    if (desktop.typesEverywhere)
        return named +
               QStringLiteral(
                   " runs Wayland and lets Plinkerpad type into every program: native Wayland programs "
                   "and X11 programs alike. Their window titles switch profiles, and the window a click "
                   "is meant for is brought to the front by the desktop.\n\n"
                   "Wayland keeps from other programs what happens in a native Wayland window: the "
                   "recorder sees no keys or clicks made there, the edge hide does not see the pointer "
                   "over it, and a mouse command leaves the pointer where it clicked. Over X11 windows "
                   "and the panel these work as before.\n\n"
                   "Keep the panel clear of X11 windows: where it covers one that was used after it, "
                   "some desktops (sway 1.7) hand a click on the panel to that window.");
    QString text =
        named + QStringLiteral(" runs Wayland. Plinkerpad runs through XWayland here, so it can type only "
                               "into programs that run through XWayland as well: X11 programs, Wine "
                               "programs, and programs started for X11 (for example with GDK_BACKEND=x11 "
                               "or QT_QPA_PLATFORM=xcb).\n\n"
                               "Programs that run natively on Wayland, which on most desktops includes "
                               "the terminal, the file manager, the text editor and often the web "
                               "browser, do not receive its keys and clicks, and their window titles do "
                               "not switch profiles.\n\n");
    if (desktop.gnome)
        text += QStringLiteral("GNOME lets no program type into other programs' windows without asking "
                               "and tells none which window is in front. To use Plinkerpad with every "
                               "program, log in to \"GNOME on Xorg\".");
    else if (desktop.kde)
        text += QStringLiteral("Plinkerpad does not use KDE's own ways to type into its windows yet. To use "
                               "Plinkerpad with every program, log in to \"Plasma (X11)\".");
    else
        text += QStringLiteral("This desktop offers programs no virtual keyboard and no list of windows. To "
                               "use Plinkerpad with every program, log in to an X11 session, or use a "
                               "desktop that offers them (sway and the other wlroots desktops).");
    return text;
}

namespace {

// The installed wayland.md, when there is one beside the program.
QString guidePath() {
    const QString path = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                         QStringLiteral("/../share/doc/plinkerpad/wayland.md"));
    return QFile::exists(path) ? path : QString();
}

} // namespace

void announceWaylandLimits(const QString& programFolder) {
    const WaylandDesktop desktop = currentWaylandDesktop();
    if (desktop.typesEverywhere)
        std::fputs("plinkerpad: on this Wayland desktop Plinkerpad types into native Wayland and XWayland "
                   "programs through the compositor's virtual keyboard.\n",
                   stderr);
    else
        std::fputs("plinkerpad: on this Wayland desktop Plinkerpad runs through XWayland and can type only "
                   "into programs that run through XWayland, not into native Wayland programs.\n",
                   stderr);
    const QString marker = programFolder + QStringLiteral("/.wayland-notice");
    if (QFileInfo::exists(marker)) return;
    try {
        files::replaceFile(marker, QByteArrayLiteral("The Wayland notice was shown.\n"));
    } catch (const files::FileError&) {
        // Without the marker the notice comes again at the next start: no harm.
    }

    QString text = waylandNoticeText(desktop);
    const QString guide = guidePath();
    if (!guide.isEmpty()) text += QStringLiteral(" More in %1.").arg(guide);
    auto* box = new QMessageBox(QMessageBox::Information, waylandNoticeTitle(), text, QMessageBox::Ok);
    box->setObjectName(QStringLiteral("waylandNotice"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

} // namespace app
