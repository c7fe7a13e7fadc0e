#include "frmMain2.h"

#include "frmMain.h"
#include "matrixlayout.h"
#include "windowstate.h"

#include "desktop/keyevents.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include <cmath>

namespace panel {

frmMain2::frmMain2(frmMain& owner, store::AppState& state, desktop::Desktop& desktop)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), m_owner(owner), m_state(state),
      m_desktop(desktop) {
    setObjectName(QStringLiteral("frmMain2"));
    setWindowTitle(QLatin1String(kBorderlessCaption));
    for (int i = 0; i < store::kButtonCount; ++i) {
        auto* button = new PanelButton(i, *this, this);
        const int left = kColumnBasePitch * (i % store::kMatrixColumns);
        const int top = kRowPitch * (i / store::kMatrixColumns);
        button->setGeometry(toPixels(left), toPixels(top), toPixels(left + kButtonBaseWidth) - toPixels(left),
                            toPixels(top + kButtonHeight) - toPixels(top));
        button->setBorderWidth(std::max(1, toPixels(15)));
        m_keys[static_cast<std::size_t>(i)] = button;
    }
    timCheckState.setObjectName(QStringLiteral("timCheckState"));
    timCheckState.setInterval(500);
    connect(&timCheckState, &QTimer::timeout, this, [this] {
        try {
            timCheckStateTick();
        } catch (...) {
        }
    });
}

double frmMain2::tpp() const {
    return m_owner.twipsPerPixel();
}

int frmMain2::toPixels(double twips) const {
    return static_cast<int>(std::lround(twips / tpp()));
}

QPointF frmMain2::topLeftTwips() const {
    return QPointF(pos().x() * tpp(), pos().y() * tpp());
}

void frmMain2::setTopTwips(double top) {
    move(pos().x(), toPixels(top));
}

void frmMain2::setLeftTwips(double left) {
    move(toPixels(left), pos().y());
}

void frmMain2::build() {
    // 1. Below the screen.
    double screenHeight = 11520;
    try {
        screenHeight = m_desktop.screenSize().height;
    } catch (...) {
    }
    setTopTwips(screenHeight);

    // 2. The bordered panel's outer width and client height, plus 10 twips each, so that the right and
    // bottom borders of the last column and row show.
    const MatrixSize m = matrixSize(m_state.store.profile(m_state.currentProfile));
    const QSizeF outer = m_owner.outerSizeTwips();
    const QSizeF client = m_owner.clientSizeTwips();
    const double width = clientWidthTwips(m) + (outer.width() - client.width()) + 10;
    const double height = client.height() + 10;
    setFixedSize(toPixels(width), toPixels(height));

    // 3. The buttons take over the bordered panel's layout, lettering and colours.
    const bool tips =
        m_state.store.preferences.showToolTips == 1 || m_state.store.preferences.toolTipInTitle == 1;
    for (int r = 0; r < store::kMatrixRows && r <= m.rows + 1; ++r) {
        for (int c = 0; c < store::kMatrixColumns && c <= m.columns + 1; ++c) {
            const int i = store::kMatrixColumns * r + c;
            PanelButton* mine = key(i);
            const PanelButton* theirs = m_owner.key(i);
            const QRect g(theirs->x(), mine->y(), theirs->width(), mine->height());
            if (mine->geometry() != g) mine->setGeometry(g);
            mine->setLettering(theirs->lettering());
            mine->setLetteringColour(theirs->letteringColour());
            mine->setBackColour(theirs->backColour());
            mine->setButtonToolTip(toolTipText(m_state.store.button(m_state.currentProfile, i), tips));
            mine->raise();
        }
    }

    // 4.
    m_state.borderlessShown = true;
    timCheckState.start();
}

void frmMain2::unload() {
    timCheckState.stop();
}

void frmMain2::timCheckStateTick() {
    if (!m_state.borderlessShown) {
        timCheckState.stop();
        return;
    }
    const bool minimised = isMinimized();
    if (minimised != m_owner.isMinimized()) setMinimised(m_owner, minimised);
}

bool frmMain2::buttonDown(int index, int button) {
    return m_owner.keyMouseDown(index, button);
}

void frmMain2::buttonUp(int index, int button, int shift) {
    m_owner.keyMouseUp(index, button, shift);
}

void frmMain2::makeTopmost() {
    if (!isVisible()) return;
    try {
        m_desktop.setTopmost(*this, frmMain::screenPixels(*this), true);
    } catch (...) {
    }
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
    // Closing the borderless window (the task switcher's close) clears borderlessShown; it stays
    // loaded for the next build.
    m_state.borderlessShown = false;
    unload();
    event->accept();
    if (event->spontaneous()) m_owner.borderlessClosedByUser();
}

void frmMain2::keyPressEvent(QKeyEvent* event) {
    m_owner.panelKeyEvent(desktop::virtualKeyOf(*event, m_desktop), event->modifiers(), true);
}

void frmMain2::keyReleaseEvent(QKeyEvent* event) {
    // Key-up events of the borderless window are not recorded.
    QWidget::keyReleaseEvent(event);
}

} // namespace panel
