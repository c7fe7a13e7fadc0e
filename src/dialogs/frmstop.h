#pragma once
// frmStop: the Stop window that /ME.STOP shows. Its button asks the running assign to stop; the run
// acts on the request after its next delivery pass and closes the window at its end.

#include "assign/runstate.h"
#include "desktop/screen.h"
#include "desktop/widgets/form.h"
#include "desktop/widgets/stacking.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace dialogs {

class frmStop : public QWidget {
    Q_OBJECT
public:
    /// A fixed tool window, centred over `owner` (over the screen without one) when shown.
    /// STOP ACTION sets `run`'s stopRequested.
    frmStop(assign::RunState& run, desktop::Screen& screen, desktop::Stacking& stacking,
            QWidget* owner = nullptr);

    QLabel* lbl = nullptr;
    QPushButton* cmdStop = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cmdStop_Click();

    assign::RunState& m_run;
    desktop::Screen& m_screen;
    desktop::Stacking& m_stacking;
    QWidget* m_owner = nullptr;
    desktop::Form m_form;
};

} // namespace dialogs
