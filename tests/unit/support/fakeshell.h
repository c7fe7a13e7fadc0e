#pragma once
// FakeShell: a recording stand-in for the program's windows, for unit tests of the runner and of
// anything else that talks to assign::Shell. Every call is written to `journal` as one line
// ("MakeMatrix 0", "OpenEditor 2", "openWindow Info", "openSurvey", ...); `onCall` lets a test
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
    /// setTyping's calls apart from the journal, "on" and "off" in order.
    QStringList typing;
    /// Runs after each call has been recorded, with the journal line.
    std::function<void(const QString& call)> onCall;

    // What the panel reports.
    store::WindowHandle panel = 9001;      // bordered panel window
    store::WindowHandle borderless = 9002; // borderless panel window (counts while borderlessShown)
    QString caption = QStringLiteral("Plinkerpad");
    QString borderlessCaption = QStringLiteral("Plinkerpad NoBorderStyle");
    QRectF panelFrame{1500, 8000, 1860, 1000}; // twips

    // What the prompts answer (none: closed without confirming).
    std::optional<QString> codeAnswer;
    std::optional<QString> textAnswer;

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
    void showPreviousProfile() override;
    void showNextProfile() override;
    QRectF panelFrameTwips() override { return panelFrame; }
    void movePanelTwips(double left, double top) override;
    void setSelectionPointer(bool on) override;
    void showEditedButton(int index) override;
    void stopFlash() override;
    void renameProfileEntries() override;
    void ShowTrayMenu(MenuMode mode) override;
    void OpenEditor(EditorMode mode) override;
    /// As the menu entry does: currentButton 0, then the editor opens with currentSide 1.
    void openKeysEditFromMenu() override;
    void FillDates() override;
    void AskFontSave() override;
    void chooseFont() override;
    void openWindow(AppWindow window) override;
    void showReadme() override;
    void openSurvey() override;
    void quit() override;
    void showStopWindow() override;
    void closeStopWindow() override;
    void showViewer(const QImage& picture = QImage()) override;
    /// Answers codeAnswer.
    std::optional<QString> askCode() override;
    /// Answers textAnswer.
    std::optional<QString> askText() override;
    void showNotice(const QString& title, const QString& text) override;
    void setTyping(bool on) override;

private:
    void record(const QString& line);
    store::AppState& m_state;
};

} // namespace assign
