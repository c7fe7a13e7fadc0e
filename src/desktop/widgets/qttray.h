#pragma once
// QtTray: the real tray icon, a QSystemTrayIcon.

#include "tray.h"

#include <QObject>
#include <QPointer>

class QSystemTrayIcon;

namespace desktop {

class QtTray : public QObject, public Tray {
    Q_OBJECT
public:
    explicit QtTray(QObject* parent = nullptr) : QObject(parent) {}
    ~QtTray() override;

    bool trayAvailable() override;
    void addTrayIcon(const QIcon& icon, const QString& tip, std::function<void(TrayEvent)> onEvent) override;
    void removeTrayIcon() override;
    void showTrayMessage(const QString& title, const QString& text) override;

private:
    QPointer<QSystemTrayIcon> m_tray;
    std::function<void(TrayEvent)> m_trayCallback;
};

} // namespace desktop
