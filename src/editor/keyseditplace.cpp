// The Keys Edit window's place and size: the place it opens at, the layout rule of its resize, the
// place and size buttons at its top right, and keeping it topmost.

#include "frmOptKeys.h"

#include "editorlog.h"
#include "keyseditform.h"

#include "desktop/failures.h"
#include "desktop/units.h"
#include "dialogs/windowplace.h"

#include <QEvent>
#include <QFrame>

#include <algorithm>

namespace editor {

using namespace keysedit;

QRectF frmOptKeys::rectTwips() const {
    const desktop::Units units(m_screen);
    return QRectF(units.toTwips(pos().x()), units.toTwips(pos().y()), units.toTwips(width()) + kFrameWidth,
                  units.toTwips(height()) + kFrameHeight);
}

void frmOptKeys::setRectTwips(const QRectF& rect) {
    const desktop::Units units(m_screen);
    move(units.toPixels(rect.left()), units.toPixels(rect.top()));
    resize(units.toPixels(std::max(rect.width() - kFrameWidth, 1.0)),
           units.toPixels(std::max(rect.height() - kFrameHeight, 1.0)));
}

void frmOptKeys::setLeastSize() {
    const desktop::Units units(m_screen);
    setMinimumSize(units.toPixels(m_leastSize.width() - kFrameWidth),
                   units.toPixels(m_leastSize.height() - kFrameHeight));
}

void frmOptKeys::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_shownOnce) return;
    m_shownOnce = true;
    setRectTwips(m_loadRect);
    makeTopmost();
    layOut();
}

void frmOptKeys::makeTopmost() {
    if (isMaximized() || isMinimized()) return;
    desktop::skipFailure(lcEditor(), "Keys Edit topmost",
                         [this] { m_stacking.setTopmost(*this, desktop::screenRect(*this), true); });
}

void frmOptKeys::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    desktop::containFailure(lcEditor(), "Keys Edit layout", [this] { layOut(); });
}

void frmOptKeys::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        desktop::containFailure(lcEditor(), "Keys Edit state", [this] { UpdateToolState(); });
}

void frmOptKeys::layOut() {
    if (m_resizeLock) return;
    if (m_recorder.recording()) {
        // The window is the recorder's strip while it records.
        if (isMaximized()) return;
        if (size() != m_strip) resize(m_strip);
        return;
    }
    if (m_shownOnce && isVisible()) makeTopmost();
    if (!m_hideLock) m_hideLock.emplace(m_state.hideLock);
    const desktop::Units units(m_screen);
    m_form.place(units, {units.toTwips(width()) + kFrameWidth, units.toTwips(height()) + kFrameHeight});
    UpdateToolState();
}

void frmOptKeys::cmdPos_Click(int index) {
    if (index == 0)
        move(0, pos().y());
    else
        move(pos().x(), 0);
    focusName();
}

void frmOptKeys::cmdSize_Click(int index) {
    const desktop::Units units(m_screen);
    const desktop::Size screen = units.screenTwips();
    QRectF rect = rectTwips();
    if (index == 0) {
        double width = rect.width() + 1000;
        if (rect.left() + width > screen.width - 100) {
            width = screen.width - rect.left() - 100;
            desktop::skipFailure(lcEditor(), "beep", [this] { m_sound.beep(); });
        }
        rect.setWidth(width);
    } else {
        double height = rect.height() + 1000;
        if (rect.top() + height > screen.height - 100) {
            height = screen.height - rect.top() - 100;
            desktop::skipFailure(lcEditor(), "beep", [this] { m_sound.beep(); });
        }
        rect.setHeight(height);
    }
    resize(units.toPixels(std::max(rect.width() - kFrameWidth, 1.0)),
           units.toPixels(std::max(rect.height() - kFrameHeight, 1.0)));
    focusName();
}

} // namespace editor
