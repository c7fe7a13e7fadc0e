#include "fakeshell.h"

#include "common/appwindowname.h"

namespace assign {

QStringList FakeShell::calls(const QString& prefix) const {
    QStringList out;
    for (const QString& line : journal)
        if (line.startsWith(prefix)) out << line;
    return out;
}

void FakeShell::record(const QString& line) {
    journal << line;
    if (onCall) onCall(line);
}

void FakeShell::MakeMatrix() {
    record(QStringLiteral("MakeMatrix %1").arg(m_state.currentProfile));
}
void FakeShell::SwitchBorder() {
    record(QStringLiteral("SwitchBorder %1").arg(m_state.borderState));
}
void FakeShell::hidePanel() {
    record(QStringLiteral("hidePanel"));
}
void FakeShell::minimisePanel() {
    record(QStringLiteral("minimisePanel"));
}
void FakeShell::restoreButtonColor(int index) {
    record(QStringLiteral("restoreButtonColor %1").arg(index));
}
void FakeShell::startFlash() {
    record(QStringLiteral("startFlash"));
}

void FakeShell::showPreviousProfile() {
    record(QStringLiteral("showPreviousProfile"));
}
void FakeShell::showNextProfile() {
    record(QStringLiteral("showNextProfile"));
}
void FakeShell::movePanelTwips(double left, double top) {
    panelFrame.moveTo(left, top);
    record(QStringLiteral("movePanelTwips %1,%2").arg(left).arg(top));
}
void FakeShell::setSelectionPointer(bool on) {
    record(QStringLiteral("setSelectionPointer %1").arg(on ? 1 : 0));
}
void FakeShell::showEditedButton(int index) {
    record(QStringLiteral("showEditedButton %1").arg(index));
}
void FakeShell::stopFlash() {
    record(QStringLiteral("stopFlash"));
}
void FakeShell::renameProfileEntries() {
    record(QStringLiteral("renameProfileEntries"));
}

void FakeShell::ShowTrayMenu(MenuMode mode) {
    record(QStringLiteral("ShowTrayMenu %1").arg(static_cast<int>(mode)));
}
void FakeShell::OpenEditor(EditorMode mode) {
    if (mode == EditorMode::KeysEdit) m_state.currentSide = 1;
    record(QStringLiteral("OpenEditor %1").arg(static_cast<int>(mode)));
}

void FakeShell::openKeysEditFromMenu() {
    m_state.currentButton = 0;
    m_state.currentSide = 1;
    record(QStringLiteral("openKeysEditFromMenu"));
}

void FakeShell::FillDates() {
    record(QStringLiteral("FillDates %1 %2").arg(m_state.currentButton).arg(m_state.currentSide));
}

void FakeShell::AskFontSave() {
    record(QStringLiteral("AskFontSave"));
}
void FakeShell::chooseFont() {
    record(QStringLiteral("chooseFont"));
}
void FakeShell::openWindow(AppWindow window) {
    record(QStringLiteral("openWindow ") + QLatin1String(testing::appWindowName(window)));
}
void FakeShell::showReadme() {
    record(QStringLiteral("showReadme"));
}
void FakeShell::openSurvey() {
    record(QStringLiteral("openSurvey"));
}
void FakeShell::quit() {
    record(QStringLiteral("quit"));
}

void FakeShell::showStopWindow() {
    stopWindowOpen = true;
    record(QStringLiteral("showStopWindow"));
}

void FakeShell::closeStopWindow() {
    stopWindowOpen = false;
    record(QStringLiteral("closeStopWindow"));
}

void FakeShell::showViewer(const QImage& picture) {
    viewedText = m_state.viewText;
    viewedPicture = picture;
    record(m_state.viewText.isEmpty()
               ? QStringLiteral("showViewer picture %1x%2").arg(picture.width()).arg(picture.height())
               : QStringLiteral("showViewer text"));
    m_state.viewText.clear();
}

std::optional<QString> FakeShell::askCode() {
    record(QStringLiteral("askCode"));
    return codeAnswer;
}

void FakeShell::setTyping(bool on) {
    typing << (on ? QStringLiteral("on") : QStringLiteral("off"));
}

void FakeShell::showNotice(const QString& title, const QString& text) {
    record(QStringLiteral("showNotice %1: %2").arg(title, text));
}

std::optional<QString> FakeShell::askText() {
    record(QStringLiteral("askText"));
    return textAnswer;
}

} // namespace assign
