#pragma once
// The painted controls of the panels: PanelButton (one flat, labelled button of the key() array) and
// PanelLine (one of the light and dark lines of the 3-D look). Both paint themselves from a few
// members, so that laying out 250 buttons changes no style sheet and sends no font or palette events.

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

namespace panel {

/// Mouse buttons as the click handling numbers them.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

/// Shift state of a mouse or key event: 1 Shift, 2 Ctrl, 4 Alt.
int shiftState(Qt::KeyboardModifiers modifiers);

/// Where a PanelButton sends its mouse events (the panel windows).
class PanelButtonHandler {
public:
    virtual ~PanelButtonHandler() = default;
    /// A press of `button` (1, 2, 4) on button `index`. Returns whether the release of this press
    /// goes on to buttonUp (false when the press was fully handled, as by the QuickFunc menu).
    virtual bool buttonDown(int index, int button) = 0;
    /// The release of a press that buttonDown let through.
    virtual void buttonUp(int index, int button, int shift) = 0;
    /// The pointer moves over button `index` (no mouse button needs to be held).
    virtual void buttonMove(int index) { Q_UNUSED(index); }
    /// Whether a press on a draggable button starts a drag now.
    virtual bool dragEnabled() { return false; }
    /// The button under a point of the screen (device-independent pixels), -1 when none.
    virtual int buttonAt(const QPoint& globalPos) {
        Q_UNUSED(globalPos);
        return -1;
    }
    /// A dragged button `source` was released over button `target`.
    virtual void buttonDrop(int source, int target) {
        Q_UNUSED(source);
        Q_UNUSED(target);
    }
};

/// Its accessible name is its lettering, or "Button 12" (key(11)) while it has none.
class PanelButton : public QWidget {
    Q_OBJECT
public:
    PanelButton(int index, PanelButtonHandler& handler, QWidget* parent);

    int index() const { return m_index; }

    void setLettering(const QString& text);
    const QString& lettering() const { return m_text; }
    void setBackColour(const QColor& colour);
    const QColor& backColour() const { return m_back; }
    void setLetteringColour(const QColor& colour);
    const QColor& letteringColour() const { return m_fore; }
    /// The lettering font; an unset font paints with the window's own font.
    void setLetteringFont(const QFont& font);
    const QFont& letteringFont() const { return m_font; }
    bool hasLetteringFont() const { return m_hasFont; }
    /// Sets the yellow tool tip; empty means none. Unchanged texts cost nothing.
    void setButtonToolTip(const QString& text);
    /// Border width in device pixels (one at 96 dpi, more on dense screens), whole pixels at any
    /// device pixel ratio.
    void setBorderWidth(int pixels);
    int borderWidth() const { return m_border; }

    /// A draggable button starts a drag on a left press (while the handler allows dragging) instead
    /// of reporting the press and the release.
    void setDraggable(bool draggable);
    bool isDraggable() const { return m_draggable; }
    bool isDragging() const { return m_dragging; }

    /// The pointer of the Keys editor's selection mode over the button, or the normal one.
    void setSelectionPointer(bool on);
    bool hasSelectionPointer() const { return m_selectionPointer; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void restingPointer();
    void nameAfterLettering();

    PanelButtonHandler& m_handler;
    int m_index;
    QString m_text;
    QColor m_back{Qt::white};
    QColor m_fore{Qt::black};
    QFont m_font;
    bool m_hasFont = false;
    int m_border = 1;
    bool m_draggable = false;
    bool m_dragging = false;
    bool m_selectionPointer = false;
    int m_armed = 0; // mouse buttons whose press was let through to a release
};

/// A straight line of one colour, drawn as a filled rectangle. Across, it is a whole number of device
/// pixels from the device pixel its place falls on, so that it stays sharp and even at any device
/// pixel ratio (its widget is as many logical pixels as hold them, and lets what lies beyond the line
/// show); along, it runs the widget's length. Mouse events pass through to what lies beneath.
class PanelLine : public QWidget {
public:
    PanelLine(const QString& name, QWidget* parent);
    void setColour(const QColor& colour);
    const QColor& colour() const { return m_colour; }

    /// Places the line: across at logical pixel `at`, `thickness` device pixels thick; along from
    /// `from` for `length` logical pixels.
    void place(Qt::Orientation orientation, int at, int thickness, int from, int length);
    Qt::Orientation orientation() const { return m_orientation; }
    /// Device pixels across.
    int thickness() const { return m_thickness; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour{Qt::white};
    Qt::Orientation m_orientation = Qt::Horizontal;
    int m_thickness = 1;
};

} // namespace panel
