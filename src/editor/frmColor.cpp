#include "frmColor.h"

#include "buttonfields.h"
#include "editorlog.h"

#include "desktop/failures.h"
#include "desktop/units.h"
#include "dialogs/windowplace.h"

#include <QMouseEvent>
#include <QPushButton>

namespace editor {

namespace {

constexpr int kCellTwips = 255;
constexpr int kCellPitch = 240;
constexpr int kMargin = 60;
constexpr int kCancelHeight = 360;
constexpr int kOffsetTop = 1940;
constexpr int kOffsetLeft = 5500;

} // namespace

ColorCell::ColorCell(int index, QWidget* parent) : QLabel(parent), m_index(index) {
    setObjectName(QStringLiteral("lblColor(%1)").arg(index));
    setAccessibleName(QStringLiteral("Colour %1").arg(index + 1));
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setAutoFillBackground(true);
}

void ColorCell::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(m_index);
}

frmColor::frmColor(store::AppState& state, desktop::Screen& screen, desktop::Stacking& stacking,
                   EditorMemory& memory, QPointF keysEditTopLeft, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_screen(screen), m_stacking(stacking), m_memory(memory), m_topLeft(keysEditTopLeft) {
    setObjectName(QStringLiteral("frmColor"));
    setWindowTitle(QStringLiteral("Colors"));
    const desktop::Units units(screen);

    for (int i = 0; i < store::kPaletteSize; ++i) {
        ColorCell* cell = new ColorCell(i, this);
        const int row = i / 4;
        const int column = i % 4;
        const double left = kMargin + column * kCellPitch;
        const double top = kMargin + row * kCellPitch;
        cell->setGeometry(units.toPixels(left), units.toPixels(top), units.spanPixels(left, kCellTwips),
                          units.spanPixels(top, kCellTwips));
        QPalette colours = cell->palette();
        colours.setColor(QPalette::Window, paletteColour(state.store.palette, i));
        cell->setPalette(colours);
        connect(cell, &ColorCell::clicked, this, [this](int index) {
            m_memory.pickedColor = index;
            accept();
        });
        lblColor.at(static_cast<std::size_t>(i)) = cell;
    }

    const double gridWidth = 3 * kCellPitch + kCellTwips;
    const double cancelTop = kMargin + gridWidth + kMargin;
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAccessibleName(QStringLiteral("Cancel"));
    cmdCancel->setAutoDefault(false);
    cmdCancel->setGeometry(units.toPixels(kMargin), units.toPixels(cancelTop),
                           units.spanPixels(kMargin, gridWidth), units.spanPixels(cancelTop, kCancelHeight));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Outside the visible area: it holds the focus so that no visible control shows a focus mark.
    cmdDummy = new QPushButton(QStringLiteral("d"), this);
    cmdDummy->setObjectName(QStringLiteral("cmdDummy"));
    cmdDummy->setAccessibleName(QStringLiteral("d"));
    cmdDummy->setAutoDefault(false);
    cmdDummy->setFocusPolicy(Qt::ClickFocus); // out of the Tab order; it takes the focus when told
    cmdDummy->setGeometry(-200, -200, 20, 20);

    setFixedSize(units.toPixels(kMargin + gridWidth + kMargin),
                 units.toPixels(cancelTop + kCancelHeight + kMargin));

    m_memory.pickedColor = -1;
    move(units.toPixels(m_topLeft.x() + kOffsetLeft), units.toPixels(m_topLeft.y() + kOffsetTop));
}

void frmColor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    makeTopmost();
}

void frmColor::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (isVisible()) makeTopmost();
}

void frmColor::makeTopmost() {
    desktop::containFailure(lcEditor(), "colour picker topmost", [this] {
        dialogs::placeTopmost(m_stacking, *this, QRect(pos(), size()));
        cmdDummy->setFocus();
    });
}

} // namespace editor
