#pragma once
// frmOptProfSlct: Profile Select [F2]. The names of the ten profiles as option buttons; OK (or a
// double click on a name) makes the chosen profile the current one and lays the panel out for it.
// Edit does the same with the panel kept in place and sets profileEditPending, so that the opener
// goes on to Profile Edit. Cancel and the close box change nothing. dialogOpen is set while it is
// open.
//
//     frmOptProfSlct window(context);
//     window.exec();

#include "desktop/widgets/form.h"
#include "dialogs/windowcontext.h"

#include <QDialog>

#include <array>
#include <optional>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace profiles {

class frmOptProfSlct : public QDialog {
    Q_OBJECT
public:
    explicit frmOptProfSlct(const dialogs::WindowContext& context);
    ~frmOptProfSlct() override;

    QGroupBox* frm = nullptr;
    std::array<QRadioButton*, store::kProfileCount> optProf{};
    QLabel* lblMessage = nullptr;
    std::array<QPushButton*, 3> cmdMain{}; // 0 Edit, 1 Cancel, 2 OK
    QPushButton* cmdDummy = nullptr;

    /// The index of the chosen option (-1 when none is).
    int selected() const;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showNames();
    void cmdMain_Click(int index);
    void unload();

    store::AppState& m_state;
    desktop::Screen& m_screen;
    desktop::Stacking& m_stacking;
    assign::Shell& m_shell;
    QWidget* m_panel = nullptr;
    desktop::Form m_form;
    bool m_loaded = false;
    std::optional<store::FlagScope> m_dialogOpen; // held from Load to Unload
};

} // namespace profiles
