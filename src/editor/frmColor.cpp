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

using namespace Qt::StringLiterals;
using desktop::Control;
using desktop::Kind;

constexpr int kCellTwips = 255;
constexpr int kCellPitch = 240;
constexpr int kMargin = 60;
constexpr int kGridWidth = 3 * kCellPitch + kCellTwips;
constexpr int kCancelTop = kMargin + kGridWidth + kMargin;
constexpr int kCancelHeight = 360;
constexpr int kWidth = kMargin + kGridWidth + kMargin;
constexpr int kHeight = kCancelTop + kCancelHeight + kMargin;
constexpr int kOffsetTop = 1940;
constexpr int kOffsetLeft = 5500;

/// The grid stays in the middle of a window widened for its title.
std::vector<Control> colorForm() {
    std::vector<Control> rows;
    for (int i = 0; i < store::kPaletteSize; ++i)
        rows.push_back({.name = desktop::indexed("lblColor", i),
                        .kind = Kind::Custom,
                        .place = {desktop::half(kMargin - kWidth / 2.0 + (i % 4) * kCellPitch),
                                  kMargin + (i / 4) * kCellPitch, kCellTwips, kCellTwips},
                        .make = [i](QWidget& parent) { return new ColorCell(i, &parent); }});
    rows.push_back({.name = u"cmdCancel"_s,
                    .kind = Kind::Button,
                    .caption = u"&Cancel"_s,
                    .place = {kMargin, kCancelTop, desktop::less(2 * kMargin), kCancelHeight},
                    .role = u"Cancel"_s});
    // Outside the visible area: it holds the focus so that no visible control shows a focus mark.
    rows.push_back({.name = u"cmdDummy"_s,
                    .kind = Kind::Button,
                    .caption = u"d"_s,
                    .place = {-3000, -3000, 300, 300},
                    .role = u"d"_s});
    return rows;
}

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
      m_screen(screen), m_stacking(stacking), m_memory(memory), m_topLeft(keysEditTopLeft),
      m_form(*this, colorForm()) {
    setObjectName(QStringLiteral("frmColor"));
    setWindowTitle(QStringLiteral("Colors"));
    const desktop::Units units(screen);

    for (int i = 0; i < store::kPaletteSize; ++i) {
        ColorCell* cell = m_form.get<ColorCell>(desktop::indexed("lblColor", i));
        QPalette colours = cell->palette();
        colours.setColor(QPalette::Window, paletteColour(state.store.palette, i));
        cell->setPalette(colours);
        connect(cell, &ColorCell::clicked, this, [this](int index) {
            m_memory.pickedColor = index;
            accept();
        });
        lblColor.at(static_cast<std::size_t>(i)) = cell;
    }

    cmdCancel = m_form.get<QPushButton>(u"cmdCancel"_s);
    cmdCancel->setAutoDefault(false);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    cmdDummy = m_form.get<QPushButton>(u"cmdDummy"_s);
    cmdDummy->setAutoDefault(false);
    cmdDummy->setFocusPolicy(Qt::ClickFocus); // out of the Tab order; it takes the focus when told

    const QSizeF size = m_form.fit(units, {kWidth, kHeight});
    setFixedSize(units.toPixels(size.width(), size.height()));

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
