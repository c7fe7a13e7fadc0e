#pragma once
// frmRemove, "Remove chars": removes every occurrence of a string from ToolMemory::toolText. The Clip
// History opens it modally on the chosen entry and puts toolText on the clipboard afterwards. OK with
// a string removes it (and remembers it for the next opening in this run); Cancel, the close box and
// OK with an empty box leave toolText unchanged. hideLock is set while it is open.

#include "toolmemory.h"

#include "desktop/screen.h"
#include "desktop/widgets/form.h"
#include "desktop/widgets/stacking.h"
#include "store/appstate.h"

#include <QDialog>

#include <array>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tools {

class frmRemove : public QDialog {
    Q_OBJECT
public:
    frmRemove(store::AppState& state, desktop::Screen& screen, desktop::Stacking& stacking,
              ToolMemory& memory, QWidget* owner = nullptr);
    ~frmRemove() override;

    QLabel* lblText = nullptr;
    QLabel* lblDescrip = nullptr;
    QLineEdit* txtToRemove = nullptr;
    QCheckBox* chckCase = nullptr;
    QPushButton* cmdCLR = nullptr;
    std::array<QPushButton*, 2> cmdMain{}; // 0 OK, 1 Cancel

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cmdMain_Click(int index);
    void unload();

    store::AppState& m_state;
    desktop::Screen& m_screen;
    desktop::Stacking& m_stacking;
    ToolMemory& m_memory;
    bool m_loaded = false;
    std::optional<store::FlagScope> m_hideLock;
    desktop::Form m_form;
};

} // namespace tools
