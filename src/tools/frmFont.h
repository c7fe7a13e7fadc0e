#pragma once
// frmFont: the font chooser. A window that is never shown; it only hosts the system font dialog.
// DoIt opens the dialog and, when the user confirms, writes the choice into activeFont (savedFont is
// not touched); a cancelled dialog changes nothing. Opened through the window registry, its exec()
// is DoIt, so the panel's F8 and /ME.FONT.SLCT open it like any modal window and then lay the panel
// out and ask whether to save the font (AskFontSave).
//
//     frmFont chooser(state, fontDialog, panelWindow);
//     chooser.DoIt();

#include "desktop/widgets/fontdialog.h"
#include "store/appstate.h"

#include <QDialog>

namespace tools {

/// activeFont after a confirmed font dialog: the face name (the text before a terminating zero, at
/// most 31 characters) unless it is empty, the size in whole points (tenths of a point divided by 10,
/// the fraction dropped), bold only at weight 700, the italic flag.
store::FontRecord fontOfChoice(const desktop::FontChoice& chosen, const store::FontRecord& current);

class frmFont : public QDialog {
    Q_OBJECT
public:
    /// `owner` owns the font dialog (the bordered panel).
    frmFont(store::AppState& state, desktop::FontDialog& fontDialog, QWidget* owner = nullptr);

    /// Opens the system font dialog without a font preselected; true when the user confirmed it and
    /// activeFont took the choice.
    bool DoIt();

    /// DoIt, without showing this window: Accepted when the user confirmed the dialog.
    int exec() override;

private:
    store::AppState& m_state;
    desktop::FontDialog& m_fontDialog;
};

} // namespace tools
