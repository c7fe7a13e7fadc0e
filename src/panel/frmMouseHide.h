#pragma once
// frmMouseHide: the window "Hide at Mouse Posiion [SH+F12]" that sets the edge hide (MouseHideSettings):
// whether it is on, which edges and corners of a little picture of the screen hide and show the panel,
// whether a left click must confirm the touch, and whether the panel reopens at the pointer. OK saves
// the whole store and starts or stops the panel's timMousePos; Cancel changes nothing. dialogOpen is
// set while it is open, so the edge hide rests meanwhile.
//
//     frmMouseHide window(state, screen, stacking, panel.timMousePos, save, &panel);
//     window.exec();

#include "desktop/screen.h"
#include "desktop/widgets/form.h"
#include "desktop/widgets/stacking.h"
#include "store/appstate.h"

#include <QDialog>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

namespace panel {

/// The picture of the screen: a rectangle in the desktop's colour with a red border.
class ScreenShape : public QWidget {
public:
    explicit ScreenShape(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class frmMouseHide : public QDialog {
    Q_OBJECT
public:
    /// `timMousePos` is the panel's edge-hide timer; `save` saves the whole store (it reports its own
    /// failure).
    frmMouseHide(store::AppState& state, desktop::Screen& screen, desktop::Stacking& stacking,
                 QTimer& timMousePos, std::function<bool()> save, QWidget* owner = nullptr);
    ~frmMouseHide() override;

    QCheckBox* chckMouseHideOn = nullptr;
    std::array<QLabel*, 2> lbl{};
    ScreenShape* Shape1 = nullptr;
    std::array<QCheckBox*, 8> chckEdge{};
    QLabel* Label1 = nullptr;
    QCheckBox* chckWithClick = nullptr;
    QCheckBox* chckFollow = nullptr;
    std::array<QPushButton*, 2> cmdMain{}; // 0 OK, 1 Cancel
    QPushButton* cmdDummy = nullptr;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    void onRule();
    void cmdMain_Click(int index);
    void unload();

    store::AppState& m_state;
    desktop::Screen& m_screen;
    desktop::Stacking& m_stacking;
    QTimer& m_timMousePos;
    std::function<bool()> m_save;
    bool m_loaded = false;
    std::optional<store::FlagScope> m_dialogOpen; // held from Load to Unload
    desktop::Form m_form;
};

} // namespace panel
