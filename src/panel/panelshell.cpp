#include "panelshell.h"

#include "panelcontroller.h"

namespace panel {

// --- the panel

void PanelShell::MakeMatrix() {
    m_panel.layout().MakeMatrix();
}
void PanelShell::SwitchBorder() {
    m_panel.modes().SwitchBorder();
}
void PanelShell::hidePanel() {
    m_panel.modes().hidePanel();
}
void PanelShell::minimisePanel() {
    m_panel.modes().minimisePanel();
}
void PanelShell::restoreButtonColor(int index) {
    m_panel.clicks().restoreButtonColor(index);
}
void PanelShell::startFlash() {
    m_panel.clicks().startFlash();
}
store::WindowHandle PanelShell::panelWindow() {
    return m_panel.modes().panelWindow();
}
store::WindowHandle PanelShell::borderlessWindow() {
    return m_panel.modes().borderlessWindow();
}
QString PanelShell::activePanelCaption() {
    return m_panel.modes().activePanelCaption();
}
void PanelShell::showPreviousProfile() {
    m_panel.layout().showPreviousProfile();
}
void PanelShell::showNextProfile() {
    m_panel.layout().showNextProfile();
}
QRectF PanelShell::panelFrameTwips() {
    return m_panel.modes().panelFrameTwips();
}
void PanelShell::movePanelTwips(double left, double top) {
    m_panel.modes().movePanelTwips(left, top);
}
void PanelShell::setSelectionPointer(bool on) {
    m_panel.clicks().setSelectionPointer(on);
}
void PanelShell::showEditedButton(int index) {
    m_panel.clicks().showEditedButton(index);
}
void PanelShell::stopFlash() {
    m_panel.clicks().stopFlash();
}
void PanelShell::renameProfileEntries() {
    m_panel.menu().renameProfileEntries();
}

// --- menus, editors, windows, questions

void PanelShell::ShowTrayMenu(assign::MenuMode mode) {
    m_panel.menu().ShowTrayMenu(mode);
}
void PanelShell::OpenEditor(assign::EditorMode mode) {
    m_panel.programWindows().OpenEditor(mode);
}
void PanelShell::openKeysEditFromMenu() {
    m_panel.programWindows().openKeysEditFromMenu();
}
void PanelShell::FillDates() {
    m_panel.programWindows().FillDates();
}
void PanelShell::AskFontSave() {
    m_panel.programWindows().AskFontSave();
}
void PanelShell::chooseFont() {
    m_panel.programWindows().chooseFont();
}
void PanelShell::openWindow(assign::AppWindow window) {
    m_panel.programWindows().openWindow(window);
}
void PanelShell::showReadme() {
    m_panel.programWindows().showReadme();
}
void PanelShell::openSurvey() {
    m_panel.programWindows().openSurvey();
}
void PanelShell::quit() {
    m_panel.quit();
}

// --- the runner's own windows

void PanelShell::showStopWindow() {
    m_panel.runnerWindows().showStopWindow();
}
void PanelShell::closeStopWindow() {
    m_panel.runnerWindows().closeStopWindow();
}
void PanelShell::showViewer(const QImage& picture) {
    m_panel.runnerWindows().showViewer(picture);
}
std::optional<QString> PanelShell::askCode() {
    return m_panel.runnerWindows().askCode();
}
std::optional<QString> PanelShell::askText() {
    return m_panel.runnerWindows().askText();
}
void PanelShell::setTyping(bool typing) {
    m_panel.modes().setFocusOnClick(!typing);
}
void PanelShell::showNotice(const QString& title, const QString& text) {
    // Beside the tray icon; without one, in the caption until the hover text's time runs out.
    if (!m_panel.modes().showTrayNotice(title, text))
        m_panel.clicks().showInTitle(title + QStringLiteral(": ") + text);
}

} // namespace panel
