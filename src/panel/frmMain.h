#pragma once
// frmMain: the bordered panel window, a view. It holds the button matrix key(0)..key(250), the lines
// of the 3-D look and the focus box txtHistory; it lays them out and paints them as the controller
// tells it, keeps itself topmost at its place, and hands every key, mouse and window event to the
// panel's events (PanelEvents, implemented by PanelController). It decides nothing itself.
//
// Places and sizes are kept in twips as the data files hold them (desktop::Units converts them).

#include "panelbutton.h"
#include "panelevents.h"

#include "desktop/input.h"
#include "desktop/units.h"
#include "desktop/widgets/stacking.h"
#include "matrixlayout.h"
#include "store/appstate.h"

#include <QPointF>
#include <QSizeF>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QLineEdit;

namespace panel {

class frmMain : public QWidget {
    Q_OBJECT
public:
    frmMain(PanelEvents& events, desktop::Input& input, desktop::Screen& screen, desktop::Stacking& stacking);

    // ---------------------------------------------------------------- controls
    /// key(0)..key(249), and key(250), which is never laid out or shown.
    PanelButton* key(int index) const { return m_keys.at(static_cast<std::size_t>(index)); }
    PanelLine* linHwh(int k) const { return m_linHwh.at(static_cast<std::size_t>(k)); }
    PanelLine* linHbl(int k) const { return m_linHbl.at(static_cast<std::size_t>(k)); }
    PanelLine* linVwh(int i) const { return m_linVwh.at(static_cast<std::size_t>(i)); }
    PanelLine* linVbl(int i) const { return m_linVbl.at(static_cast<std::size_t>(i)); }
    PanelLine* linHwhFix() const { return m_linHwhFix; }
    PanelLine* LinVwhFix() const { return m_LinVwhFix; }
    QLineEdit* txtHistory() const { return m_txtHistory; }

    // ---------------------------------------------------------------- layout and painting
    /// The controls' design places, again when the screen's density changed since they were set.
    void updateDesign();
    /// The buttons of the matrix and the 3-D lines (shown when `look3D`) at their places.
    void layOutMatrix(const MatrixSize& m, bool look3D);
    /// The client area of the matrix (C * P by R * 241 twips).
    void setClientSize(const MatrixSize& m);
    /// Lettering, tool tips, colours and font of every button of profile `p`.
    void paintButtons(const store::ProfileStore& store, int p, bool showTips);
    /// The panel font for a font record (a face the desktop lacks becomes its own sans-serif face).
    QFont panelFont(const store::FontRecord& font);
    /// Every button shows the pointer of the Keys editor's selection mode, or the normal one.
    void setSelectionPointer(bool on);

    // ---------------------------------------------------------------- places in twips
    const desktop::Units& units() const { return m_units; }
    /// Frame top-left, outer size and client size, in twips.
    QPointF topLeftTwips() const;
    QSizeF outerSizeTwips() const;
    QSizeF clientSizeTwips() const;
    void setTopTwips(double top);
    void setLeftTwips(double left);
    /// Whether the window manager has given the window its frame yet (its outer size is known).
    bool framed() const { return frameGeometry().size() != size(); }
    /// Once the window is framed, it moves to the place `where` gives (in logical pixels): a place
    /// computed from the outer size before the frame was known is settled so. Any other move drops it.
    void settleWhenFramed(std::function<QPoint()> where);

    /// While the borderless panel is in use the bordered window waits "below the screen". Window
    /// managers keep a window's title bar on the screen whatever place the program asks for, so the
    /// waiting window is unmapped as well; it still counts as shown (parked) for the tracking and
    /// the menu, as a window below the screen would.
    void park();
    /// Places the window (twips) and maps it again when it was parked.
    void unparkAt(double left, double top);
    bool parked() const { return m_parked; }
    /// The frame size measured while the window was last shown framed (outer minus client, twips).
    QSizeF frameExtentTwips() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void placeDesign();
    void makeTopmost();
    void settlePlace();
    /// The frame's top-left as wanted: where it is, or where it goes once the window is framed.
    QPoint framePlace() const;
    /// Moves the frame's top-left to `at`, also while the window manager is still framing the window.
    void moveFrameTo(const QPoint& at);
    void keyEvent(const QKeyEvent& event, bool down);

    PanelEvents& m_events;
    desktop::Input& m_input;
    desktop::Stacking& m_stacking;
    desktop::Units m_units;

    std::array<PanelButton*, store::kButtonCount + 1> m_keys{};
    std::array<PanelLine*, 11> m_linHwh{};
    std::array<PanelLine*, 10> m_linHbl{};
    std::array<PanelLine*, 25> m_linVwh{};
    std::array<PanelLine*, 25> m_linVbl{};
    PanelLine* m_linHwhFix = nullptr;
    PanelLine* m_LinVwhFix = nullptr;
    QLineEdit* m_txtHistory = nullptr;

    double m_designTpp = 0;       // twips per logical pixel the design places were set for
    double m_designScreenTpp = 0; // and per screen pixel (the lines' and borders' thickness)
    bool m_shownOnce = false;
    bool m_parked = false;               // unmapped below the screen while the borderless panel is in use
    QPoint m_frameOffset;                // client area inside the frame, when last framed
    std::optional<QPoint> m_wantedFrame; // where the frame goes once a just-mapped window is framed
    std::function<QPoint()> m_settle;    // where to go once framed
    QSize m_frameExtent;                 // outer minus client size, while last shown framed

    // The panel font for activeFont, resolved once per font record.
    store::FontRecord m_fontFor;
    QFont m_font;
    bool m_fontKnown = false;
};

} // namespace panel
