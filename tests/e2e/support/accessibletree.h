#pragma once
// The controls of the programs on a virtual desktop with accessibility (DesktopOptions), read through
// AT-SPI as a screen reader reads them: by the accessible name each control carries, with its place
// on the screen. A test finds a control by what it is called, not by where a layout put it.

#include <QDBusConnection>
#include <QRect>
#include <QString>

#include <optional>

namespace e2e {

class VirtualDesktop;

class AccessibleTree {
public:
    /// Reads the accessibility bus of `desktop`, which must have been started with accessibility.
    explicit AccessibleTree(const VirtualDesktop& desktop);
    ~AccessibleTree();
    AccessibleTree(const AccessibleTree&) = delete;
    AccessibleTree& operator=(const AccessibleTree&) = delete;

    /// The place on the screen of the first showing control named `name` of the role `role` (as AT-SPI
    /// names it: "text", "push button", "check box", "label"; empty: any) in a window of the program
    /// `application` (its application name) whose title starts with `window`; none while there is
    /// none, or while the bus cannot be reached. A label that names a box carries the box's name too:
    /// the role tells them apart.
    std::optional<QRect> control(const QString& application, const QString& window, const QString& name,
                                 const QString& role = {});

private:
    struct Node {
        QString service;
        QString path;
    };
    bool connect();
    QList<Node> children(const Node& node);
    QString name(const Node& node);
    QString role(const Node& node);
    bool showing(const Node& node);
    std::optional<QRect> extents(const Node& node);
    std::optional<QRect> find(const Node& node, const QString& name, const QString& role, int depth);

    QString m_sessionAddress;
    QString m_busName;
    std::optional<QDBusConnection> m_bus;
};

} // namespace e2e
