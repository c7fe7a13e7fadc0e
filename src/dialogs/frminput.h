#pragma once
// frmInput: the text prompt of /SEND.TEXT.ASK. OK (or Enter in the text box) confirms the text and
// closes; Cancel and the close box confirm nothing. dialogOpen is set while it is open.
//
//     frmInput prompt(state, screen, stacking, owner);
//     prompt.exec();
//     std::optional<QString> text = prompt.answer();

#include "desktop/screen.h"
#include "desktop/widgets/form.h"
#include "desktop/widgets/stacking.h"
#include "store/appstate.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;

namespace dialogs {

class frmInput : public QDialog {
    Q_OBJECT
public:
    /// Centred on the screen.
    frmInput(store::AppState& state, desktop::Screen& screen, desktop::Stacking& stacking,
             QWidget* owner = nullptr);
    ~frmInput() override;

    /// Width and height in twips.
    static constexpr int kWidthTwips = 4680;
    static constexpr int kHeightTwips = 1065;

    QLineEdit* txt = nullptr;
    QPushButton* cmdMain[2] = {nullptr, nullptr}; // 0 OK, 1 Cancel

    /// The text confirmed with OK or Enter; none before and after Cancel or the close box.
    const std::optional<QString>& answer() const { return m_answer; }

    void setVisible(bool visible) override;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdMain_Click(int index);
    void unload();

    store::AppState& m_state;
    desktop::Screen& m_screen;
    desktop::Stacking& m_stacking;
    bool m_loaded = false;
    std::optional<store::FlagScope> m_dialogOpen; // held from Load to Unload
    std::optional<QString> m_answer;
    desktop::Form m_form;
};

} // namespace dialogs
