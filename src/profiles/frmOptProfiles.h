#pragma once
// frmOptProfiles: Profile Edit [SH+F2]. Edits the current profile: its name, the size of its button
// matrix, the width of its buttons, whether it is shown first after the start, the window titles
// that switch to it, and whether the panel's present place is stored with it. It also clears the
// profile, copies another one over it (frmProfCopy), and exports it to or imports it from a .plx file
// (frmImport chooses the file). The matrix, width, default and title controls and Clear, Copy and
// Import change the store at once; the name and the panel's place are taken at OK, which saves the
// whole store. Cancel and the close box reload the store from Profiles.dat, undoing all of it.
// dialogOpen is set while it is open.
//
//     frmOptProfiles window(context);
//     window.exec();

#include "desktop/widgets/form.h"
#include "dialogs/windowcontext.h"

#include <QDialog>

#include <array>
#include <optional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace profiles {

class frmOptProfiles : public QDialog {
    Q_OBJECT
public:
    explicit frmOptProfiles(const dialogs::WindowContext& context);
    ~frmOptProfiles() override;

    QLineEdit* txtProfName = nullptr;
    std::array<QLabel*, 5> lbl{};       // 0 "Col.", 1 "Row", 2 "Button width", 3 auto switch, 4 "Matrix"
    std::array<QLabel*, 2> lblMatrix{}; // 0 columns, 1 rows
    std::array<QPushButton*, 2> cmdMatrix{};
    QLabel* lblLarge = nullptr; // buttonWidth + 1
    QPushButton* cmdLarge = nullptr;
    QFrame* lblSampleBG = nullptr;
    QLabel* lblSample = nullptr;
    std::array<QPushButton*, 3> cmdReset{};    // 1 Clear profile, 2 Copy profile (0 is none)
    std::array<QPushButton*, 2> cmdImExport{}; // 0 Export, 1 Import
    std::array<QLineEdit*, 3> txtAutoSwitch{};
    QCheckBox* chckDefault = nullptr;
    QCheckBox* chckSavWin = nullptr;
    std::array<QPushButton*, 3> cmdMain{}; // 1 OK, 2 Cancel (0 is none)

    /// The controls from the current profile; the box "Save window position" ticked.
    void FillProfile();
    /// The sample label's width and lettering for the profile's buttonWidth.
    void ShowWidthSample();

    /// Width of the sample's frame, in twips.
    static constexpr int kSampleFrameTwips = 915;

public slots:
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdMatrix_Click(int index);
    void cmdLarge_Click();
    void chckDefault_Click();
    void txtProfName_Change();
    void clearProfile();
    void copyProfile();
    void exportProfile();
    void importProfile();
    void focusName();
    void unload();
    store::ProfileRecord& profile();

    dialogs::WindowContext m_context;
    store::AppState& m_state;
    desktop::Screen& m_screen;
    desktop::Sound& m_sound;
    desktop::MessageBoxes& m_messageBoxes;
    desktop::Stacking& m_stacking;
    assign::Shell& m_shell;
    store::ProfileStore m_storeAtOpen; // what Cancel gives back, whatever Profiles.dat holds
    bool m_loaded = false;
    std::optional<store::FlagScope> m_dialogOpen; // held from Load to Unload
    bool m_closing = false;
    desktop::Form m_form;
};

} // namespace profiles
