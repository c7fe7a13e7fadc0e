#pragma once
// frmClipHistory, "Clip History [SH+F9]": the clipboard texts recorded during the run, newest first in
// the combo box and, when the window is expanded, in alphabetical order in the list below. Choosing
// an entry puts it back on the clipboard; the row of buttons changes the chosen text (cut one
// character at either end, trim, upper and lower case, remove and replace characters) with a one-step
// undo; CLR clears the history and, on a second click, the clipboard. Not modal, topmost.
//
// The recording itself is the panel's (assign::ClipRecorder, in the tracking tick); the panel calls
// showRecorded while the window is open, and the window shows the new state from there.

#include "toolmemory.h"

#include "desktop/widgets/form.h"
#include "dialogs/windowcontext.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;

namespace tools {

class frmClipHistory : public QWidget {
    Q_OBJECT
public:
    frmClipHistory(const dialogs::WindowContext& context, ToolMemory& memory);
    ~frmClipHistory() override;

    /// The functions of cmdFunc(i), numbered as the buttons.
    enum Function {
        CutLeft = 0,
        CutRight = 1,
        Undo = 2,
        Trim = 3,
        Upper = 4,
        Lower = 5,
        Remove = 6,
        Replace = 7
    };

    /// Heights of the window's client area in twips.
    static constexpr int kCollapsedHeight = 1125;
    static constexpr int kExpandedHeight = 4800;
    static constexpr int kWidth = 9480;

    QComboBox* cboHistory = nullptr;
    QListWidget* lstHistory = nullptr;
    QLabel* lblExpRahmen = nullptr;
    QToolButton* cmdExpande = nullptr;
    QPushButton* cmdCLR = nullptr;
    QPushButton* cmdOK = nullptr;
    std::array<QPushButton*, 2> Command1{}; // caret to the start, to the end
    std::array<QPushButton*, 8> cmdFunc{};
    QCheckBox* chckOver = nullptr;
    QTimer timChckButt;

    /// The recording has just seen a new clipboard text: the lists show the history again when it
    /// changed, and the combo shows the text.
    void showRecorded();

    /// Whether the sorted list is shown.
    bool expanded() const;

    // Events, as the controls run them.
    void cmdFunc_Click(int index);
    void cmdCLR_Click();
    void cmdExpande_Click();
    /// caret to the start (0) or the end (1) of the combo text, with the focus in the combo.
    void Command1_Click(int index);
    void timChckButt_Timer();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillLists();
    void setHeight(int twips);
    void cboHistory_Click();
    void lstHistory_Click(QListWidgetItem* item);
    /// Puts a text on the clipboard; a failure is passed over.
    void putOnClipboard(const QString& text);
    bool comboKey(int key, const QString& text, Qt::KeyboardModifiers modifiers);
    /// The user has begun to change the combo's text: the functions wait for Enter.
    void startInput();

    dialogs::WindowContext m_context;
    store::AppState& m_state;
    assign::ClipHistory& m_clips;
    desktop::Screen& m_screen;
    desktop::Clipboard& m_clipboard;
    desktop::Stacking& m_stacking;
    ToolMemory& m_memory;
    desktop::Form m_form;
    bool m_inputPending = false;
    int m_height = kCollapsedHeight;
};

} // namespace tools
