#pragma once
// FakeShell: a recording stand-in for the program's windows, for unit tests of the runner and of
// anything else that talks to assign::Shell. Every call is written to `journal` as one line
// ("MakeMatrix", "OpenEditor 2", "openWindow Info", "panelKeyDown 121 0", ...); `onCall` lets a test
// act at the moment of a call (answer a prompt, press STOP, start a nested click).

#include "assign/shell.h"
#include "store/appstate.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace assign {

class FakeShell : public Shell {
public:
    explicit FakeShell(store::AppState& state) : m_state(state) {}

    /// Every call in order.
    QStringList journal;
    /// Runs after each call has been recorded, with the journal line.
    std::function<void(const QString& call)> onCall;

    // What the panel reports.
    store::WindowHandle panel = 9001;      // bordered panel window
    store::WindowHandle borderless = 9002; // borderless panel window (counts while borderlessShown)
    QString caption = QStringLiteral("Plinkerpad");
    QString borderlessCaption = QStringLiteral("Plinkerpad NoBorderStyle");

    // What the prompts answer.
    QString codeAnswer;
    QString textAnswer;

    bool stopWindowOpen = false;

    // What the last showViewer showed: viewText at the opening, and the picture.
    QString viewedText;
    QImage viewedPicture;

    /// The journal lines that start with `prefix`.
    QStringList calls(const QString& prefix) const;

    void MakeMatrix() override;
    void SwitchBorder() override;
    void hidePanel() override;
    void minimisePanel() override;
    void restoreButtonColor(int index) override;
    void startFlash() override;
    store::WindowHandle panelWindow() override { return panel; }
    store::WindowHandle borderlessWindow() override { return m_state.borderlessShown ? borderless : 0; }
    QString activePanelCaption() override { return m_state.borderlessShown ? borderlessCaption : caption; }
    void panelKeyDown(int virtualKey, int shift) override;
    void ShowTrayMenu(int mode) override;
    void OpenEditor(int mode) override;
    /// As the menu entry does: currentButton 0, then the editor opens with currentSide 1.
    void openKeysEditFromMenu() override;
    void FillDates() override;
    void AskFontSave() override;
    void chooseFont() override;
    void openWindow(ShellWindow window) override;
    void quit() override;
    void showStopWindow() override;
    void closeStopWindow() override;
    void showViewer(const QImage& picture = QImage()) override;
    /// Sets asciiPromptResult to codeAnswer.
    void askCode() override;
    /// Sets textPromptResult to textAnswer.
    void askText() override;

private:
    void record(const QString& line);
    store::AppState& m_state;
};

} // namespace assign
