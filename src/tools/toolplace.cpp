#include "toolplace.h"

#include "desktop/units.h"

#include <QLabel>
#include <QPainter>
#include <QWidget>

#include <algorithm>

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
    label.setAccessibleName(QStringLiteral("Text"));
}

void ToolTextLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    const QRect inside = contentsRect().adjusted(2, 0, -2, 0);
    // As much of the text as can fill the label, however long the text is.
    QString line = text().left(4 * std::max(inside.width(), 1) + 1);
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    line.replace(u'\r', u'\n');
    line.replace(u'\n', QStringLiteral(" \u00B6 "));
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(inside, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(line, Qt::ElideRight, inside.width()));
}

void focusTo(QWidget* widget) {
    if (widget && widget->isEnabled()) widget->setFocus();
}

} // namespace tools
