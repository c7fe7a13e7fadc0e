#include "frmMain.h"

#include "frmMain2.h"
#include "guarded.h"
#include "panelstore.h"
#include "quickpaste.h"

#include "assign/frmascask.h"
#include "assign/frminput.h"
#include "assign/frmstop.h"
#include "assign/frmviewimg.h"
#include "desktop/keyevents.h"
#include "desktop/keys/virtualkeys.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QScreen>

#include <cmath>

namespace panel {

namespace {

const QColor kLeftPressColour(255, 0, 255);
const QColor kRightPressColour(128, 128, 255);

/// Heights of the light lines linHwh(0)..linHwh(10), twips.
constexpr std::array<int, 11> kHwhY{240, 480, 720, 960, 1200, 1440, 1440, 1680, 1920, 2160, 2400};
constexpr int kHorizontalLineEnd = 20000; // horizontal lines run from x 0 to here
constexpr int kVerticalLineEnd = 2640;    // vertical lines run from y 0 to here
constexpr int kFixVerticalLineEnd = 2520; // LinVwhFix runs from y 0 to here
constexpr int kTxtHistoryLeft = 3600;
constexpr int kHiddenRowTop = 2640; // txtHistory and key(250) lie below the matrix area
constexpr int kKey250Left = 3000;

} // namespace

frmMain::frmMain(store::AppState& state, desktop::Desktop& desktop, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_state(state), m_desktop(desktop),
      m_runner(std::make_unique<assign::AssignRunner>(state, desktop, *this)),
      m_tracker(state, desktop, *this), m_edgeHide(state, desktop, *this) {
    setObjectName(QStringLiteral("frmMain"));
    updateTwipsPerPixel();

    createControls();
    createQuickFuncMenu();
    createSystrayMenu();
    m_main2 = std::make_unique<frmMain2>(*this, state, desktop);

    timChckActiveWin.setObjectName(QStringLiteral("timChckActiveWin"));
    timChckActiveWin.setInterval(50);
    connect(&timChckActiveWin, &QTimer::timeout, this, [this] { m_tracker.tick(); });

    timMousePos.setObjectName(QStringLiteral("timMousePos"));
    timMousePos.setInterval(200);
    connect(&timMousePos, &QTimer::timeout, this, [this] { guarded([this] { timMousePosTick(); }); });

    timFlash.setObjectName(QStringLiteral("timFlash"));
    timFlash.setInterval(250);
    connect(&timFlash, &QTimer::timeout, this, [this] { guarded([this] { timFlashTick(); }); });

    timTitleOff.setObjectName(QStringLiteral("timTitleOff"));
    timTitleOff.setInterval(3500);
    timTitleOff.setSingleShot(true);
    connect(&timTitleOff, &QTimer::timeout, this, [this] { guarded([this] { timTitleOffTick(); }); });

    timStartmode.setObjectName(QStringLiteral("timStartmode"));
    timStartmode.setInterval(50);
    timStartmode.setSingleShot(true);
    connect(&timStartmode, &QTimer::timeout, this, [this] { guarded([this] { timStartmodeTick(); }); });

    timW95Focus.setObjectName(QStringLiteral("timW95Focus"));
    timW95Focus.setInterval(500);
    timW95Focus.setSingleShot(true);
    connect(&timW95Focus, &QTimer::timeout, this, [this] { m_tracker.w95FocusTick(); });

    m_popupRunner = [](QMenu& menu, const QPoint& at) { menu.exec(at); };
    m_saveStore = [this] { saveStore(m_state, m_desktop); };
}

frmMain::~frmMain() {
    // A panel that goes without its unload step (tests) takes its tray icon with it.
    if (m_trayAdded) guarded([this] { m_desktop.removeTrayIcon(); });
}

// ==================================================================== controls

void frmMain::createControls() {
    for (int i = 0; i <= store::kButtonCount; ++i)
        m_keys[static_cast<std::size_t>(i)] = new PanelButton(i, *this, this);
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

    m_txtHistory = new QLineEdit(this);
    m_txtHistory->setObjectName(QStringLiteral("txtHistory"));
    m_txtHistory->installEventFilter(this);
    setFocusProxy(m_txtHistory);
    m_txtHistory->setFocus();

    placeDesign();
}

void frmMain::placeDesign() {
    m_designTpp = m_tpp;
    const int border = std::max(1, toPixels(15));
    for (int i = 0; i <= store::kButtonCount; ++i) {
        const int c = i % store::kMatrixColumns;
        const int r = i / store::kMatrixColumns;
        const int left = i < store::kButtonCount ? kColumnBasePitch * c : kKey250Left;
        const int top = i < store::kButtonCount ? kRowPitch * r : kHiddenRowTop;
        key(i)->setGeometry(toPixels(left), toPixels(top), toPixels(left + kButtonBaseWidth) - toPixels(left),
                            toPixels(top + kButtonHeight) - toPixels(top));
        key(i)->setBorderWidth(border);
    }
    const int thick = border;
    auto horizontal = [&](PanelLine* line, int y) {
        line->setGeometry(0, toPixels(y), toPixels(kHorizontalLineEnd), thick);
    };
    auto vertical = [&](PanelLine* line, int x, int yEnd) {
        line->setGeometry(toPixels(x), 0, thick, toPixels(yEnd));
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
    m_txtHistory->setGeometry(toPixels(kTxtHistoryLeft), toPixels(kHiddenRowTop), toPixels(1215),
                              toPixels(285));
}

void frmMain::createQuickFuncMenu() {
    m_mnuQuickFunc = new QMenu(QStringLiteral("QuickFunc"), this);
    m_mnuQuickFunc->setObjectName(QStringLiteral("mnuQuickFunc"));
    const std::array<QString, 3> captions{QStringLiteral("Paste text"), QStringLiteral("Paste url"),
                                          QStringLiteral("Paste doc/rich")};
    for (int i = 0; i < 3; ++i) {
        QAction* action = m_mnuQuickFunc->addAction(captions[static_cast<std::size_t>(i)]);
        action->setObjectName(QStringLiteral("mnuPaste(%1)").arg(i));
        connect(action, &QAction::triggered, this, [this, i] { guarded([this, i] { quickPaste(i); }); });
        m_mnuPaste[static_cast<std::size_t>(i)] = action;
    }
    m_mnuClear = m_mnuQuickFunc->addAction(QStringLiteral("Clear"));
    m_mnuClear->setObjectName(QStringLiteral("mnuClear"));
    connect(m_mnuClear, &QAction::triggered, this, [this] { guarded([this] { quickClear(); }); });
    m_mnuKeysEdit2 = m_mnuQuickFunc->addAction(QStringLiteral("Keys Edit"));
    m_mnuKeysEdit2->setObjectName(QStringLiteral("mnuKeysEdit2"));
    connect(m_mnuKeysEdit2, &QAction::triggered, this, [this] { guarded([this] { quickKeysEdit(); }); });
}

// ==================================================================== places in twips

desktop::Size frmMain::screenTwips() const {
    try {
        const desktop::Size s = m_desktop.screenSize();
        if (s.width > 0 && s.height > 0) return s;
    } catch (...) {
    }
    return desktop::Size{15360, 11520};
}

double frmMain::deviceRatio() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double ratio = screen ? screen->devicePixelRatio() : 1.0;
    return ratio > 0 && std::isfinite(ratio) ? ratio : 1.0;
}

void frmMain::updateTwipsPerPixel() {
    // The desktop counts twips per screen pixel; widgets are placed in Qt's device-independent
    // pixels, which hold devicePixelRatio screen pixels each.
    double tpp = 15.0;
    try {
        tpp = m_desktop.twipsPerPixel();
    } catch (...) {
    }
    if (!(tpp > 0) || !std::isfinite(tpp)) tpp = 15.0;
    m_tpp = tpp * deviceRatio();
}

QRect frmMain::screenPixels(const QWidget& window) {
    const double ratio = deviceRatio();
    auto px = [ratio](int v) { return static_cast<int>(std::lround(v * ratio)); };
    return QRect(px(window.x()), px(window.y()), px(window.width()), px(window.height()));
}

int frmMain::toPixels(double twips) const {
    return static_cast<int>(std::lround(twips / m_tpp));
}

QPointF frmMain::topLeftTwips() const {
    return QPointF(pos().x() * m_tpp, pos().y() * m_tpp);
}

QSizeF frmMain::outerSizeTwips() const {
    const QSize s = frameGeometry().size();
    return QSizeF(s.width() * m_tpp, s.height() * m_tpp);
}

QSizeF frmMain::clientSizeTwips() const {
    return QSizeF(width() * m_tpp, height() * m_tpp);
}

void frmMain::setTopTwips(double top) {
    m_settlePlace = false;
    move(pos().x(), toPixels(top));
}

void frmMain::setLeftTwips(double left) {
    m_settlePlace = false;
    move(toPixels(left), pos().y());
}

// ==================================================================== MakeMatrix

void frmMain::MakeMatrix() {
    const int p = m_state.currentProfile;
    if (p < 0 || p >= store::kProfileCount) return; // no profile to show
    const store::ProfileRecord& profile = m_state.store.profile(p);
    const bool stayInPlace = m_state.profileEditPending || m_state.keysEditActive;
    bool freshUnframed = false;
    updateTwipsPerPixel();
    // A screen of another density: the controls' design places in pixels change with it.
    if (m_tpp != m_designTpp) placeDesign();
    const desktop::Size screen = screenTwips();

    // 1. The borderless window is rebuilt from the fresh layout (step 11).
    closeBorderless();

    // 2. Do the work below the screen.
    if (!stayInPlace) setTopTwips(screen.height);

    const MatrixSize m = matrixSize(profile);

    // 3. Buttons, 4.-5. the 3-D lines.
    layOutButtons(m);
    layOutLines(m);

    // 6. Caption.
    setWindowTitle(profile.name);

    // 7. Size: the client area is C * P by R * 241 twips.
    setFixedSize(toPixels(clientWidthTwips(m)), toPixels(clientHeightTwips(m)));

    // 8. Place.
    double top = bottomOffsetTop(profile, screen.height);
    if (!stayInPlace) {
        const store::RecentPosition recent = m_state.recentPosition.at(static_cast<std::size_t>(p));
        if (recent.top < 1 && recent.left < 1) {
            const QSizeF outer = outerSizeTwips();
            const FreshPlace place =
                freshPlace(profile, screen.width, screen.height, outer.width(), outer.height());
            top = place.top;
            setLeftTwips(place.left);
            // Before the window manager has framed the window its outer size is not known yet; the
            // place is settled again once it is (settlePlace).
            freshUnframed = frameGeometry().size() == size();
        } else {
            top = recent.top;
            setLeftTwips(recent.left);
        }
    }

    // 9. Lettering, tool tips, colours and font of every button.
    paintButtons();

    // 10. Tracking.
    if (!timChckActiveWin.isActive()) timChckActiveWin.start();

    // 11. The window wanted: the borderless one is built at the fresh place.
    if (!stayInPlace) {
        if (m_state.borderState == 1) {
            SwitchBorder();
            m_main2->setTopTwips(top);
        } else {
            unparkAt(topLeftTwips().x(), top);
        }
    }

    m_settlePlace = freshUnframed && m_state.borderState != 1;

    // 12. Give the focus back to the window the user was working in.
    if (!m_state.rememberedTitle.isEmpty()) timW95Focus.start();
}

void frmMain::layOutButtons(const MatrixSize& m) {
    const int pitch = columnPitch(m.buttonWidth);
    const int width = buttonWidthTwips(m.buttonWidth);
    for (int r = 0; r < store::kMatrixRows; ++r) {
        if (r > m.rows + 1) break;
        const int top = toPixels(kRowPitch * r);
        const int height = toPixels(kRowPitch * r + kButtonHeight) - top;
        for (int c = 0; c < store::kMatrixColumns; ++c) {
            if (c > m.columns + 1) break;
            PanelButton* button = key(store::kMatrixColumns * r + c);
            const int left = toPixels(c * pitch);
            const QRect g(left, top, toPixels(c * pitch + width) - left, height);
            if (button->geometry() != g) button->setGeometry(g);
            button->raise();
        }
    }
}

void frmMain::layOutLines(const MatrixSize& m) {
    if (m_state.store.preferences.look3D != 0) {
        for (int k = 0; k < 10; ++k) {
            linHwh(k)->show();
            linHbl(k)->show();
            linHbl(k)->raise();
        }
        const int pitch = columnPitch(m.buttonWidth);
        for (int i = 0; i < 25; ++i) {
            const bool shown = i <= m.columns + 1;
            PanelLine* white = linVwh(i);
            PanelLine* dark = linVbl(i);
            white->setVisible(shown);
            dark->setVisible(shown);
            white->move(toPixels((i + 1) * pitch - 5), 0);
            dark->move(toPixels((i + 1) * pitch - 15), 0);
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

QFont frmMain::panelFont() {
    const store::FontRecord& f = m_state.store.activeFont;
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

QColor frmMain::paletteBack(int index) const {
    return backColour(m_state.store, m_state.currentProfile, index);
}

void frmMain::paintButtons() {
    const int p = m_state.currentProfile;
    const QFont font = panelFont();
    const bool showTips = m_state.store.preferences.showToolTips != 0;
    for (int i = 0; i < store::kButtonCount; ++i) {
        const store::ButtonRecord& record = m_state.store.button(p, i);
        PanelButton* button = key(i);
        button->setLetteringFont(font);
        button->setLettering(lettering(record));
        button->setButtonToolTip(toolTipText(record, showTips));
        button->setBackColour(backColour(m_state.store, p, i));
        button->setLetteringColour(letteringColour(m_state.store, p, i));
    }
}

// ==================================================================== window events

void frmMain::makeTopmost() {
    if (!isVisible()) return;
    guarded([this] { m_desktop.setTopmost(*this, screenPixels(*this), true); });
}

void frmMain::settlePlace() {
    if (!m_settlePlace || !isVisible() || m_state.borderlessShown) return;
    if (frameGeometry().size() == size()) return; // not framed yet
    m_settlePlace = false;
    const store::ProfileRecord& profile = m_state.store.profile(m_state.currentProfile);
    const desktop::Size screen = screenTwips();
    const QSizeF outer = outerSizeTwips();
    const FreshPlace place = freshPlace(profile, screen.width, screen.height, outer.width(), outer.height());
    const QPoint at(toPixels(place.left), toPixels(place.top));
    if (at != pos()) move(at);
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    makeTopmost();
    settlePlace();
}

void frmMain::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (m_unparkPlace && isVisible() && frameGeometry().size() != size()) {
        const QPoint wanted = *m_unparkPlace;
        m_unparkPlace.reset();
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
        timStartmode.start();
    }
}

void frmMain::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && m_state.keysEditActive && isMinimized())
        QMetaObject::invokeMethod(this, &QWidget::showNormal, Qt::QueuedConnection);
}

void frmMain::keyPressEvent(QKeyEvent* event) {
    panelKeyEvent(desktop::virtualKeyOf(*event, m_desktop), event->modifiers(), true);
}

void frmMain::keyReleaseEvent(QKeyEvent* event) {
    panelKeyEvent(desktop::virtualKeyOf(*event, m_desktop), event->modifiers(), false);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_txtHistory &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        auto* key = static_cast<QKeyEvent*>(event);
        panelKeyEvent(desktop::virtualKeyOf(*key, m_desktop), key->modifiers(),
                      event->type() == QEvent::KeyPress);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmMain::panelKeyEvent(int virtualKey, Qt::KeyboardModifiers modifiers, bool down) {
    using namespace desktop::keys;
    int shift = shiftState(modifiers);
    // The state after the event: a modifier key's own press counts, its release does not.
    const int own = virtualKey == VK_SHIFT ? 1 : virtualKey == VK_CONTROL ? 2 : virtualKey == VK_MENU ? 4 : 0;
    shift = down ? (shift | own) : (shift & ~own);
    m_state.panelShiftState = shift;
    if (down) guarded([&] { panelKeyDown(virtualKey, shift); });
}

// ==================================================================== clicks

bool frmMain::keyMouseDown(int index, int button) {
    if (index < 0 || index >= store::kButtonCount) return false;
    timFlash.stop();
    if (m_state.keysEditActive) {
        for (int i = 0; i < store::kButtonCount; ++i) {
            key(i)->setBackColour(paletteBack(i));
            key(i)->setDraggable(false);
        }
        key(index)->setDraggable(true);
    }
    const QColor* feedback = button == kLeftButton    ? &kLeftPressColour
                             : button == kRightButton ? &kRightPressColour
                                                      : nullptr;
    if (feedback) {
        key(index)->setBackColour(*feedback);
        if (m_state.borderlessShown) m_main2->key(index)->setBackColour(*feedback);
    }
    m_state.currentButton = index;
    const store::ButtonRecord& record = m_state.store.button(m_state.currentProfile, index);
    if (button == kRightButton && !m_state.keysEditActive && record.rightAssign.isEmpty()) {
        guarded([&] { showQuickFuncMenu(index); });
        return false;
    }
    return true;
}

void frmMain::awaitForegroundState() {
    // The window manager makes a clicked panel the active window; the desktop learns of it from an
    // event that can arrive a little after the click itself. The runner must see the panel in front
    // (so that it brings the target back before typing), so wait briefly until the desktop agrees.
    QWidget* active = QApplication::activeWindow();
    if (active != this && active != m_main2.get()) return;
    const auto own = static_cast<desktop::WindowId>(active->winId());
    for (int i = 0; i < 20 && m_desktop.foregroundWindow() != own; ++i)
        m_desktop.waitForEvents(0.01);
}

void frmMain::keyMouseUp(int index, int button, int shift) {
    try {
        awaitForegroundState();
        m_runner->playClick(index, button, shift);
    } catch (...) {
        // The runner reports what the user must see; nothing leaves the event handler.
    }
}

void frmMain::keyMouseMove(int index) {
    if (index < 0 || index >= store::kButtonCount) return;
    timTitleOff.stop();
    const QString& name = m_state.store.profile(m_state.currentProfile).name;
    const QString hover = hoverText(m_state.store.button(m_state.currentProfile, index));
    if (m_state.store.preferences.toolTipInTitle != 0 && !hover.isEmpty()) {
        if (windowTitle() != hover) setWindowTitle(hover);
        timTitleOff.start();
    } else if (windowTitle() != name) {
        setWindowTitle(name);
    }
}

void frmMain::timTitleOffTick() {
    timTitleOff.stop();
    const QString& name = m_state.store.profile(m_state.currentProfile).name;
    if (windowTitle() != name) setWindowTitle(name);
}

int frmMain::buttonAt(const QPoint& globalPos) {
    const QPoint local = mapFromGlobal(globalPos);
    const QObjectList& stack = children();
    for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
        auto* button = dynamic_cast<PanelButton*>(*it);
        if (button && button->isVisible() && button->geometry().contains(local)) return button->index();
    }
    return -1;
}

void frmMain::keyDragDrop(int source, int target) {
    if (!m_state.keysEditActive || source < 0 || source >= store::kButtonCount || target < 0 ||
        target >= store::kButtonCount || source != m_state.currentButton || target == source)
        return;
    const int p = m_state.currentProfile;
    std::swap(m_state.store.button(p, source), m_state.store.button(p, target));
    key(source)->setDraggable(false);
    key(target)->setDraggable(true);
    m_state.currentButton = target;
    MakeMatrix();
}

void frmMain::timFlashTick() {
    m_state.flashPhase = m_state.flashPhase == 0 ? 1 : 0;
    const int i = m_state.currentButton;
    if (i < 0 || i >= store::kButtonCount) return;
    key(i)->setBackColour(m_state.flashPhase == 0 ? kLeftPressColour : paletteBack(i));
}

// ==================================================================== QuickFunc menu

void frmMain::showQuickFuncMenu(int index) {
    const store::ButtonRecord& record = m_state.store.button(m_state.currentProfile, index);
    QString clip;
    bool rich = false;
    guarded([&] { clip = m_desktop.clipboardText(desktop::ClipFormat::PlainText); });
    guarded([&] { rich = m_desktop.clipboardHasFormat(desktop::ClipFormat::RichText); });
    const QuickFuncEnabling e = quickFuncEnabling(clip, rich, record);
    mnuPaste(0)->setEnabled(e.pasteText);
    mnuPaste(1)->setEnabled(e.pasteUrl);
    mnuPaste(2)->setEnabled(e.pasteRich);
    m_mnuClear->setEnabled(e.clear);
    m_popupRunner(*m_mnuQuickFunc, QCursor::pos());
    restoreButtonColor(index);
}

void frmMain::quickPaste(int entry) {
    const int b = m_state.currentButton;
    store::ButtonRecord& record = m_state.store.button(m_state.currentProfile, b);
    if (entry == 2) {
        pasteRich(record, m_desktop.clipboardText(desktop::ClipFormat::RichText));
    } else {
        const QString clip = m_desktop.clipboardText(desktop::ClipFormat::PlainText);
        if (entry == 1)
            pasteUrl(record, clip);
        else
            pasteText(record, clip);
    }
    showButtonResult(b);
    save();
}

void frmMain::quickClear() {
    const int b = m_state.currentButton;
    clearButton(m_state.store.button(m_state.currentProfile, b));
    showButtonResult(b);
    save();
}

void frmMain::showButtonResult(int index) {
    const store::ButtonRecord& record = m_state.store.button(m_state.currentProfile, index);
    const QString tip =
        record.toolTip.isEmpty() ? QString() : QLatin1Char(' ') + record.toolTip + QLatin1Char(' ');
    key(index)->setLettering(record.caption);
    key(index)->setButtonToolTip(tip);
    if (m_state.borderlessShown) {
        m_main2->key(index)->setLettering(record.caption);
        m_main2->key(index)->setButtonToolTip(tip);
    }
}

void frmMain::quickKeysEdit() {
    OpenEditor(2);
    startFlash();
}

void frmMain::save() {
    if (m_saveStore) m_saveStore();
}

// ==================================================================== assign::Shell

void frmMain::restoreButtonColor(int index) {
    if (index < 0 || index >= store::kButtonCount) return;
    const QColor back = paletteBack(index);
    key(index)->setBackColour(back);
    if (m_state.borderlessShown) m_main2->key(index)->setBackColour(back);
}

void frmMain::startFlash() {
    timFlash.start();
}

store::WindowHandle frmMain::panelWindow() {
    return static_cast<store::WindowHandle>(winId());
}

store::WindowHandle frmMain::borderlessWindow() {
    return m_state.borderlessShown ? static_cast<store::WindowHandle>(m_main2->winId()) : 0;
}

bool frmMain::isPanelWindow(desktop::WindowId window) {
    return window == panelWindow() || (m_state.borderlessShown && window == borderlessWindow());
}

QString frmMain::activePanelCaption() {
    return m_state.borderlessShown ? m_main2->windowTitle() : windowTitle();
}

void frmMain::showStopWindow() {
    if (!m_stop) {
        QWidget* owner = m_state.borderlessShown ? static_cast<QWidget*>(m_main2.get()) : this;
        m_stop = new assign::frmStop(m_state, m_desktop, owner);
        m_stop->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_stop->show();
}

void frmMain::closeStopWindow() {
    if (m_stop) m_stop->close();
}

void frmMain::showViewer(const QImage& picture) {
    assign::frmViewImg::showModal(m_state, m_desktop, picture, &activePanelWindow());
}

void frmMain::askCode() {
    assign::frmASCASK prompt(m_state, m_desktop, this, m_state.borderlessShown ? m_main2.get() : nullptr);
    prompt.exec();
}

void frmMain::askText() {
    assign::frmInput prompt(m_state, m_desktop, &activePanelWindow());
    prompt.exec();
}

void frmMain::clipHistoryStep() {
    // Clipboard recording arrives with the Clip History.
}

} // namespace panel
