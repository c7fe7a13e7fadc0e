#include "panelrig.h"

#include "common/appwindowname.h"
#include "common/tenprofiles.h"
#include "desktop/widgets/accessiblenames.h"
#include "desktop/widgets/plaintexts.h"
#include "tools/preferencewindows.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

namespace guitest {

namespace {

/// A window that closes again as soon as it has been shown.
class ClosingWindow : public QDialog {
protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        QMetaObject::invokeMethod(
            this, [this] { close(); }, Qt::QueuedConnection);
    }
};

bool isModeless(assign::AppWindow window) {
    using W = assign::AppWindow;
    return window == W::ClipHistory || window == W::ImageMemory || window == W::KeysEditor;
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

PanelRig::PanelRig(double twipsPerPixel) {
    // As the program does: every control of every window shown gets an accessible name, and every
    // text is shown plainly.
    desktop::nameControlsWhenShown(*QCoreApplication::instance());
    desktop::showTextsPlainly(*qApp);
    desktop.setScreen({1024, 768}, twipsPerPixel);
    testing::makeTenSmallProfiles(state.store, QStringLiteral(" 1500"), QStringLiteral(" 2745"));
    state.store.activeFont = store::normalFont();
    state.store.savedFont = store::normalFont();
    panel = std::make_unique<panel::PanelController>(state, desktop, desktop);
    panel->setSaveStore([this] {
        ++saves;
        return true;
    });
    QObject::connect(panel.get(), &panel::PanelController::unloaded, [this] { ++unloads; });
    // The program's own font chooser: a window that is never shown, it only hosts the font dialog.
    tools::registerFontChooser(panel->windows(), panel->windowContext());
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

void PanelRig::hook(assign::AppWindow window, std::function<void()> also) {
    const auto modality = isModeless(window) ? dialogs::WindowRegistry::Modality::Modeless
                                             : dialogs::WindowRegistry::Modality::Modal;
    panel->windows().add(window, modality, [this, window, also]() -> std::unique_ptr<QWidget> {
        opened << QLatin1String(testing::appWindowName(window));
        if (also) also();
        return std::make_unique<ClosingWindow>();
    });
}

void PanelRig::hookAll() {
    using W = assign::AppWindow;
    for (W window : {W::Info, W::Survey, W::FormActivator, W::Preferences, W::ClipHistory, W::ImageMemory,
                     W::ProfileEdit, W::ProfileSelect, W::KeysEditor})
        hook(window);
}

QTimer& PanelRig::timer(const char* name) {
    auto* found = panel->findChild<QTimer*>(QLatin1String(name));
    Q_ASSERT(found);
    return *found;
}

bool PanelRig::start() {
    panel->Show();
    return QTest::qWaitFor([this] { return !timer("timStartmode").isActive(); });
}

void PanelRig::key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(panel->view().txtHistory(), key, modifiers);
}

int PanelRig::journalCount(const QString& prefix) const {
    const QStringList journal = desktop.journal();
    return static_cast<int>(std::count_if(journal.begin(), journal.end(),
                                          [&](const QString& line) { return line.startsWith(prefix); }));
}

void PanelRig::chooseFromMenu(assign::MenuMode mode, const QString& entry) {
    choose = entry;
    panel->menu().ShowTrayMenu(mode);
}

} // namespace guitest
