#pragma once
// frmOptKeys: the Keys Edit window "Keys Edit [F3]". It edits one button of the current profile at a
// time, the one the user clicks on the panel (the mouse button of that click chooses the left or the
// right assign): its lettering, tool tip, colours and one assign. Every change goes into the store
// at once and shows on the panel at once; OK saves the whole store, Cancel and the close box reload
// it from Profiles.dat. While the window is open keysEditActive is set (panel clicks select buttons)
// and the panel does not hide.
//
// The assign box has three aids: the command list (a double click inserts an entry, /MACRO entries
// insert key sequences), the key converter (special keys insert their tokens) and rich paste. The
// recorder turns keys and clicks made in other windows into tokens; meanwhile the window shrinks to
// a strip and the panel goes below the screen.
//
// While the assign box has the focus its tool tip tells what the runner would silently pass over
// (assigncheck.h).
//
// Where each job of the window is:
//   frmOptKeys.cpp        making the window from its controls' table (keyseditform.h), its timers,
//                         the opening, OK, Cancel, Help, Survey and the closing
//   keyseditplace.cpp     its place and size: the opening place, the layout rule, the place and size
//                         buttons, topmost
//   keyseditfields.cpp    the button's six fields in the boxes (FillDates), the colours, the tools
//                         (their logic, without widgets: buttontools.h), the left/right switch
//   keyseditaids.cpp      the aids of the assign box: command list and description, key converter,
//                         rich paste, the assign check
//   keyseditrecorder.cpp  REC, STOP and Delay, and the recorder's host (the polling: recorder.h)

#include "editormemory.h"
#include "recorder.h"

#include "desktop/keywatch.h"
#include "desktop/widgets/form.h"
#include "dialogs/windowcontext.h"

#include <QPointF>
#include <QRectF>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace editor {

class frmOptKeys : public QWidget, private RecorderHost {
    Q_OBJECT
public:
    frmOptKeys(const dialogs::WindowContext& context, EditorMemory& memory);
    ~frmOptKeys() override;

    /// Loads the selected button (currentButton) and side (currentSide) into the window.
    void FillDates();
    /// The sample and the number labels show the button's colours.
    void ShowColorSample();
    /// Enables the tools, the recorder and the size buttons for what the window shows.
    void UpdateToolState();

    /// The recorder's polling step (timRec).
    void recordTick();
    bool recording() const { return m_recorder.recording(); }

    // ---------------------------------------------------------------- controls
    std::array<QLabel*, 10> lbl{};
    std::array<QLabel*, 2> lblXY{};
    std::array<QLabel*, 2> lblMxy{};
    QLineEdit* txtButtText = nullptr;
    QLineEdit* txtTTT = nullptr;
    QLabel* lblColor = nullptr;
    std::array<QLabel*, 2> lblColorNo{};
    std::array<QPushButton*, 4> cmdColor{};  // 0 back up, 1 font up, 2 back down, 3 font down
    std::array<QPushButton*, 2> cmdColReq{}; // 0 back colour, 1 font colour
    QListWidget* lstOverview = nullptr;
    QLabel* lblCmdDesc = nullptr;
    std::array<QToolButton*, 1> cmdPush{};
    std::array<QPushButton*, 5> cmdTool{}; // 0 Delete, 1 Copy, 2 Paste, 3 Cut, 4 Undo
    QPlainTextEdit* txtStore = nullptr;
    QCheckBox* chckConvert = nullptr;
    QLabel* lblLeftRight = nullptr;
    QPushButton* cmdLeftRight = nullptr;
    std::array<QFrame*, 1> Container{};
    QPushButton* cmdRec = nullptr;
    QLabel* lblRecAction = nullptr;
    QPushButton* cmdDelay = nullptr;
    QPushButton* cmdPasteRick = nullptr;
    std::array<QPushButton*, 4> cmdMain{}; // 0 OK, 1 Cancel, 2 Help, 3 Survey
    std::array<QToolButton*, 2> cmdPos{};  // 0 to the left edge, 1 to the top edge
    std::array<QToolButton*, 2> cmdSize{}; // 0 wider, 1 higher
    QPushButton* cmdDummy = nullptr;

    QTimer timChckOverSelected; // 250 ms: the description of the selected command
    QTimer timChckRich;         // 10 ms: pointer position, the Rich button
    QTimer timRec;              // the recorder's polling, off until REC
    QTimer timSwitchConv;       // off

    /// The description lookup (timChckOverSelected).
    void descriptionTick();
    /// The pointer position and the Rich button (timChckRich).
    void richTick();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeControls();
    void createTimers();
    void load();
    void layOut();
    void makeTopmost();

    store::ButtonRecord& button();
    QString& shownAssign();
    void setAssignBox(const QString& assign);
    QString assignBoxText() const;

    void txtButtText_Change();
    void txtTTT_Change();
    void txtStore_Change();
    void cmdMain_Click(int index);
    void closingSteps();
    void showHelp();
    void openSurvey();
    void cmdLeftRight_Click();
    void cmdPos_Click(int index);
    void cmdSize_Click(int index);
    void cmdColor_Click(int index);
    void cmdColReq_Click(int index);
    void cmdTool_Click(int index);
    void reloadBoxes();
    void insertAtCaret(const QString& text);
    void insertSelectedEntry();
    void cmdPasteRick_Click();
    bool convertKey(QKeyEvent& event);
    bool convertCaretKey(const desktop::NativeKeyPress& press);
    void updateAssignCheck();

    void cmdRec_Click();
    void startRecording();
    void stopRecording();
    void cmdDelay_Click();

    // RecorderHost
    void insertToken(const QString& token) override { insertAtCaret(token); }
    void resetAssign(const QString& text) override;
    void showCountDown(int seconds) override;
    void showRecording(bool red) override;
    void showRecordingColour() override;
    desktop::WindowId editorWindow() override;
    bool onEditor(desktop::Point at) override;
    void restoreIfMaximised() override;

    /// The window's place and size in twips as the window rules count them (frame position, outer
    /// size).
    QRectF rectTwips() const;
    void setRectTwips(const QRectF& rect);
    /// The least size the window can be given: the design's, or more where its texts need it.
    void setLeastSize();
    void focusName();

    dialogs::WindowContext m_context;
    store::AppState& m_state;
    desktop::Input& m_input;
    desktop::Windows& m_windows;
    desktop::Screen& m_screen;
    desktop::Clipboard& m_clipboard;
    desktop::Sound& m_sound;
    desktop::MessageBoxes& m_messageBoxes;
    desktop::Stacking& m_stacking;
    assign::Shell& m_shell;
    EditorMemory& m_memory;
    Recorder m_recorder;
    desktop::Form m_form;

    int m_swallowChar = 0;
    std::unique_ptr<desktop::KeyPressWatch> m_caretWatch;
    int m_descIndex = 0;
    bool m_closing = false;                     // the closing steps have run
    bool m_cancelling = false;                  // Cancel is running (its own close must not run it again)
    bool m_unloaded = false;                    // the unload step has run
    std::optional<store::FlagScope> m_hideLock; // held from the first layout to the unload
    bool m_inClose = false;                     // the close event is running
    bool m_resizeLock = false;                  // set while REC shrinks the window
    bool m_filling = false;                     // FillDates is loading the boxes
    bool m_shownOnce = false;
    store::ProfileStore m_storeAtOpen; // what Cancel gives back, whatever Profiles.dat holds
    QRectF m_loadRect;                 // the place chosen at the load, twips
    QRectF m_savedRecorderRect;        // the window's place at REC
    double m_savedPanelTop = 0;        // the panel's top at REC, twips
    QSizeF m_leastSize;                // outer, twips
    QSize m_strip;                     // the window's size while it records
    int m_richTicks = 0;
};

} // namespace editor
