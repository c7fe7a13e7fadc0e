#pragma once
// frmProfCopy: "Copy profile", opened by Profile Edit. The user chooses a profile by its name; OK
// copies its six profile fields and all its buttons into the current profile and appends " (copy)"
// to the name. The button width and the auto-switch titles are not copied. OK is enabled only while
// the chosen name differs from the name in Profile Edit's name box (names are compared, not places).
//
//     frmProfCopy copy(state, screen, stacking, profileEdit.txtProfName->text(), &profileEdit);
//     copy.exec();

#include "desktop/screen.h"
#include "desktop/widgets/form.h"
#include "desktop/widgets/stacking.h"
#include "store/appstate.h"

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;

namespace profiles {

class frmProfCopy : public QDialog {
    Q_OBJECT
public:
    /// `toName`: the text of Profile Edit's name box, the name of the profile copied into.
    frmProfCopy(store::AppState& state, desktop::Screen& screen, desktop::Stacking& stacking,
                const QString& toName, QWidget* owner = nullptr);

    std::array<QLabel*, 2> lblTxt{}; // 0 "Copy :", 1 "To :"
    QComboBox* cboFrom = nullptr;
    QLabel* lblTo = nullptr;
    std::array<QPushButton*, 2> cmdMain{}; // 0 OK, 1 Cancel

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cboFrom_Click();
    void cmdOK_Click();

    store::AppState& m_state;
    desktop::Screen& m_screen;
    desktop::Stacking& m_stacking;
    desktop::Form m_form;
};

} // namespace profiles
