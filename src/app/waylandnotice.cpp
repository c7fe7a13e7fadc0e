#include "waylandnotice.h"

#include "files/safefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include <cstdio>

namespace app {

QString waylandNoticeTitle() {
    return QStringLiteral("Plinkerpad on Wayland");
}

QString waylandNoticeText() {
    return QStringLiteral(
        "This desktop runs Wayland. Plinkerpad runs through XWayland here, so it can type only into "
        "programs that run through XWayland as well: X11 programs, Wine programs, and programs started "
        "for X11 (for example with GDK_BACKEND=x11 or QT_QPA_PLATFORM=xcb).\n\n"
        "Programs that run natively on Wayland, which on most desktops includes the terminal, the file "
        "manager, the text editor and often the web browser, do not receive its keys and clicks, and "
        "their window titles do not switch profiles.\n\n"
        "To use Plinkerpad with every program, log in to an X11 session (such as \"GNOME on Xorg\" or "
        "\"Plasma (X11)\").");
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
    std::fputs("plinkerpad: on this Wayland desktop Plinkerpad runs through XWayland and can type only into "
               "programs that run through XWayland, not into native Wayland programs.\n",
               stderr);
    const QString marker = programFolder + QStringLiteral("/.wayland-notice");
    if (QFileInfo::exists(marker)) return;
    try {
        files::replaceFile(marker, QByteArrayLiteral("The Wayland notice was shown.\n"));
    } catch (const files::FileError&) {
        // Without the marker the notice comes again at the next start: no harm.
    }

    QString text = waylandNoticeText();
    const QString guide = guidePath();
    if (!guide.isEmpty()) text += QStringLiteral(" More in %1.").arg(guide);
    auto* box = new QMessageBox(QMessageBox::Information, waylandNoticeTitle(), text, QMessageBox::Ok);
    box->setObjectName(QStringLiteral("waylandNotice"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

} // namespace app
