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
    void showPreviousProfile() override {}
    void showNextProfile() override {}
    QRectF panelFrameTwips() override { return {}; }
    void movePanelTwips(double, double) override {}
    void setSelectionPointer(bool) override {}
    void showEditedButton(int) override {}
    void stopFlash() override {}
    void renameProfileEntries() override {}
    void ShowTrayMenu(assign::MenuMode) override {}
    void OpenEditor(assign::EditorMode) override {}
    void openKeysEditFromMenu() override {}
    void FillDates() override {}
    void AskFontSave() override {}
    void chooseFont() override {}
    void openWindow(assign::AppWindow) override {}
    void showReadme() override {}
    void openSurvey() override {}
    void quit() override {}
    void showStopWindow() override {}
    void closeStopWindow() override {}
    void showViewer(const QImage&) override {}
    std::optional<QString> askCode() override { return std::nullopt; }
    std::optional<QString> askText() override { return std::nullopt; }
    void showNotice(const QString&, const QString&) override {}
    void setTyping(bool) override {}
};

} // namespace testing
