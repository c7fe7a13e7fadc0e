#pragma once
// frmReplace, "Replace Chars": applies up to four search-and-replace pairs to ToolMemory::toolText.
// The Clip History opens it modally on the chosen entry and puts toolText on the clipboard
// afterwards. OK applies the pairs that are on, stores all four pairs as shown and the case switch in
// ReplaceSettings and saves the store; Cancel and the close box store nothing. hideLock is set while
// it is open.

#include "toolmemory.h"

#include "desktop/screen.h"
#include "desktop/widgets/form.h"
#include "desktop/widgets/stacking.h"
#include "store/appstate.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tools {

class frmReplace : public QDialog {
    Q_OBJECT
public:
    /// `save` saves the whole store (it reports its own failure; false when it did not save).
    frmReplace(store::AppState& state, desktop::Screen& screen, desktop::Stacking& stacking,
               ToolMemory& memory, std::function<bool()> save, QWidget* owner = nullptr);
    ~frmReplace() override;

    QLabel* lblText = nullptr;
    std::array<QCheckBox*, 4> chckOn{};
    std::array<QLineEdit*, 4> txtReplace{};
    std::array<QLineEdit*, 4> txtTo{};
    QCheckBox* chckCase = nullptr;
    QPushButton* cmdCLR = nullptr;
    std::array<QPushButton*, 2> cmdMain{}; // 0 OK, 1 Cancel
    QPushButton* cmdDummy = nullptr;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void enablingRule();
    void focusRule();
    void chckOn_Click(int n);
    void cmdCLR_Click();
    void cmdMain_Click(int index);
    void unload();

    store::AppState& m_state;
    desktop::Screen& m_screen;
    desktop::Stacking& m_stacking;
    ToolMemory& m_memory;
    std::function<bool()> m_save;
    bool m_loaded = false;
    std::optional<store::FlagScope> m_hideLock;
    desktop::Form m_form;
};

} // namespace tools
