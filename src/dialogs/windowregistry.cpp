#include "windowregistry.h"

#include "desktop/widgets/stacking.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>

namespace dialogs {

namespace {

/// Ends a local event loop when the watched window is hidden or destroyed.
class HideWatch : public QObject {
public:
    HideWatch(QWidget& window, QEventLoop& loop) : m_loop(loop) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide) m_loop.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& m_loop;
};

} // namespace

WindowRegistry::~WindowRegistry() {
    closeAll();
    // A window that refused to close, or whose deletion the event loop did not get to, goes now.
    for (Entry& e : m_entries)
        delete e.open.data();
}

WindowRegistry::Entry& WindowRegistry::entry(assign::AppWindow window) {
    return m_entries.at(static_cast<std::size_t>(window));
}

const WindowRegistry::Entry& WindowRegistry::entry(assign::AppWindow window) const {
    return m_entries.at(static_cast<std::size_t>(window));
}

void WindowRegistry::add(assign::AppWindow window, Modality modality, Factory create, Hooks hooks) {
    Entry& e = entry(window);
    e.modality = modality;
    e.create = std::move(create);
    e.hooks = std::move(hooks);
}

void WindowRegistry::add(assign::AppWindow window, Modality modality, Factory create) {
    add(window, modality, std::move(create), Hooks{});
}

bool WindowRegistry::has(assign::AppWindow window) const {
    return static_cast<bool>(entry(window).create);
}

bool WindowRegistry::open(assign::AppWindow window) {
    Entry& e = entry(window);
    if (!e.create) return false;
    if (e.open) {
        // Already open (a nested opening, or a window that is not modal): it comes to the front.
        e.open->show();
        e.open->raise();
        e.open->activateWindow();
        return true;
    }
    std::unique_ptr<QWidget> made = e.create();
    if (!made) return false;
    e.open = made.get();
    if (e.modality == Modality::Modeless) {
        made->setAttribute(Qt::WA_DeleteOnClose);
        made.release()->show();
        return true;
    }
    // Opened from one of the program's windows, a modal window stands over that one: the window
    // manager keeps it above its opener and gives the focus back to the opener when it closes.
    // Opened from elsewhere (an assign run in another program) it keeps the owner it was made with.
    const QPointer<QWidget> opener = desktop::windowInUse();
    if (opener && opener != made.get() && made->isWindow() && made->parentWidget() != opener)
        made->setParent(opener, made->windowFlags());
    const QPointer<QWidget> alive(made.get());
    if (auto* dialog = qobject_cast<QDialog*>(made.get())) {
        dialog->exec();
    } else {
        made->setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        HideWatch watch(*made, loop);
        made->show();
        if (made->isVisible()) loop.exec(QEventLoop::DialogExec);
    }
    if (alive)
        made.reset();
    else
        (void)made.release(); // its opener went meanwhile and took it along
    return true;
}

QWidget* WindowRegistry::find(assign::AppWindow window) const {
    return entry(window).open.data();
}

void WindowRegistry::close(assign::AppWindow window) {
    if (QWidget* w = find(window)) w->close();
}

void WindowRegistry::minimise(assign::AppWindow window) {
    if (QWidget* w = find(window)) w->showMinimized();
}

void WindowRegistry::restore(assign::AppWindow window) {
    if (QWidget* w = find(window); w && w->isMinimized()) w->showNormal();
}

void WindowRegistry::fill(assign::AppWindow window) {
    Entry& e = entry(window);
    if (e.open && e.hooks.fill) e.hooks.fill(*e.open);
}

void WindowRegistry::confirm(assign::AppWindow window) {
    Entry& e = entry(window);
    if (!e.open) return;
    if (e.hooks.confirm)
        e.hooks.confirm(*e.open);
    else
        e.open->close();
}

void WindowRegistry::closeAll() {
    for (Entry& e : m_entries)
        if (e.open) e.open->close();
}

} // namespace dialogs
