#include "toolplace.h"

#include "desktop/units.h"

#include <QLabel>
#include <QWidget>

namespace tools {

QRect centredPlace(desktop::Screen& screen, const QWidget& window, const QSize& clientSize) {
    // Before the first showing the frame is not known yet; it is then taken as the client alone.
    const QSize frame = window.isVisible() ? window.frameGeometry().size() : clientSize;
    const QRect centred = desktop::Units(screen).centredOnScreen(frame);
    return QRect(centred.topLeft(), clientSize);
}

void makePlainLabel(QLabel& label) {
    label.setTextFormat(Qt::PlainText);
    label.setWordWrap(false);
}

void makeToolTextLabel(QLabel& label) {
    makePlainLabel(label);
    label.setFrameStyle(QFrame::Box | QFrame::Plain);
    label.setAutoFillBackground(true);
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    label.setPalette(palette);
    label.setFixedWidth(420);
    label.setFixedHeight(label.fontMetrics().height() + 6);
    label.setAccessibleName(QStringLiteral("Text"));
}

void focusTo(QWidget* widget) {
    if (widget && widget->isEnabled()) widget->setFocus();
}

} // namespace tools
