#pragma once
// frmNetActivation, "Form Activator [F11]": chooses how the runner delivers its texts for the rest of
// the run (AppState::activatorMode, one of six options), the dual mode that also leaves each text on
// the clipboard (dualMode; it excludes "Send all to clipboard for manual paste"), and the two delays
// of the store (activatorDelays: [1] the form-mode delay 0.1 .. 1 s in tenths, [0] the manual delay
// 1 .. 5 s), shown in the user's number format. OK stores and saves the store; the close box keeps
// the settings as they were. Modal; dialogOpen is set while it is open.

#include "desktop/widgets/form.h"
#include "dialogs/windowcontext.h"

#include <QDialog>

#include <array>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tools {

class frmNetActivation : public QDialog {
    Q_OBJECT
public:
    explicit frmNetActivation(const dialogs::WindowContext& context);
    ~frmNetActivation() override;

    QGroupBox* frm = nullptr;
    std::array<QRadioButton*, 6> opt{};
    QCheckBox* chckNetAddClip = nullptr;
    std::array<QLabel*, 2> lblAMCValue{}; // 0 the form-mode delay, 1 the manual delay
    std::array<QPushButton*, 4>
        cmdIncDec{}; // 0 ">" and 1 "<" of the form-mode delay, 2 ">" and 3 "<" of the manual one
    std::array<QLabel*, 11> lblDescription{};
    QPushButton* cmd = nullptr; // OK
    QPushButton* cmdDummy = nullptr;

    /// A delay as the labels show it: the user's number format, at most 15 significant digits.
    static QString delayText(double seconds);
    /// The number a label shows: its leading number, a first decimal comma read as a point.
    static double shownNumber(const QString& text);

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void enablingRule();
    void opt_Click(int index);
    void chckNetAddClip_Click();
    void cmdIncDec_Click(int index);
    void cmd_Click();
    int selectedOption() const;
    void unload();

    store::AppState& m_state;
    desktop::Screen& m_screen;
    desktop::Stacking& m_stacking;
    std::function<bool()> m_save;
    QButtonGroup* m_options = nullptr;
    bool m_loaded = false;
    std::optional<store::FlagScope> m_dialogOpen; // held from Load to Unload
    desktop::Form m_form;
};

} // namespace tools
