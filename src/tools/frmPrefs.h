#pragma once
// frmPrefs: the window "Preferences [F12]" that edits the global switches (Preferences) and the start
// mode. The Auto Hide box is enabled only while Auto Switch is ticked, and OK takes its value only
// then: with Auto Switch off, autoHide keeps what it held. While the Clip History window is open the
// recording box is greyed, so recording cannot be switched off under it. OK saves the whole store;
// Cancel and the close box change nothing. dialogOpen is set while it is open.
//
//     frmPrefs window(state, screen, stacking, save, panelWindow);
//     window.exec();

#include "desktop/screen.h"
#include "desktop/widgets/form.h"
#include "desktop/widgets/stacking.h"
#include "store/appstate.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace tools {

class frmPrefs : public QDialog {
    Q_OBJECT
public:
    /// `save` saves the whole store (it reports its own failure; false when it did not save).
    frmPrefs(store::AppState& state, desktop::Screen& screen, desktop::Stacking& stacking,
             std::function<bool()> save, QWidget* owner = nullptr);
    ~frmPrefs() override;

    QLabel* lblStartMode = nullptr;
    QComboBox* cboStartMode = nullptr; // "Normal", "Minimized", "Systray"
    QFrame* linSeparator = nullptr;
    /// 0 tool tips, 1 close hides, 2 tool tip in the title, 3 auto switch, 4 auto hide, 5 borderless
    /// start, 6 clip history recording, 7 3-D look.
    std::array<QCheckBox*, 8> chck{};
    std::array<QPushButton*, 2> cmdMain{}; // 0 OK, 1 Cancel
    QPushButton* cmdDummy = nullptr;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    void chck_Click(int index);
    void cmdMain_Click(int index);
    void placeOnScreen();
    void unload();

    store::AppState& m_state;
    desktop::Screen& m_screen;
    desktop::Stacking& m_stacking;
    std::function<bool()> m_save;
    bool m_loaded = false;
    std::optional<store::FlagScope> m_dialogOpen; // held from Load to Unload
    desktop::Form m_form;
};

} // namespace tools
