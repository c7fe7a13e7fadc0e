#include "frmMain.h"

#include "panellog.h"

#include "desktop/failures.h"
#include "desktop/keyevents.h"
#include "dialogs/textbox.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QTimer>

namespace panel {

namespace {

/// Heights of the light lines linHwh(0)..linHwh(10), twips.
constexpr std::array<int, 11> kHwhY{240, 480, 720, 960, 1200, 1440, 1440, 1680, 1920, 2160, 2400};
constexpr int kHorizontalLineEnd = 20000; // horizontal lines run from x 0 to here
constexpr int kVerticalLineEnd = 2640;    // vertical lines run from y 0 to here
constexpr int kFixVerticalLineEnd = 2520; // LinVwhFix runs from y 0 to here
constexpr int kTxtHistoryLeft = 3600;
constexpr int kHiddenRowTop = 2640; // txtHistory and key(250) lie below the matrix area
constexpr int kKey250Left = 3000;

} // namespace

frmMain::frmMain(PanelEvents& events, desktop::Input& input, desktop::Screen& screen,
                 desktop::Stacking& stacking)
    // Above the other windows whenever it is mapped: the window manager keeps the state across every
    // map and unmap only when the window asks for it each time (Qt does, with the hint).
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                           Qt::WindowStaysOnTopHint),
      m_events(events), m_input(input), m_stacking(stacking), m_units(screen) {
    setObjectName(QStringLiteral("frmMain"));
    // The yellow tool tips show while the user works in another window, as the panel always is.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // Coming into sight (the start, the automatic hide's and the edge hide's re-show, the tray icon)
    // it leaves the keyboard focus with the window the user works in; a click on it activates it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    createControls();
}

// ==================================================================== controls

void frmMain::createControls() {
    for (int i = 0; i <= store::kButtonCount; ++i)
        m_keys[static_cast<std::size_t>(i)] = new PanelButton(i, m_events, this);
    key(store::kButtonCount)->hide();

    const QPalette pal = QGuiApplication::palette();
    const QColor white(255, 255, 255);
    const QColor darkShadow = pal.color(QPalette::Active, QPalette::Shadow);
    const QColor light = pal.color(QPalette::Active, QPalette::Midlight);
    auto line = [&](const QString& name, const QColor& colour) {
        auto* l = new PanelLine(name, this);
        l->setColour(colour);
        return l;
    };
    for (int k = 0; k < 11; ++k)
        m_linHwh[static_cast<std::size_t>(k)] = line(QStringLiteral("linHwh(%1)").arg(k), white);
    for (int k = 0; k < 10; ++k)
        m_linHbl[static_cast<std::size_t>(k)] = line(QStringLiteral("linHbl(%1)").arg(k), darkShadow);
    for (int i = 0; i < 25; ++i) {
        m_linVwh[static_cast<std::size_t>(i)] = line(QStringLiteral("linVwh(%1)").arg(i), white);
        m_linVbl[static_cast<std::size_t>(i)] = line(QStringLiteral("linVbl(%1)").arg(i), darkShadow);
    }
    m_linHwhFix = line(QStringLiteral("linHwhFix"), light);
    m_LinVwhFix = line(QStringLiteral("LinVwhFix"), light);

    m_txtHistory = dialogs::newTextBox(this);
    m_txtHistory->setObjectName(QStringLiteral("txtHistory"));
    m_txtHistory->setAccessibleName(QStringLiteral("Panel hot keys"));
    m_txtHistory->installEventFilter(this);
    setFocusProxy(m_txtHistory);
    m_txtHistory->setFocus();

    placeDesign();
}

void frmMain::updateDesign() {
    if (m_units.twipsPerPixel() != m_designTpp || m_units.twipsPerScreenPixel() != m_designScreenTpp)
        placeDesign();
}

void frmMain::placeDesign() {
    m_designTpp = m_units.twipsPerPixel();
    m_designScreenTpp = m_units.twipsPerScreenPixel();
    const int border = m_units.lineScreenPixels(); // device pixels
    for (int i = 0; i <= store::kButtonCount; ++i) {
        const int c = i % store::kMatrixColumns;
        const int r = i / store::kMatrixColumns;
        const int left = i < store::kButtonCount ? kColumnBasePitch * c : kKey250Left;
        const int top = i < store::kButtonCount ? kRowPitch * r : kHiddenRowTop;
        key(i)->setGeometry(m_units.toPixels(left), m_units.toPixels(top),
                            m_units.spanPixels(left, kButtonBaseWidth),
                            m_units.spanPixels(top, kButtonHeight));
        key(i)->setBorderWidth(border);
    }
    auto horizontal = [&](PanelLine* line, int y) {
        line->place(Qt::Horizontal, m_units.toPixels(y), border, 0, m_units.toPixels(kHorizontalLineEnd));
    };
    auto vertical = [&](PanelLine* line, int x, int yEnd) {
        line->place(Qt::Vertical, m_units.toPixels(x), border, 0, m_units.toPixels(yEnd));
    };
    for (int k = 0; k < 11; ++k)
        horizontal(linHwh(k), kHwhY[static_cast<std::size_t>(k)]);
    for (int k = 0; k < 10; ++k)
        horizontal(linHbl(k), kRowPitch * (k + 1) - 20);
    for (int i = 0; i < 25; ++i) {
        vertical(linVwh(i), (i + 1) * kColumnBasePitch - 5, kVerticalLineEnd);
        vertical(linVbl(i), (i + 1) * kColumnBasePitch - 15, kVerticalLineEnd);
    }
    horizontal(m_linHwhFix, 0);
    vertical(m_LinVwhFix, 0, kFixVerticalLineEnd);
    m_txtHistory->setGeometry(m_units.toPixels(kTxtHistoryLeft), m_units.toPixels(kHiddenRowTop),
                              m_units.toPixels(1215), m_units.toPixels(285));
}

// ==================================================================== layout and painting

void frmMain::layOutMatrix(const MatrixSize& m, bool look3D) {
    const int pitch = columnPitch(m.buttonWidth);
    const int width = buttonWidthTwips(m.buttonWidth);
    for (int r = 0; r < store::kMatrixRows; ++r) {
        if (r > m.rows + 1) break;
        const int top = m_units.toPixels(kRowPitch * r);
        const int height = m_units.spanPixels(kRowPitch * r, kButtonHeight);
        for (int c = 0; c < store::kMatrixColumns; ++c) {
            if (c > m.columns + 1) break;
            PanelButton* button = key(store::kMatrixColumns * r + c);
            const QRect g(m_units.toPixels(c * pitch), top, m_units.spanPixels(c * pitch, width), height);
            if (button->geometry() != g) button->setGeometry(g);
            button->raise();
        }
    }

    if (look3D) {
        for (int k = 0; k < 10; ++k) {
            linHwh(k)->show();
            linHbl(k)->show();
            linHbl(k)->raise();
        }
        for (int i = 0; i < 25; ++i) {
            const bool shown = i <= m.columns + 1;
            PanelLine* white = linVwh(i);
            PanelLine* dark = linVbl(i);
            white->setVisible(shown);
            dark->setVisible(shown);
            white->place(Qt::Vertical, m_units.toPixels((i + 1) * pitch - 5), white->thickness(), 0,
                         white->height());
            dark->place(Qt::Vertical, m_units.toPixels((i + 1) * pitch - 15), dark->thickness(), 0,
                        dark->height());
            white->raise();
            dark->raise();
        }
        m_LinVwhFix->raise();
        m_linHwhFix->raise();
    } else {
        for (int k = 0; k < 10; ++k) {
            linHwh(k)->hide();
            linHbl(k)->hide();
        }
        for (int i = 0; i < 25; ++i) {
            linVwh(i)->hide();
            linVbl(i)->hide();
        }
    }
    for (int k = 0; k < 10; ++k)
        linHwh(k)->raise();
}

void frmMain::setClientSize(const MatrixSize& m) {
    setFixedSize(m_units.toPixels(clientWidthTwips(m), clientHeightTwips(m)));
}

QFont frmMain::panelFont(const store::FontRecord& f) {
    if (m_fontKnown && f == m_fontFor) return m_font;
    // A face the desktop does not have (the classic "MS Sans Serif" among them) becomes the desktop's
    // own sans-serif face at the same size.
    QString family = f.fontName;
    if (family.isEmpty() || !QFontDatabase::hasFamily(family)) {
        QFont sans(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
        sans.setStyleHint(QFont::SansSerif);
        family = QFontInfo(sans).family();
    }
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(f.fontSize > 0 ? f.fontSize : 8);
    font.setBold(f.fontBold);
    font.setItalic(f.fontItalic);
    m_font = font;
    m_fontFor = f;
    m_fontKnown = true;
    return m_font;
}

void frmMain::paintButtons(const store::ProfileStore& store, int p, bool showTips) {
    const QFont font = panelFont(store.activeFont);
    for (int i = 0; i < store::kButtonCount; ++i) {
        const store::ButtonRecord& record = store.button(p, i);
        PanelButton* button = key(i);
        button->setLetteringFont(font);
        button->setLettering(lettering(record));
        button->setButtonToolTip(toolTipText(record, showTips));
        button->setBackColour(backColour(store, p, i));
        button->setLetteringColour(letteringColour(store, p, i));
    }
}

void frmMain::setSelectionPointer(bool on) {
    for (int i = 0; i < store::kButtonCount; ++i)
        key(i)->setSelectionPointer(on);
}

// ==================================================================== places in twips

QPointF frmMain::topLeftTwips() const {
    const QPoint at = framePlace();
    return QPointF(m_units.toTwips(at.x()), m_units.toTwips(at.y()));
}

QSizeF frmMain::outerSizeTwips() const {
    const QSize s = frameGeometry().size();
    return QSizeF(m_units.toTwips(s.width()), m_units.toTwips(s.height()));
}

QSizeF frmMain::clientSizeTwips() const {
    return QSizeF(m_units.toTwips(width()), m_units.toTwips(height()));
}

QSizeF frmMain::frameExtentTwips() const {
    const QSize extent = framed() && isVisible() ? frameGeometry().size() - size() : m_frameExtent;
    return QSizeF(m_units.toTwips(extent.width()), m_units.toTwips(extent.height()));
}

QPoint frmMain::framePlace() const {
    return m_wantedFrame.value_or(pos());
}

void frmMain::setTopTwips(double top) {
    moveFrameTo(QPoint(framePlace().x(), m_units.toPixels(top)));
}

void frmMain::setLeftTwips(double left) {
    moveFrameTo(QPoint(m_units.toPixels(left), framePlace().y()));
}

void frmMain::moveFrameTo(const QPoint& at) {
    m_settle = nullptr;
    if (isVisible() && !framed()) {
        // Mapped a moment ago and not framed yet: Qt places the client area where the frame should
        // go. The client goes inside the frame it had, and the place is checked once more when the
        // window is framed (moveEvent).
        move(at + m_frameOffset);
        m_wantedFrame = at;
        QTimer::singleShot(1000, this, [this] { m_wantedFrame.reset(); });
        return;
    }
    m_wantedFrame.reset();
    move(at);
}

void frmMain::settleWhenFramed(std::function<QPoint()> where) {
    m_settle = std::move(where);
}

void frmMain::settlePlace() {
    if (isVisible() && framed()) {
        m_frameExtent = frameGeometry().size() - size();
        m_frameOffset = geometry().topLeft() - frameGeometry().topLeft();
    }
    if (!m_settle || !isVisible() || m_parked || !framed()) return;
    const std::function<QPoint()> where = std::move(m_settle);
    m_settle = nullptr;
    const QPoint at = where();
    if (at != pos()) move(at);
}

void frmMain::park() {
    m_parked = true;
    hide();
}

void frmMain::unparkAt(double left, double top) {
    setLeftTwips(left);
    setTopTwips(top);
    if (!m_parked) return;
    m_parked = false;
    // Mapped anew, the window has no frame until the window manager gives it one.
    const QPoint wanted = pos();
    show();
    moveFrameTo(wanted);
}

// ==================================================================== window events

void frmMain::makeTopmost() {
    if (!isVisible()) return;
    desktop::skipFailure(lcPanel(), "make the bordered panel topmost",
                         [this] { m_stacking.setTopmost(*this, desktop::screenRect(*this), true); });
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    makeTopmost();
    settlePlace();
}

void frmMain::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (m_wantedFrame && isVisible() && framed()) {
        const QPoint wanted = *m_wantedFrame;
        m_wantedFrame.reset();
        if (pos() != wanted) move(wanted);
    }
    settlePlace();
}

void frmMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Made topmost once the window is really mapped.
    QMetaObject::invokeMethod(this, &frmMain::makeTopmost, Qt::QueuedConnection);
    QMetaObject::invokeMethod(this, &frmMain::settlePlace, Qt::QueuedConnection);
    if (!m_shownOnce) {
        m_shownOnce = true;
        m_events.panelFirstShown();
    }
}

void frmMain::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) m_events.panelWindowStateChanged();
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (m_events.panelCloseRequested(event->spontaneous()))
        event->accept();
    else
        event->ignore();
}

void frmMain::keyEvent(const QKeyEvent& event, bool down) {
    m_events.panelKeyEvent(desktop::virtualKeyOf(event, m_input), event.modifiers(), down);
}

void frmMain::keyPressEvent(QKeyEvent* event) {
    keyEvent(*event, true);
}

void frmMain::keyReleaseEvent(QKeyEvent* event) {
    keyEvent(*event, false);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_txtHistory &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        keyEvent(*static_cast<QKeyEvent*>(event), event->type() == QEvent::KeyPress);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace panel
