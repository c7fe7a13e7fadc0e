#include "panelbutton.h"

#include "panellog.h"

#include "desktop/failures.h"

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
}

void PanelButton::setLettering(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    update();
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
    const QRect r = rect();
    p.fillRect(r, Qt::black);
    const QRect inner = r.adjusted(m_border, m_border, -m_border, -m_border);
    p.fillRect(inner, m_back);
    if (m_text.isEmpty()) return;
    if (m_hasFont) p.setFont(m_font);
    p.setPen(m_fore);
    p.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine, m_text);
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
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void PanelLine::setColour(const QColor& colour) {
    if (colour == m_colour) return;
    m_colour = colour;
    update();
}

void PanelLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), m_colour);
}

} // namespace panel
