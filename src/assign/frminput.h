#pragma once
// frmInput: the text prompt of /SEND.TEXT.ASK. OK (or Enter in the text box) stores the text in
// AppState::textPromptResult and closes; Cancel and the close box leave it empty. dialogOpen is set
// while it is open.
//
//     frmInput prompt(state, desktop, owner);
//     prompt.exec();   // then read state.textPromptResult

#include "desktop/desktop.h"
#include "store/appstate.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace assign {

class frmInput : public QDialog {
    Q_OBJECT
public:
    /// Centred on the screen.
    frmInput(store::AppState& state, desktop::Desktop& desktop, QWidget* owner = nullptr);
    ~frmInput() override;

    /// Width and height in twips.
    static constexpr int kWidthTwips = 4680;
    static constexpr int kHeightTwips = 1065;

    QLineEdit* txt = nullptr;
    QPushButton* cmdMain[2] = {nullptr, nullptr}; // 0 OK, 1 Cancel

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdMain_Click(int index);
    void unload();

    store::AppState& m_state;
    desktop::Desktop& m_desktop;
    bool m_loaded = false;
};

} // namespace assign
