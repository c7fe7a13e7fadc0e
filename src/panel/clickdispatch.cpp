#include "clickdispatch.h"

#include "matrixlayout.h"
#include "panellog.h"
#include "quickpaste.h"

#include "desktop/failures.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>

namespace panel {

namespace {

const QColor kLeftPressColour(255, 0, 255);
const QColor kRightPressColour(128, 128, 255);

} // namespace

ClickDispatch::ClickDispatch(store::AppState& state, PanelState& panel, frmMain& view, frmMain2& borderless,
                             assign::AssignRunner& runner, const desktop::Desktop& desktop,
                             PanelTimers& timers, assign::Shell& shell, const PopupRunner& popup,
                             SaveFunction save)
    : m_state(state), m_panel(panel), m_view(view), m_borderless(borderless), m_runner(runner),
      m_desktop(desktop), m_timers(timers), m_shell(shell), m_popup(popup), m_save(std::move(save)) {
    createQuickFuncMenu();
}

// ==================================================================== the button events

bool ClickDispatch::keyMouseDown(int index, int button) {
    qCDebug(lcPanel, "button %d pressed with mouse button %d", index, button);
    if (index < 0 || index >= store::kButtonCount) return false;
    m_timers.timFlash.stop();
    if (m_state.keysEditActive) {
        for (int i = 0; i < store::kButtonCount; ++i) {
            m_view.key(i)->setBackColour(paletteBack(i));
            m_view.key(i)->setDraggable(false);
        }
        m_view.key(index)->setDraggable(true);
    }
    const QColor* feedback = button == kLeftButton    ? &kLeftPressColour
                             : button == kRightButton ? &kRightPressColour
                                                      : nullptr;
    if (feedback) {
        m_view.key(index)->setBackColour(*feedback);
        if (m_state.borderlessShown) m_borderless.key(index)->setBackColour(*feedback);
    }
    m_state.currentButton = index;
    const store::ButtonRecord& record = m_state.store.button(m_state.currentProfile, index);
    if (button == kRightButton && !m_state.keysEditActive && record.rightAssign.isEmpty()) {
        if (m_runner.isTyping()) {
            // The menu would take the keyboard from the window being typed into.
            desktop::skipFailure(lcPanel(), "beep", [this] { m_desktop.sound.beep(); });
            restoreButtonColor(index);
            return false;
        }
        desktop::containFailure(lcPanel(), "QuickFunc menu", [&] { showQuickFuncMenu(index); });
        return false;
    }
    return true;
}

void ClickDispatch::awaitForegroundState() {
    // The window manager makes a clicked panel the active window; the desktop learns of it from an
    // event that can arrive a little after the click itself. The runner must see the panel in front
    // (so that it brings the target back before typing), so wait briefly until the desktop agrees.
    QWidget* active = QApplication::activeWindow();
    if (active != &m_view && active != &m_borderless) return;
    const auto own = static_cast<desktop::WindowId>(active->winId());
    for (int i = 0; i < 20 && m_desktop.windows.foregroundWindow() != own; ++i)
        m_desktop.events.waitForEvents(0.01);
}

void ClickDispatch::keyMouseUp(int index, int button, int shift) {
    // The runner reports what the user must see; nothing leaves the event handler.
    desktop::containFailure(lcPanel(), "play a click", [&] {
        awaitForegroundState();
        m_runner.playClick(index, button, shift);
    });
}

void ClickDispatch::keyMouseMove(int index) {
    if (index < 0 || index >= store::kButtonCount) return;
    m_timers.timTitleOff.stop();
    const QString& name = m_state.store.profile(m_state.currentProfile).name;
    const QString hover = hoverText(m_state.store.button(m_state.currentProfile, index));
    if (m_state.store.preferences.toolTipInTitle != 0 && !hover.isEmpty()) {
        if (m_view.windowTitle() != hover) m_view.setWindowTitle(hover);
        m_timers.timTitleOff.start();
    } else if (m_view.windowTitle() != name) {
        m_view.setWindowTitle(name);
    }
}

void ClickDispatch::showInTitle(const QString& text) {
    m_timers.timTitleOff.stop();
    m_view.setWindowTitle(text);
    m_timers.timTitleOff.start();
}

void ClickDispatch::timTitleOffTick() {
    m_timers.timTitleOff.stop();
    const QString& name = m_state.store.profile(m_state.currentProfile).name;
    if (m_view.windowTitle() != name) m_view.setWindowTitle(name);
}

int ClickDispatch::buttonAt(const QPoint& globalPos) {
    const QPoint local = m_view.mapFromGlobal(globalPos);
    const QObjectList& stack = m_view.children();
    for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
        auto* button = dynamic_cast<PanelButton*>(*it);
        if (button && button->isVisible() && button->geometry().contains(local)) return button->index();
    }
    return -1;
}

void ClickDispatch::keyDragDrop(int source, int target) {
    if (!m_state.keysEditActive || source < 0 || source >= store::kButtonCount || target < 0 ||
        target >= store::kButtonCount || source != m_state.currentButton || target == source)
        return;
    const int p = m_state.currentProfile;
    std::swap(m_state.store.button(p, source), m_state.store.button(p, target));
    m_view.key(source)->setDraggable(false);
    m_view.key(target)->setDraggable(true);
    m_state.currentButton = target;
    m_shell.MakeMatrix();
}

// ==================================================================== the buttons' look

void ClickDispatch::timFlashTick() {
    m_panel.flashPhase = m_panel.flashPhase == 0 ? 1 : 0;
    const int i = m_state.currentButton;
    if (i < 0 || i >= store::kButtonCount) return;
    m_view.key(i)->setBackColour(m_panel.flashPhase == 0 ? kLeftPressColour : paletteBack(i));
}

void ClickDispatch::startFlash() {
    m_timers.timFlash.start();
}

void ClickDispatch::stopFlash() {
    m_timers.timFlash.stop();
    restoreButtonColor(m_state.currentButton);
}

void ClickDispatch::setSelectionPointer(bool on) {
    m_view.setSelectionPointer(on);
    // Back in the normal mode no button can be dragged any more.
    if (!on)
        for (int i = 0; i < store::kButtonCount; ++i)
            m_view.key(i)->setDraggable(false);
}

void ClickDispatch::showEditedButton(int index) {
    if (index < 0 || index >= store::kButtonCount) return;
    const int p = m_state.currentProfile;
    const store::ButtonRecord& record = m_state.store.button(p, index);
    const QString tip =
        record.toolTip.isEmpty() ? QString() : QLatin1Char(' ') + record.toolTip + QLatin1Char(' ');
    const QColor fore = letteringColour(m_state.store, p, index);
    m_view.key(index)->setLettering(record.caption);
    m_view.key(index)->setButtonToolTip(tip);
    m_view.key(index)->setLetteringColour(fore);
    if (m_state.borderlessShown) {
        m_borderless.key(index)->setLettering(record.caption);
        m_borderless.key(index)->setButtonToolTip(tip);
        m_borderless.key(index)->setLetteringColour(fore);
    }
}

QColor ClickDispatch::paletteBack(int index) const {
    return backColour(m_state.store, m_state.currentProfile, index);
}

void ClickDispatch::restoreButtonColor(int index) {
    if (index < 0 || index >= store::kButtonCount) return;
    const QColor back = paletteBack(index);
    m_view.key(index)->setBackColour(back);
    if (m_state.borderlessShown) m_borderless.key(index)->setBackColour(back);
}

// ==================================================================== the QuickFunc menu

void ClickDispatch::createQuickFuncMenu() {
    m_mnuQuickFunc = new QMenu(QStringLiteral("QuickFunc"), &m_view);
    m_mnuQuickFunc->setObjectName(QStringLiteral("mnuQuickFunc"));
    const std::array<QString, 3> captions{QStringLiteral("Paste text"), QStringLiteral("Paste url"),
                                          QStringLiteral("Paste doc/rich")};
    for (int i = 0; i < 3; ++i) {
        QAction* action = m_mnuQuickFunc->addAction(captions[static_cast<std::size_t>(i)]);
        action->setObjectName(QStringLiteral("mnuPaste(%1)").arg(i));
        QObject::connect(action, &QAction::triggered, m_mnuQuickFunc, [this, i] {
            desktop::containFailure(lcPanel(), "quick paste", [this, i] { quickPaste(i); });
        });
        m_mnuPaste[static_cast<std::size_t>(i)] = action;
    }
    m_mnuClear = m_mnuQuickFunc->addAction(QStringLiteral("Clear"));
    m_mnuClear->setObjectName(QStringLiteral("mnuClear"));
    QObject::connect(m_mnuClear, &QAction::triggered, m_mnuQuickFunc,
                     [this] { desktop::containFailure(lcPanel(), "quick clear", [this] { quickClear(); }); });
    m_mnuKeysEdit2 = m_mnuQuickFunc->addAction(QStringLiteral("Keys Edit"));
    m_mnuKeysEdit2->setObjectName(QStringLiteral("mnuKeysEdit2"));
    QObject::connect(m_mnuKeysEdit2, &QAction::triggered, m_mnuQuickFunc, [this] {
        desktop::containFailure(lcPanel(), "quick Keys Edit", [this] {
            m_shell.OpenEditor(assign::EditorMode::KeysEdit);
            startFlash();
        });
    });
}

void ClickDispatch::showQuickFuncMenu(int index) {
    const store::ButtonRecord& record = m_state.store.button(m_state.currentProfile, index);
    const QString clip = desktop::valueOrSkip(lcPanel(), "read the clipboard", QString(), [this] {
        return m_desktop.clipboard.clipboardText(desktop::ClipFormat::PlainText);
    });
    const bool rich = desktop::valueOrSkip(lcPanel(), "look for rich text", false, [this] {
        return m_desktop.clipboard.clipboardHasFormat(desktop::ClipFormat::RichText);
    });
    const QuickFuncEnabling e = quickFuncEnabling(clip, rich, record);
    mnuPaste(0)->setEnabled(e.pasteText);
    mnuPaste(1)->setEnabled(e.pasteUrl);
    mnuPaste(2)->setEnabled(e.pasteRich);
    m_mnuClear->setEnabled(e.clear);
    m_popup(*m_mnuQuickFunc, QCursor::pos());
    restoreButtonColor(index);
}

void ClickDispatch::quickPaste(int entry) {
    const int b = m_state.currentButton;
    store::ButtonRecord& record = m_state.store.button(m_state.currentProfile, b);
    if (entry == 2) {
        pasteRich(record, m_desktop.clipboard.clipboardText(desktop::ClipFormat::RichText));
    } else {
        const QString clip = m_desktop.clipboard.clipboardText(desktop::ClipFormat::PlainText);
        if (entry == 1)
            pasteUrl(record, clip);
        else
            pasteText(record, clip);
    }
    showButtonResult(b);
    m_save();
}

void ClickDispatch::quickClear() {
    const int b = m_state.currentButton;
    clearButton(m_state.store.button(m_state.currentProfile, b));
    showButtonResult(b);
    m_save();
}

void ClickDispatch::showButtonResult(int index) {
    const store::ButtonRecord& record = m_state.store.button(m_state.currentProfile, index);
    const QString tip =
        record.toolTip.isEmpty() ? QString() : QLatin1Char(' ') + record.toolTip + QLatin1Char(' ');
    m_view.key(index)->setLettering(record.caption);
    m_view.key(index)->setButtonToolTip(tip);
    if (m_state.borderlessShown) {
        m_borderless.key(index)->setLettering(record.caption);
        m_borderless.key(index)->setButtonToolTip(tip);
    }
}

} // namespace panel
