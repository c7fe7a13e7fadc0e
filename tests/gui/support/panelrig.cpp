#include "panelrig.h"

#include <QAction>
#include <QCloseEvent>
#include <QLineEdit>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

namespace guitest {

namespace {

const char* windowName(panel::PanelWindow window) {
    switch (window) {
    case panel::PanelWindow::Info:
        return "Info";
    case panel::PanelWindow::Survey:
        return "Survey";
    case panel::PanelWindow::FormActivator:
        return "FormActivator";
    case panel::PanelWindow::Preferences:
        return "Preferences";
    case panel::PanelWindow::ClipHistory:
        return "ClipHistory";
    case panel::PanelWindow::ImageMemory:
        return "ImageMemory";
    case panel::PanelWindow::ProfileEdit:
        return "ProfileEdit";
    case panel::PanelWindow::ProfileSelect:
        return "ProfileSelect";
    case panel::PanelWindow::KeysEditor:
        return "KeysEditor";
    }
    return "?";
}

} // namespace

QStringList visibleEntries(const QMenu& menu) {
    QStringList names;
    const QList<QAction*> entries = menu.actions();
    for (const QAction* entry : entries)
        if (entry->isVisible()) names << entry->objectName();
    return names;
}

bool userClose(QWidget& window) {
    // As the window manager's close arrives: a spontaneous close event (sendEvent would clear the
    // mark, notify keeps it, as QTest's own key events do).
    QCloseEvent event;
    QSpontaneKeyEvent::setSpontaneous(&event);
    QCoreApplication::instance()->notify(&window, &event);
    return event.isAccepted();
}

PanelRig::PanelRig() {
    desktop.setScreen({1024, 768}, 15.0);
    for (int p = 0; p < store::kProfileCount; ++p) {
        store::ProfileRecord& r = state.store.profile(p);
        r.name = QStringLiteral("Profile %1").arg(p + 1);
        r.columns = QStringLiteral("5");
        r.rows = QStringLiteral("2");
        r.windowBottomOffset = QStringLiteral(" 2745");
        r.windowLeft = QStringLiteral(" 1500");
    }
    state.store.activeFont = store::normalFont();
    state.store.savedFont = store::normalFont();
    panel = std::make_unique<panel::frmMain>(state, desktop);
    panel->setSaveStore([this] { ++saves; });
    QObject::connect(panel.get(), &panel::frmMain::unloaded, [this] { ++unloads; });
    panel->setPopupRunner([this](QMenu& menu, const QPoint&) {
        ++menus;
        shown = visibleEntries(menu);
        if (whileOpen) whileOpen(menu);
        if (choose.isEmpty()) return;
        QAction* entry = menu.findChild<QAction*>(choose);
        choose.clear();
        if (entry && entry->isVisible() && entry->isEnabled()) entry->trigger();
    });
}

PanelRig::~PanelRig() {
    panel.reset();
}

void PanelRig::hook(panel::PanelWindow window, std::function<void()> also) {
    panel::WindowHooks hooks;
    hooks.open = [this, window, also] {
        opened << QLatin1String(windowName(window));
        if (also) also();
    };
    panel->setWindowHooks(window, std::move(hooks));
}

void PanelRig::hookAll() {
    using W = panel::PanelWindow;
    for (W window : {W::Info, W::Survey, W::FormActivator, W::Preferences, W::ClipHistory, W::ImageMemory,
                     W::ProfileEdit, W::ProfileSelect, W::KeysEditor})
        hook(window);
}

void PanelRig::start() {
    panel->Show();
    QTRY_VERIFY(!panel->timStartmode.isActive());
}

void PanelRig::key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(panel->txtHistory(), key, modifiers);
}

int PanelRig::journalCount(const QString& prefix) const {
    const QStringList journal = desktop.journal();
    return static_cast<int>(std::count_if(journal.begin(), journal.end(),
                                          [&](const QString& line) { return line.startsWith(prefix); }));
}

void PanelRig::chooseFromMenu(int mode, const QString& entry) {
    choose = entry;
    panel->ShowTrayMenu(mode);
}

} // namespace guitest
