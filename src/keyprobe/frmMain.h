#pragma once
// frmMain: Keyprobe's window "Keyprobe for Plinkerpad". For every key typed into its text box it
// shows the character (Letter), its character code (ASCII, the code /SEND.ASC takes), the
// virtual-key code (Keycode, the code /SEND.KEY takes) and the shift state (1 Shift, 2 Ctrl, 4 Alt).
// A key that types no character shows only Keycode and Shift. The keys still reach the text box.
// When it loads it starts plinkerpad from Keyprobe's own folder; should that fail (plinkerpad is not
// there) it runs alone and says nothing. "&CLR" empties it all, "&QUIT" and the close box end the
// program, "&Help" opens the help window.
//
// With QT_LOGGING_RULES="plinkerpad.keyprobe.debug=true" it logs the four values after each key.

#include "probeplaces.h"

#include "desktop/input.h"
#include "desktop/programs.h"
#include "desktop/screen.h"

#include <QPointer>
#include <QWidget>

#include <array>

class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace keyprobe {

class frmHelp;

class frmMain : public QWidget {
    Q_OBJECT
public:
    frmMain(desktop::Input& input, desktop::Screen& screen, desktop::Programs& programs, Places places,
            QWidget* parent = nullptr);
    ~frmMain() override;

    /// Captions 0 "Letter", 1 "ASCII", 2 "Keycode", 3 "Shift", 4 the hint at the top.
    std::array<QLabel*, 5> lblDescr{};
    QPushButton* cmdMore = nullptr;
    QPlainTextEdit* txt = nullptr;
    /// The values: 0 the character, 1 its code, 2 the virtual-key code, 3 the shift state.
    std::array<QLabel*, 4> lblview{};
    QPushButton* cmdCLR = nullptr;
    QPushButton* cmd = nullptr; // "&QUIT"

    /// The help window while it is open.
    frmHelp* help() const;

signals:
    /// The window has closed: the program ends.
    void unloaded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void txt_KeyDown(const QKeyEvent& event);
    void txt_KeyPress(const QKeyEvent& event);
    void cmdCLR_Click();
    void cmdMore_Click();
    void cmd_Click();
    void logValues() const;

    desktop::Input& m_input;
    desktop::Screen& m_screen;
    desktop::Programs& m_programs;
    Places m_places;
    QPointer<frmHelp> m_help;
};

} // namespace keyprobe
