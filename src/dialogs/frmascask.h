#pragma once
// frmASCASK: the code prompt of /SEND.ASC.ASK. One text box that takes digits and Backspace only (any
// other key is dropped with a beep) and is emptied when its number passes 255; Enter confirms the
// text and closes. Closing otherwise confirms nothing. dialogOpen is set while it is open.
//
//     frmASCASK prompt(state, screen, sound, stacking, panel, borderlessPanelWhileShown);
//     prompt.exec();
//     std::optional<QString> code = prompt.answer();

#include "desktop/screen.h"
#include "desktop/sound.h"
#include "desktop/widgets/form.h"
#include "desktop/widgets/stacking.h"
#include "store/appstate.h"

#include <QDialog>

#include <optional>

class QLineEdit;

namespace dialogs {

class frmASCASK : public QDialog {
    Q_OBJECT
public:
    /// Placed 200 twips right of `panel`'s left edge and 200 twips below the top of the panel window
    /// in use (`borderlessPanel` while borderlessShown, else `panel`); centred on the screen without
    /// a panel.
    frmASCASK(store::AppState& state, desktop::Screen& screen, desktop::Sound& sound,
              desktop::Stacking& stacking, QWidget* panel = nullptr, QWidget* borderlessPanel = nullptr);
    ~frmASCASK() override;

    /// Width and height in twips.
    static constexpr int kWidthTwips = 630;
    static constexpr int kHeightTwips = 285;

    QLineEdit* txt = nullptr;

    /// The text confirmed with Enter; none before and when the prompt was closed otherwise.
    const std::optional<QString>& answer() const { return m_answer; }

    void setVisible(bool visible) override;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Where the frame goes: beside the panel (or centred), with the client's size.
    QRect place() const;
    void txt_Change();
    void beep();
    void unload();

    store::AppState& m_state;
    desktop::Screen& m_screen;
    desktop::Sound& m_sound;
    desktop::Stacking& m_stacking;
    QWidget* m_panel = nullptr;
    QWidget* m_borderlessPanel = nullptr;
    bool m_loaded = false;
    std::optional<store::FlagScope> m_dialogOpen; // held from Load to Unload
    std::optional<QString> m_answer;
    desktop::Form m_form;
};

} // namespace dialogs
