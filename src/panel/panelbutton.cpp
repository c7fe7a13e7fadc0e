#include "panelbutton.h"

#include "panellog.h"

#include "desktop/failures.h"
#include "desktop/units.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

namespace panel {

int shiftState(Qt::KeyboardModifiers modifiers) {
    int shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= 1;
    if (modifiers & Qt::ControlModifier) shift |= 2;
    if (modifiers & Qt::AltModifier) shift |= 4;
    return shift;
}

namespace {

int buttonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return kLeftButton;
    case Qt::RightButton:
        return kRightButton;
    case Qt::MiddleButton:
        return kMiddleButton;
    default:
        return 0;
    }
}

/// Assistive technology sees a panel button as a button (the toolkit knows it only as a widget).
QAccessibleInterface* panelButtonAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String(PanelButton::staticMetaObject.className()) || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Button);
}

/// Sets the painter to whole device pixels of what it paints on (one unit a device pixel, whole units
/// on whole device pixels), so that lines and borders stay sharp at any device pixel ratio. Returns the
/// device pixels the widget shows, in those units.
QRect devicePixelArea(QPainter& p, const QWidget& widget) {
    const QTransform device = p.deviceTransform();
    const QPointF origin = device.map(QPointF(0, 0));
    const QPointF end = device.map(QPointF(widget.width(), widget.height()));
    // The toolkit gives a widget the device pixels from its rounded start to its rounded end.
    const QPoint base(qRound(origin.x()), qRound(origin.y()));
    p.setWorldTransform(QTransform::fromTranslate(base.x(), base.y()) * device.inverted());
    return QRect(0, 0, qRound(end.x()) - base.x(), qRound(end.y()) - base.y());
}

/// Runs a handler so that no exception leaves the mouse event.
template <typename F> void handled(F&& f) {
    desktop::containFailure(lcPanel(), "panel button", std::forward<F>(f));
}

} // namespace

PanelButton::PanelButton(int index, PanelButtonHandler& handler, QWidget* parent)
    : QWidget(parent), m_handler(handler), m_index(index) {
    setObjectName(QStringLiteral("key(%1)").arg(index));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    static const bool accessibleAsButton = [] {
        QAccessible::installFactory(panelButtonAccessible);
        return true;
    }();
    Q_UNUSED(accessibleAsButton);
    nameAfterLettering();
}

void PanelButton::setLettering(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    nameAfterLettering();
    update();
}

void PanelButton::nameAfterLettering() {
    setAccessibleName(m_text.isEmpty() ? QStringLiteral("Button %1").arg(m_index + 1) : m_text);
}

void PanelButton::setBackColour(const QColor& colour) {
    if (colour == m_back) return;
    m_back = colour;
    update();
}

void PanelButton::setLetteringColour(const QColor& colour) {
    if (colour == m_fore) return;
    m_fore = colour;
    update();
}

void PanelButton::setLetteringFont(const QFont& font) {
    if (m_hasFont && font == m_font) return;
    m_font = font;
    m_hasFont = true;
    update();
}

void PanelButton::setButtonToolTip(const QString& text) {
    if (text == toolTip()) return;
    setToolTip(text);
}

void PanelButton::setBorderWidth(int pixels) {
    if (pixels == m_border) return;
    m_border = pixels;
    update();
}

void PanelButton::setDraggable(bool draggable) {
    m_draggable = draggable;
    if (!draggable && m_dragging) {
        m_dragging = false;
        restingPointer();
    }
}

void PanelButton::setSelectionPointer(bool on) {
    m_selectionPointer = on;
    if (!m_dragging) restingPointer();
}

void PanelButton::restingPointer() {
    // The selection mode shows a cross over every button: a click selects, it plays nothing.
    if (m_selectionPointer)
        setCursor(Qt::CrossCursor);
    else
        unsetCursor();
}

void PanelButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.save();
    const QRect area = devicePixelArea(p, *this);
    p.fillRect(area, Qt::black);
    p.fillRect(area.adjusted(m_border, m_border, -m_border, -m_border), m_back);
    p.restore();
    if (m_text.isEmpty()) return;
    const qreal border = m_border / devicePixelRatioF();
    if (m_hasFont) p.setFont(m_font);
    p.setPen(m_fore);
    p.drawText(QRectF(rect()).adjusted(border, border, -border, -border),
               Qt::AlignCenter | Qt::TextSingleLine, m_text);
}

void PanelButton::mousePressEvent(QMouseEvent* event) {
    const int button = buttonCode(event->button());
    if (button == 0) return;
    bool drag = false;
    if (button == kLeftButton && m_draggable) handled([&] { drag = m_handler.dragEnabled(); });
    if (drag) {
        m_dragging = true;
        setCursor(Qt::DragMoveCursor);
        return;
    }
    bool armed = false;
    handled([&] { armed = m_handler.buttonDown(m_index, button); });
    if (armed)
        m_armed |= button;
    else
        m_armed &= ~button;
}

void PanelButton::mouseReleaseEvent(QMouseEvent* event) {
    const int button = buttonCode(event->button());
    if (button == 0) return;
    if (button == kLeftButton && m_dragging) {
        m_dragging = false;
        restingPointer();
        const QPoint at = event->globalPosition().toPoint();
        handled([&] {
            const int target = m_handler.buttonAt(at);
            if (target >= 0) m_handler.buttonDrop(m_index, target);
        });
        return;
    }
    if (!(m_armed & button)) return;
    m_armed &= ~button;
    const int shift = shiftState(event->modifiers());
    handled([&] { m_handler.buttonUp(m_index, button, shift); });
}

void PanelButton::mouseMoveEvent(QMouseEvent*) {
    if (m_dragging) return;
    handled([&] { m_handler.buttonMove(m_index); });
}

PanelLine::PanelLine(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void PanelLine::setColour(const QColor& colour) {
    if (colour == m_colour) return;
    m_colour = colour;
    update();
}

void PanelLine::place(Qt::Orientation orientation, int at, int thickness, int from, int length) {
    // The fewest logical pixels whose device pixels (from the rounded start to the rounded end) hold
    // the line: one at a whole ratio, sometimes two at a ratio such as 1.5.
    const double ratio = desktop::Units::devicePixelRatio();
    const long first = std::lround(at * ratio);
    int across = 1;
    while (std::lround((at + across) * ratio) < first + thickness)
        ++across;
    const QRect g =
        orientation == Qt::Horizontal ? QRect(from, at, length, across) : QRect(at, from, across, length);
    if (orientation != m_orientation || thickness != m_thickness) {
        m_orientation = orientation;
        m_thickness = thickness;
        update();
    }
    if (geometry() != g) setGeometry(g);
}

void PanelLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect line = devicePixelArea(p, *this);
    if (m_orientation == Qt::Horizontal)
        line.setHeight(std::min(line.height(), m_thickness));
    else
        line.setWidth(std::min(line.width(), m_thickness));
    p.fillRect(line, m_colour);
}

} // namespace panel
