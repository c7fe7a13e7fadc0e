#pragma once
// frmHelp: Keyprobe's window "Help": a few lines of usage in a read-only text box, "&OK" and
// "&More Help...", which opens the shipped readme.txt with its associated program and closes.

#include "probeplaces.h"

#include "desktop/programs.h"
#include "desktop/screen.h"
#include "desktop/widgets/form.h"

#include <QDialog>

#include <array>

class QPlainTextEdit;
class QPushButton;

namespace keyprobe {

class frmHelp : public QDialog {
    Q_OBJECT
public:
    frmHelp(desktop::Screen& screen, desktop::Programs& programs, Places places, QWidget* owner = nullptr);

    /// The help text: its lines joined by CR LF, no line break after the last.
    static QString helpText();

    QPlainTextEdit* txt = nullptr;
    std::array<QPushButton*, 2> cmdOK{}; // 0 "&OK", 1 "&More Help..."

private:
    void cmdOK_Click(int index);

    desktop::Screen& m_screen;
    desktop::Programs& m_programs;
    Places m_places;
    desktop::Form m_form;
};

} // namespace keyprobe
