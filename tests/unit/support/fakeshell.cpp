#include "fakeshell.h"

namespace assign {

namespace {

QString windowName(ShellWindow window) {
    switch (window) {
    case ShellWindow::Info:
        return QStringLiteral("Info");
    case ShellWindow::FormActivator:
        return QStringLiteral("FormActivator");
    case ShellWindow::MouseHide:
        return QStringLiteral("MouseHide");
    case ShellWindow::Preferences:
        return QStringLiteral("Preferences");
    case ShellWindow::ClipHistory:
        return QStringLiteral("ClipHistory");
    case ShellWindow::ImageMemory:
        return QStringLiteral("ImageMemory");
    }
    return QStringLiteral("?");
}

} // namespace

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

void FakeShell::panelKeyDown(int virtualKey, int shift) {
    record(QStringLiteral("panelKeyDown %1 %2").arg(virtualKey).arg(shift));
}

void FakeShell::ShowTrayMenu(int mode) {
    record(QStringLiteral("ShowTrayMenu %1").arg(mode));
}
void FakeShell::OpenEditor(int mode) {
    if (mode == 2) m_state.currentSide = 1;
    record(QStringLiteral("OpenEditor %1").arg(mode));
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
void FakeShell::openWindow(ShellWindow window) {
    record(QStringLiteral("openWindow ") + windowName(window));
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

void FakeShell::askCode() {
    m_state.asciiPromptResult = codeAnswer;
    record(QStringLiteral("askCode"));
}

void FakeShell::askText() {
    m_state.textPromptResult = textAnswer;
    record(QStringLiteral("askText"));
}

} // namespace assign
