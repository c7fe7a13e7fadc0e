#pragma once
// frmOverview: the survey "Survey of button assigns", modal. It lists every used button of the
// current profile in a fixed-pitch table, two rows per button (lettering, tool tip and left assign;
// then the right assign and the button number), sorted by lettering. Send (opened from the panel)
// or Edit (opened from the Keys editor) takes the selected row: currentButton and currentSide are
// that button and side, and surveyChosen is set; Cancel and the close box clear surveyChosen. Every
// key that types a character in the list takes the row at once.
//
// The runner never takes this window as its target (surveyWindow).

#include "editormemory.h"

#include "desktop/widgets/form.h"
#include "dialogs/windowcontext.h"

#include <QDialog>
#include <QStringList>
#include <QTimer>

#include <array>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;

namespace editor {

class frmOverview : public QDialog {
    Q_OBJECT
public:
    frmOverview(const dialogs::WindowContext& context, EditorMemory& memory);
    ~frmOverview() override;

    std::array<QLabel*, 1> lbl{};
    QListWidget* lst = nullptr;
    QListWidget* lst2 = nullptr;           // hidden: the sorted full rows
    std::array<QPushButton*, 2> cmdMain{}; // 0 Send or Edit, 1 Cancel
    QTimer timWinPos;                      // 10 ms, once: the remembered place

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void timWinPosTick();
    void layOut();
    void buildList();
    void takeRow();
    void cancel();
    void unload();

    store::AppState& m_state;
    desktop::Screen& m_screen;
    desktop::Stacking& m_stacking;
    EditorMemory& m_memory;
    desktop::Form m_form;
    QStringList m_rows; // the shown rows
    bool m_loaded = false;
    std::optional<store::FlagScope> m_dialogOpen;
    bool m_building = false;
};

} // namespace editor
