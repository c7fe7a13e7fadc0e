#pragma once
// frmMain2: the borderless panel. No frame, no caption bar, not in the task bar; its buttons copy the
// bordered panel's layout when it is built and hand their presses and releases to frmMain.

#include "desktop/desktop.h"
#include "panelbutton.h"
#include "store/appstate.h"

#include <QPointF>
#include <QWidget>

#include <array>

namespace panel {

class frmMain;

class frmMain2 : public QWidget, public PanelButtonHandler {
public:
    frmMain2(frmMain& owner, store::AppState& state, desktop::Desktop& desktop);

    /// The load step: below the screen, sized to the bordered panel plus 10 twips, buttons copied
    /// from the bordered panel; sets borderlessShown. Shows nothing.
    void build();

    PanelButton* key(int index) const { return m_keys.at(static_cast<std::size_t>(index)); }

    QPointF topLeftTwips() const;
    void setTopTwips(double top);
    void setLeftTwips(double left);

    bool buttonDown(int index, int button) override;
    void buttonUp(int index, int button, int shift) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void makeTopmost();
    int toPixels(double twips) const;
    double tpp() const;

    frmMain& m_owner;
    store::AppState& m_state;
    desktop::Desktop& m_desktop;
    std::array<PanelButton*, store::kButtonCount> m_keys{};
};

} // namespace panel
