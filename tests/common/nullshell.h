#pragma once
// A Shell that does nothing: for tests that run the assign runner or its windows without a panel.
// The bordered panel does not exist (handle 0). Override what a test needs to see.

#include "assign/shell.h"

namespace testing {

class NullShell : public assign::Shell {
public:
    void MakeMatrix() override {}
    void SwitchBorder() override {}
    void hidePanel() override {}
    void minimisePanel() override {}
    void restoreButtonColor(int) override {}
    void startFlash() override {}
    store::WindowHandle panelWindow() override { return 0; }
    store::WindowHandle borderlessWindow() override { return 0; }
    QString activePanelCaption() override { return QStringLiteral("Plinkerpad"); }
    void panelKeyDown(int, int) override {}
    void ShowTrayMenu(int) override {}
    void OpenEditor(int) override {}
    void openKeysEditFromMenu() override {}
    void FillDates() override {}
    void AskFontSave() override {}
    void chooseFont() override {}
    void openWindow(assign::ShellWindow) override {}
    void quit() override {}
    void showStopWindow() override {}
    void closeStopWindow() override {}
    void showViewer(const QImage&) override {}
    void askCode() override {}
    void askText() override {}
};

} // namespace testing
