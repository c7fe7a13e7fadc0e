#include "frmMain2.h"

#include "frmMain.h"
#include "matrixlayout.h"
#include "panellog.h"
#include "windowstate.h"

#include "desktop/failures.h"
#include "desktop/keyevents.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace panel {

frmMain2::frmMain2(PanelEvents& events, frmMain& bordered, desktop::Input& input, desktop::Screen& screen,
                   desktop::Stacking& stacking)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_events(events),
      m_bordered(bordered), m_input(input), m_stacking(stacking), m_units(screen) {
    setObjectName(QStringLiteral("frmMain2"));
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QLatin1String(kBorderlessCaption));
    for (int i = 0; i < store::kButtonCount; ++i) {
        auto* button = new PanelButton(i, events, this);
        const int left = kColumnBasePitch * (i % store::kMatrixColumns);
        const int top = kRowPitch * (i / store::kMatrixColumns);
        button->setGeometry(m_units.toPixels(left), m_units.toPixels(top),
                            m_units.spanPixels(left, kButtonBaseWidth),
                            m_units.spanPixels(top, kButtonHeight));
        button->setBorderWidth(m_units.lineScreenPixels());
        m_keys[static_cast<std::size_t>(i)] = button;
    }
    m_timCheckState.setObjectName(QStringLiteral("timCheckState"));
    m_timCheckState.setParent(this);
    m_timCheckState.setInterval(500);
    connect(&m_timCheckState, &QTimer::timeout, this,
            [this] { desktop::containFailure(lcPanel(), "timCheckState", [this] { timCheckStateTick(); }); });
}

QPointF frmMain2::topLeftTwips() const {
    return QPointF(m_units.toTwips(pos().x()), m_units.toTwips(pos().y()));
}

void frmMain2::setTopTwips(double top) {
    move(pos().x(), m_units.toPixels(top));
}

void frmMain2::setLeftTwips(double left) {
    move(m_units.toPixels(left), pos().y());
}

void frmMain2::build(const store::ProfileStore& store, int profile, bool tips, bool listed) {
    const Qt::WindowFlags kind = listed ? Qt::Window : Qt::Tool;
    if ((windowFlags() & Qt::WindowType_Mask) != kind && !isVisible())
        setWindowFlags(kind | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setTopTwips(m_units.screenTwips().height);

    // The bordered panel's outer width and client height, plus 10 twips each, so that the right and
    // bottom borders of the last column and row show. The frame is the one measured while the
    // bordered window was last shown framed: a parked window has none to measure.
    const MatrixSize m = matrixSize(store.profile(profile));
    const QSizeF client = m_bordered.clientSizeTwips();
    const double width = clientWidthTwips(m) + m_bordered.frameExtentTwips().width() + 10;
    const double height = client.height() + 10;
    setFixedSize(m_units.toPixels(width, height));

    // The buttons take over the bordered panel's layout, lettering and colours.
    for (int r = 0; r < store::kMatrixRows && r <= m.rows + 1; ++r) {
        for (int c = 0; c < store::kMatrixColumns && c <= m.columns + 1; ++c) {
            const int i = store::kMatrixColumns * r + c;
            PanelButton* mine = key(i);
            const PanelButton* theirs = m_bordered.key(i);
            const QRect g(theirs->x(), mine->y(), theirs->width(), mine->height());
            if (mine->geometry() != g) mine->setGeometry(g);
            mine->setBorderWidth(theirs->borderWidth());
            mine->setLettering(theirs->lettering());
            mine->setLetteringColour(theirs->letteringColour());
            mine->setBackColour(theirs->backColour());
            mine->setButtonToolTip(toolTipText(store.button(profile, i), tips));
            mine->raise();
        }
    }
    m_timCheckState.start();
}

void frmMain2::unload() {
    m_timCheckState.stop();
}

void frmMain2::timCheckStateTick() {
    const bool minimised = isMinimized();
    if (minimised != m_bordered.isMinimized()) setMinimised(m_bordered, minimised);
}

void frmMain2::makeTopmost() {
    if (!isVisible()) return;
    desktop::skipFailure(lcPanel(), "make the borderless panel topmost",
                         [this] { m_stacking.setTopmost(*this, desktop::screenRect(*this), true); });
}

void frmMain2::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    makeTopmost();
}

void frmMain2::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QMetaObject::invokeMethod(this, &frmMain2::makeTopmost, Qt::QueuedConnection);
}

void frmMain2::closeEvent(QCloseEvent* event) {
    // Closing the borderless window (the task switcher's close) ends its use; it stays loaded for
    // the next build.
    unload();
    event->accept();
    m_events.borderlessClosed(event->spontaneous());
}

void frmMain2::keyPressEvent(QKeyEvent* event) {
    m_events.panelKeyEvent(desktop::virtualKeyOf(*event, m_input), event->modifiers(), true);
}

void frmMain2::keyReleaseEvent(QKeyEvent* event) {
    // Key-up events of the borderless window are not recorded.
    QWidget::keyReleaseEvent(event);
}

} // namespace panel
