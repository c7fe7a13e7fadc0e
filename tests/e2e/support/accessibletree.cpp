#include "accessibletree.h"

#include "virtualdesktop.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace e2e {

namespace {

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
constexpr int kCallTimeoutMs = 2000;
constexpr unsigned kStateShowing = 25; // ATSPI_STATE_SHOWING
constexpr int kMaxDepth = 32;          // deeper than any window of the program nests

int s_connections = 0;

} // namespace

AccessibleTree::AccessibleTree(const VirtualDesktop& desktop)
    : m_sessionAddress(desktop.sessionBus()),
      m_busName(QStringLiteral("plinkerpad-e2e-a11y-%1").arg(++s_connections)) {}

AccessibleTree::~AccessibleTree() {
    if (m_bus) QDBusConnection::disconnectFromBus(m_busName);
    QDBusConnection::disconnectFromBus(m_busName + QStringLiteral("-session"));
}

bool AccessibleTree::connect() {
    if (m_bus && m_bus->isConnected()) return true;
    if (m_sessionAddress.isEmpty()) return false;
    // The session bus names the accessibility bus (org.a11y.Bus, the launcher).
    QDBusConnection session =
        QDBusConnection::connectToBus(m_sessionAddress, m_busName + QStringLiteral("-session"));
    if (!session.isConnected()) return false;
    const QDBusMessage reply = session.call(
        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                       QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
        QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
    const QString address = reply.arguments().constFirst().toString();
    if (address.isEmpty()) return false;
    QDBusConnection bus = QDBusConnection::connectToBus(address, m_busName);
    if (!bus.isConnected()) {
        QDBusConnection::disconnectFromBus(m_busName);
        return false;
    }
    m_bus = bus;
    return true;
}

QList<AccessibleTree::Node> AccessibleTree::children(const Node& node) {
    QList<Node> out;
    const QDBusMessage reply = m_bus->call(
        QDBusMessage::createMethodCall(node.service, node.path, kAccessible, QStringLiteral("GetChildren")),
        QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return out;
    const QDBusArgument list = reply.arguments().constFirst().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        QString service;
        QDBusObjectPath path;
        list.beginStructure();
        list >> service >> path;
        list.endStructure();
        out.push_back({service, path.path()});
    }
    list.endArray();
    return out;
}

QString AccessibleTree::name(const Node& node) {
    QDBusMessage get = QDBusMessage::createMethodCall(
        node.service, node.path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kAccessible << QStringLiteral("Name");
    const QDBusMessage reply = m_bus->call(get, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return reply.arguments().constFirst().value<QDBusVariant>().variant().toString();
}

QString AccessibleTree::role(const Node& node) {
    const QDBusMessage reply = m_bus->call(
        QDBusMessage::createMethodCall(node.service, node.path, kAccessible, QStringLiteral("GetRoleName")),
        QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return reply.arguments().constFirst().toString();
}

bool AccessibleTree::showing(const Node& node) {
    const QDBusMessage reply = m_bus->call(
        QDBusMessage::createMethodCall(node.service, node.path, kAccessible, QStringLiteral("GetState")),
        QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
    const QDBusArgument words = reply.arguments().constFirst().value<QDBusArgument>();
    QList<uint> states;
    words >> states;
    return !states.isEmpty() && (states.constFirst() & (1u << kStateShowing)) != 0;
}

std::optional<QRect> AccessibleTree::extents(const Node& node) {
    QDBusMessage get = QDBusMessage::createMethodCall(
        node.service, node.path, QStringLiteral("org.a11y.atspi.Component"), QStringLiteral("GetExtents"));
    get << 0u; // ATSPI_COORD_TYPE_SCREEN
    const QDBusMessage reply = m_bus->call(get, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
    const QDBusArgument box = reply.arguments().constFirst().value<QDBusArgument>();
    int x = 0, y = 0, width = 0, height = 0;
    box.beginStructure();
    box >> x >> y >> width >> height;
    box.endStructure();
    if (width <= 0 || height <= 0) return std::nullopt;
    return QRect(x, y, width, height);
}

std::optional<QRect> AccessibleTree::find(const Node& node, const QString& wanted, const QString& wantedRole,
                                          int depth) {
    if (depth > kMaxDepth) return std::nullopt;
    for (const Node& child : children(node)) {
        if (name(child) == wanted && (wantedRole.isEmpty() || role(child) == wantedRole) && showing(child))
            if (const std::optional<QRect> box = extents(child)) return box;
        if (const std::optional<QRect> box = find(child, wanted, wantedRole, depth + 1)) return box;
    }
    return std::nullopt;
}

std::optional<QRect> AccessibleTree::control(const QString& application, const QString& window,
                                             const QString& wanted, const QString& wantedRole) {
    if (!connect()) return std::nullopt;
    // The registry's children are the programs that publish their controls, each with its windows.
    const Node registry{QStringLiteral("org.a11y.atspi.Registry"),
                        QStringLiteral("/org/a11y/atspi/accessible/root")};
    for (const Node& program : children(registry)) {
        if (name(program) != application) continue;
        for (const Node& top : children(program))
            if (name(top).startsWith(window))
                if (const std::optional<QRect> box = find(top, wanted, wantedRole, 0)) return box;
    }
    return std::nullopt;
}

} // namespace e2e
