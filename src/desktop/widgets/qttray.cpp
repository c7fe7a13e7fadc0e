#include "qttray.h"

#include "desktop/failures.h"

#include <QSystemTrayIcon>

#include <optional>

namespace desktop {

QtTray::~QtTray() {
    if (m_tray) delete m_tray;
}

bool QtTray::trayAvailable() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTray::addTrayIcon(const QIcon& icon, const QString& tip, std::function<void(TrayEvent)> onEvent) {
    m_trayCallback = std::move(onEvent);
    if (!m_tray) {
        m_tray = new QSystemTrayIcon(this);
        connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            std::optional<TrayEvent> message;
            if (reason == QSystemTrayIcon::DoubleClick) message = TrayEvent::LeftDoubleClick;
            // A StatusNotifierItem host (KDE, GNOME) activates the icon with one click and reports
            // no double click; such an icon has no geometry of its own (an XEmbed icon has one).
            if (reason == QSystemTrayIcon::Trigger && m_tray && m_tray->geometry().isEmpty() &&
                QSystemTrayIcon::isSystemTrayAvailable())
                message = TrayEvent::LeftDoubleClick;
            if (reason == QSystemTrayIcon::Context) message = TrayEvent::RightButtonDown;
            if (!message || !m_trayCallback) return;
            // The handler runs from the event loop, after the icon's own mouse event: it may open a
            // menu or a message box, or remove the icon (Quit from the icon's menu), which destroys
            // the icon's window.
            QMetaObject::invokeMethod(
                this,
                [this, event = *message] {
                    if (!m_trayCallback) return;
                    const std::function<void(TrayEvent)> callback =
                        m_trayCallback; // may be dropped meanwhile
                    containFailure(lcDesktop(), "the tray icon's handler", [&] { callback(event); });
                },
                Qt::QueuedConnection);
        });
    }
    m_tray->setIcon(icon);
    m_tray->setToolTip(tip.left(63));
    m_tray->show();
}

void QtTray::showTrayMessage(const QString& title, const QString& text) {
    if (!m_tray)
        throw Failure(QStringLiteral("There is no tray icon to show the message \"%1\" beside.").arg(title));
    m_tray->showMessage(title, text, QSystemTrayIcon::Warning, 10000);
}

void QtTray::removeTrayIcon() {
    if (m_tray) {
        m_tray->hide();
        // Deleted later: the removal can come from inside one of the icon's own events.
        QSystemTrayIcon* tray = m_tray;
        m_tray = nullptr;
        tray->setParent(nullptr);
        tray->deleteLater();
    }
    m_trayCallback = nullptr;
}

} // namespace desktop
