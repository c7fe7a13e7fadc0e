#pragma once
// PanelShell: the panel as the assign runner and the program's windows see it (assign::Shell). It
// does nothing itself: each operation goes to the part of the panel that does it.

#include "assign/shell.h"

namespace panel {

class PanelController;

class PanelShell : public assign::Shell {
public:
    explicit PanelShell(PanelController& panel) : m_panel(panel) {}

    // --- the panel
    void MakeMatrix() override;
    void SwitchBorder() override;
    void hidePanel() override;
    void minimisePanel() override;
    void restoreButtonColor(int index) override;
    void startFlash() override;
    store::WindowHandle panelWindow() override;
    store::WindowHandle borderlessWindow() override;
    QString activePanelCaption() override;
    void showPreviousProfile() override;
    void showNextProfile() override;
    QRectF panelFrameTwips() override;
    void movePanelTwips(double left, double top) override;
    void setSelectionPointer(bool on) override;
    void showEditedButton(int index) override;
    void stopFlash() override;
    void renameProfileEntries() override;

    // --- menus, editors, windows, questions
    void ShowTrayMenu(assign::MenuMode mode) override;
    void OpenEditor(assign::EditorMode mode) override;
    void openKeysEditFromMenu() override;
    void FillDates() override;
    void AskFontSave() override;
    void chooseFont() override;
    void openWindow(assign::AppWindow window) override;
    void showReadme() override;
    void openSurvey() override;
    void quit() override;

    // --- the runner's own windows
    void showStopWindow() override;
    void closeStopWindow() override;
    void showViewer(const QImage& picture) override;
    std::optional<QString> askCode() override;
    std::optional<QString> askText() override;
    void showNotice(const QString& title, const QString& text) override;
    void setTyping(bool typing) override;

private:
    PanelController& m_panel;
};

} // namespace panel
