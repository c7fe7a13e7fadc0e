#pragma once
// frmMain: Keyprobe's window "Keyprobe for Plinkerpad". For every key typed into its text box it
// shows the character (Letter), its character code (ASCII, the code /SEND.ASC takes), the
// virtual-key code (Keycode, the code /SEND.KEY takes) and the shift state (1 Shift, 2 Ctrl, 4 Alt).
// A key that types no character shows only Keycode and Shift. The keys still reach the text box.
// A dead key, which the toolkit's composing takes before the text box sees a key event, shows its
// Keycode and Shift too (seen by a desktop::KeyPressWatch); the key that completes it shows the
// composed character.
// When it loads it starts plinkerpad from Keyprobe's own folder, unless a plinkerpad runs on that
// plinkerpad's program folder already; should the start fail (plinkerpad is not there) it runs alone
// and says nothing. "&CLR" empties it all, "&QUIT" and the close box end the
// program, "&Help" opens the help window.
//
// With QT_LOGGING_RULES="plinkerpad.keyprobe.debug=true" it logs the four values after each key.

#include "probeplaces.h"

#include "desktop/input.h"
#include "desktop/keywatch.h"
#include "desktop/programs.h"
#include "desktop/screen.h"
#include "desktop/widgets/form.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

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
    void txt_KeyDown(int virtualKey, int shift);
    void txt_KeyPress(char32_t character);
    /// A key press the watch saw: when the text box gets no key event of it (the composing took it),
    /// its values are shown once the events of the press have run.
    bool watchedPress(const desktop::NativeKeyPress& press);
    void showComposedPress(std::uint64_t serial);
    void cmdCLR_Click();
    void cmdMore_Click();
    void cmd_Click();
    void logValues() const;

    desktop::Input& m_input;
    desktop::Screen& m_screen;
    desktop::Programs& m_programs;
    Places m_places;
    QPointer<frmHelp> m_help;
    std::unique_ptr<desktop::KeyPressWatch> m_watch;
    std::optional<desktop::NativeKeyPress> m_pending; // the last press watched, until it is shown
    std::uint64_t m_pressSerial = 0;
    std::optional<char32_t> m_composed; // what the composing made of the pending press
    std::uint64_t m_shownPress = 0;     // a watched press shown without a character yet
    desktop::Form m_form;
};

} // namespace keyprobe
