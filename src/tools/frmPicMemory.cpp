#include "frmPicMemory.h"

#include "toolplace.h"
#include "toolwindows.h"

#include "desktop/failures.h"
#include "desktop/picturefile.h"
#include "desktop/reporterror.h"
#include "desktop/units.h"
#include "desktop/widgets/messagebox.h"
#include "dialogs/windowplace.h"
#include "files/safefile.h"
#include "store/programpath.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

namespace tools {

namespace {

using namespace Qt::StringLiterals;
using desktop::Control;
using desktop::Kind;

// The layout, in twips.
constexpr int kWindowWidth = 7680;
constexpr int kWindowHeight = 4200;
constexpr int kSlotStepX = 1155; // a slot's frame and the gap to the next
constexpr int kSlotStepY = 2070;
constexpr int kSlotWidth = 1095;
constexpr int kSlotHeight = 2010;
constexpr int kPicture = 975;     // the picture area
constexpr int kUnscaledLess = 20; // the unscaled view is this much less high
constexpr int kSlotButtonHeight = 300;
constexpr int kRight = 5925; // the right-hand column
constexpr int kRightWidth = 1695;
constexpr int kPreviewWidth = 1575;
constexpr int kPreviewHeight = 1625;

const QString kEnlargeTip = QStringLiteral(" Click to enlarge ");

/// The ten slots, the upper row and then the lower one, and the column at the right.
std::vector<Control> memoryForm() {
    std::vector<Control> rows;
    const auto button = [&](const QString& name, const QString& caption, desktop::TwipRect place,
                            const QString& role, const QString& parent = {}) {
        rows.push_back({.name = name,
                        .kind = Kind::Button,
                        .caption = caption,
                        .place = place,
                        .parent = parent,
                        .role = role});
    };
    const auto picture = [&](const QString& name, desktop::TwipRect place, const QString& role,
                             const QString& parent) {
        rows.push_back({.name = name,
                        .kind = Kind::Label,
                        .place = place,
                        .parent = parent,
                        .toolTip = kEnlargeTip,
                        .role = role});
    };
    for (int i = 0; i < frmPicMemory::kSlots; ++i) {
        const QString frame = desktop::indexed("fraSlot", i);
        const QString number = QString::number(i + 1);
        rows.push_back(
            {.name = frame,
             .kind = Kind::Frame,
             .place = {60 + (i % 5) * kSlotStepX, 60 + (i / 5) * kSlotStepY, kSlotWidth, kSlotHeight}});
        button(desktop::indexed("cmdToClip", i), u"Copy"_s, {60, 45, kPicture, kSlotButtonHeight},
               u"Copy "_s + number, frame);
        button(desktop::indexed("cmdFromClip", i), u"Paste"_s, {60, 360, kPicture, kSlotButtonHeight},
               u"Paste "_s + number, frame);
        picture(desktop::indexed("Image1", i), {60, 675, kPicture, kPicture}, u"Picture "_s + number, frame);
        // The unscaled view lies on the stretching one: same left, top and width, a little less high.
        picture(desktop::indexed("Picture1", i), {60, 675, kPicture, kPicture - kUnscaledLess},
                u"Picture "_s + number, frame);
        button(desktop::indexed("cmdClear", i), u"Clear"_s, {60, 1665, kPicture, kSlotButtonHeight},
               u"Clear "_s + number, frame);
    }
    rows.push_back(
        {.name = u"Line1"_s, .kind = Kind::VLine, .place = {kRight - 90, 60, 30, kWindowHeight - 120}});
    rows.push_back(
        {.name = u"fraClipboard"_s, .kind = Kind::Frame, .place = {kRight, 60, kRightWidth, 2070}});
    rows.push_back({.name = u"lblClipboard"_s,
                    .kind = Kind::Label,
                    .caption = u"Clipboard"_s,
                    .place = {60, 60, 900, 285},
                    .parent = u"fraClipboard"_s});
    button(u"cmdClearClip"_s, u"Clear"_s, {960, 45, 675, kSlotButtonHeight}, u"Clear clipboard"_s,
           u"fraClipboard"_s);
    picture(u"imgClip"_s, {60, 375, kPreviewWidth, kPreviewHeight}, u"Clipboard picture"_s,
            u"fraClipboard"_s);
    picture(u"picClip"_s, {60, 375, kPreviewWidth, kPreviewHeight}, u"Clipboard picture"_s,
            u"fraClipboard"_s);
    rows.push_back({.name = u"Line2"_s, .kind = Kind::HLine, .place = {kRight, 2190, kRightWidth, 30}});
    rows.push_back({.name = u"chckOnTop"_s,
                    .kind = Kind::CheckBox,
                    .caption = u"Always on &Top"_s,
                    .place = {kRight, 2265, kRightWidth, 285},
                    .role = u"Always on Top"_s});
    rows.push_back({.name = u"chckStretch"_s,
                    .kind = Kind::CheckBox,
                    .caption = u"Str&etch"_s,
                    .place = {kRight, 2565, kRightWidth, 285},
                    .role = u"Stretch"_s});
    button(u"cmdClearAll"_s, u"Clear &All"_s, {kRight + kRightWidth - 975, 2895, 975, 330}, u"Clear All"_s);
    button(u"cmdMain(0)"_s, u"&Save"_s, {kRight, 3285, 825, 360}, u"Save"_s);
    button(u"cmdUnDo"_s, u"&Load"_s, {kRight + kRightWidth - 825, 3285, 825, 360}, u"Load"_s);
    button(u"cmdOK"_s, u"&OK"_s, {kRight, 3720, 825, 360}, u"OK"_s);
    button(u"cmdClose"_s, u"&Cancel"_s, {kRight + kRightWidth - 825, 3720, 825, 360}, u"Cancel"_s);
    // Outside the visible area: it takes the focus after every action.
    button(u"cmdDummy"_s, u"d"_s, {-3000, -3000, 300, 300}, u"Focus holder"_s);
    return rows;
}

/// A picture area: the pointing hand and the tool tip say a click enlarges it.
QLabel* pictureArea(QLabel* area, bool stretched) {
    area->setCursor(Qt::PointingHandCursor);
    area->setScaledContents(stretched);
    area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return area;
}

} // namespace

QString frmPicMemory::slotFile(int i) {
    return store::ProgramPath(QStringLiteral("picmem\\IMG%1.BMP").arg(i + 1, 2, 10, QChar(u'0')));
}

frmPicMemory::frmPicMemory(const dialogs::WindowContext& context, ToolMemory& memory)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_context(context), m_state(context.state), m_screen(context.desktop.screen),
      m_clipboard(context.desktop.clipboard), m_pictures(context.desktop.pictures),
      m_messageBoxes(context.desktop.messageBoxes), m_stacking(context.widgets.stacking), m_memory(memory),
      m_form(*this, memoryForm()) {
    setObjectName(QStringLiteral("frmPicMemory"));
    setWindowTitle(QStringLiteral("Image Memory [F9]"));
    setAttribute(Qt::WA_AlwaysShowToolTips);
    const desktop::Units units(m_screen);
    const auto button = [this](const QString& name) {
        auto* b = m_form.get<QPushButton>(name);
        b->setAutoDefault(false);
        return b;
    };

    for (int i = 0; i < kSlots; ++i) {
        const auto s = static_cast<std::size_t>(i);
        m_form.get<QFrame>(desktop::indexed("fraSlot", i))->setFrameStyle(QFrame::Box | QFrame::Plain);
        cmdToClip[s] = button(desktop::indexed("cmdToClip", i));
        cmdFromClip[s] = button(desktop::indexed("cmdFromClip", i));
        cmdClear[s] = button(desktop::indexed("cmdClear", i));
        Image1[s] = pictureArea(m_form.get<QLabel>(desktop::indexed("Image1", i)), true);
        Picture1[s] = pictureArea(m_form.get<QLabel>(desktop::indexed("Picture1", i)), false);
        for (QLabel* area : {Image1[s], Picture1[s]})
            area->installEventFilter(this);
        connect(cmdToClip[s], &QPushButton::clicked, this, [this, i] { cmdToClip_Click(i); });
        connect(cmdFromClip[s], &QPushButton::clicked, this, [this, i] { cmdFromClip_Click(i); });
        connect(cmdClear[s], &QPushButton::clicked, this, [this, i] { cmdClear_Click(i); });
    }

    m_form.get<QFrame>(u"fraClipboard"_s)->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* title = m_form.get<QLabel>(u"lblClipboard"_s);
    QFont underlined = title->font();
    underlined.setUnderline(true);
    title->setFont(underlined);
    QPalette darkRed = title->palette();
    darkRed.setColor(QPalette::WindowText, QColor(128, 0, 0));
    title->setPalette(darkRed);
    cmdClearClip = button(u"cmdClearClip"_s);
    connect(cmdClearClip, &QPushButton::clicked, this, [this] {
        clearClipboard();
        focusTo(cmdDummy);
    });
    imgClip = pictureArea(m_form.get<QLabel>(u"imgClip"_s), true);
    picClip = pictureArea(m_form.get<QLabel>(u"picClip"_s), false);
    for (QLabel* area : {imgClip, picClip})
        area->installEventFilter(this);

    chckOnTop = m_form.get<QCheckBox>(u"chckOnTop"_s);
    connect(chckOnTop, &QCheckBox::clicked, this, [this] { chckOnTop_Click(); });
    chckStretch = m_form.get<QCheckBox>(u"chckStretch"_s);
    connect(chckStretch, &QCheckBox::clicked, this, [this] { chckStretch_Click(); });

    cmdClearAll = button(u"cmdClearAll"_s);
    connect(cmdClearAll, &QPushButton::clicked, this, [this] { cmdClearAll_Click(); });
    cmdMain[0] = button(u"cmdMain(0)"_s);
    connect(cmdMain[0], &QPushButton::clicked, this, [this] { save(); });
    cmdUnDo = button(u"cmdUnDo"_s);
    connect(cmdUnDo, &QPushButton::clicked, this, [this] { cmdUnDo_Click(); });
    cmdOK = button(u"cmdOK"_s);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    cmdClose = button(u"cmdClose"_s);
    connect(cmdClose, &QPushButton::clicked, this, [this] { close(); });
    cmdDummy = button(u"cmdDummy"_s);

    mnuSlct = new QMenu(this);
    mnuSlct->setObjectName(QStringLiteral("mnuSlct"));
    const auto entry = [](QMenu* menu, const QString& caption, const QString& name) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        return action;
    };
    mnuCut = entry(mnuSlct, QStringLiteral("Cut"), QStringLiteral("mnuCut"));
    mnuCopy = entry(mnuSlct, QStringLiteral("Copy"), QStringLiteral("mnuCopy"));
    mnuPaste = entry(mnuSlct, QStringLiteral("Paste"), QStringLiteral("mnuPaste"));
    mnuClear = entry(mnuSlct, QStringLiteral("Clear"), QStringLiteral("mnuClear"));
    connect(mnuCut, &QAction::triggered, this, [this] {
        cmdToClip_Click(m_menuSlot);
        cmdClear_Click(m_menuSlot);
    });
    connect(mnuCopy, &QAction::triggered, this, [this] { cmdToClip_Click(m_menuSlot); });
    connect(mnuPaste, &QAction::triggered, this, [this] { cmdFromClip_Click(m_menuSlot); });
    connect(mnuClear, &QAction::triggered, this, [this] { cmdClear_Click(m_menuSlot); });
    mnuSelectClip = new QMenu(this);
    mnuSelectClip->setObjectName(QStringLiteral("mnuSelectClip"));
    mnuClearClip = entry(mnuSelectClip, QStringLiteral("Clear"), QStringLiteral("mnuClearClip"));
    connect(mnuClearClip, &QAction::triggered, this, [this] { clearClipboard(); });

    timGetClip.setObjectName(QStringLiteral("timGetClip"));
    timGetClip.setInterval(100);
    connect(&timGetClip, &QTimer::timeout, this, [this] { timGetClip_Timer(); });

    const QSizeF size = m_form.fit(units, {kWindowWidth, kWindowHeight});
    setFixedSize(units.toPixels(size.width(), size.height()));

    // Load.
    loadFiles();
    cmdMain[0]->setEnabled(false);
    cmdUnDo->setEnabled(false);
    chckOnTop->setChecked(m_memory.imageOnTop == 1);
    chckStretch->setChecked(m_memory.imageStretch == 1);
    chckStretch_Click();
    m_state.imageMemoryOpen = true;
    timGetClip_Timer();
    timGetClip.start();
}

frmPicMemory::~frmPicMemory() {
    m_state.imageMemoryOpen = false;
}

// ==================================================================== slots and preview

void frmPicMemory::setSlot(int i, const QImage& picture) {
    const auto s = static_cast<std::size_t>(i);
    m_slots[s] = picture;
    if (picture.isNull()) {
        Image1[s]->clear();
        Picture1[s]->clear();
        return;
    }
    const QPixmap pixmap = QPixmap::fromImage(picture);
    Image1[s]->setPixmap(pixmap);
    Picture1[s]->setPixmap(pixmap);
}

void frmPicMemory::showPreview(const QImage& picture) {
    m_preview = picture;
    if (picture.isNull()) {
        imgClip->clear();
        picClip->clear();
        return;
    }
    const QPixmap pixmap = QPixmap::fromImage(picture);
    imgClip->setPixmap(pixmap);
    picClip->setPixmap(pixmap);
}

void frmPicMemory::loadFiles() {
    for (int i = 0; i < kSlots; ++i) {
        // A missing, empty or unreadable file leaves the slot as it was.
        desktop::skipFailure(lcToolWindows(), "load a picture file", [&] {
            const QImage picture = m_pictures.loadPicture(slotFile(i));
            if (!picture.isNull()) setSlot(i, picture);
        });
    }
}

void frmPicMemory::changed() {
    cmdMain[0]->setEnabled(true);
    cmdUnDo->setEnabled(true);
    focusTo(cmdDummy);
}

void frmPicMemory::clearClipboard() {
    desktop::skipFailure(lcToolWindows(), "clear the clipboard", [this] { m_clipboard.clearClipboard(); });
}

void frmPicMemory::cmdToClip_Click(int i) {
    desktop::skipFailure(lcToolWindows(), "copy a picture to the clipboard", [&] {
        m_clipboard.clearClipboard();
        m_clipboard.setClipboardImage(slotPicture(i));
    });
    focusTo(cmdDummy);
}

void frmPicMemory::cmdFromClip_Click(int i) {
    desktop::skipFailure(lcToolWindows(), "paste the clipboard's picture",
                         [&] { setSlot(i, m_clipboard.clipboardImage()); });
    changed();
}

void frmPicMemory::cmdClear_Click(int i) {
    setSlot(i, QImage());
    changed();
}

void frmPicMemory::cmdClearAll_Click() {
    for (int i = 0; i < kSlots; ++i)
        cmdClear_Click(i);
    changed();
}

void frmPicMemory::cmdUnDo_Click() {
    for (int i = 0; i < kSlots; ++i)
        setSlot(i, QImage());
    loadFiles();
    cmdMain[0]->setEnabled(false);
    cmdUnDo->setEnabled(false);
    focusTo(cmdDummy);
}

// ==================================================================== saving

bool frmPicMemory::save() {
    // The ten files are written all or none: a full disk, or a name that is a pipe, a link or a
    // folder, leaves every file as it was, and the message names the file that failed.
    std::vector<desktop::PictureFile> pictures;
    for (int i = 0; i < kSlots; ++i)
        pictures.push_back({slotFile(i), slotPicture(i)}); // an empty slot: an empty file
    QString failure;
    try {
        // The first save makes the folder.
        files::makeFolders(QFileInfo(slotFile(0)).absolutePath());
        desktop::savePictureFiles(pictures);
    } catch (const files::FileError& e) {
        failure = e.description();
    } catch (const desktop::Failure& e) {
        failure = e.description() + QStringLiteral(" No picture file was changed.");
    }
    if (!failure.isEmpty()) {
        desktop::ReportError(m_messageBoxes, failure, desktop::ownerOf(*this));
        return false;
    }
    cmdMain[0]->setEnabled(false);
    cmdUnDo->setEnabled(false);
    cmdClose->setEnabled(false);
    focusTo(cmdDummy);
    return true;
}

void frmPicMemory::cmdOK_Click() {
    QPointer<frmPicMemory> self(this);
    // A save that failed keeps the window open, so that nothing is lost unasked.
    if (save() && self) close();
}

// ==================================================================== check boxes

void frmPicMemory::chckOnTop_Click() {
    const QRect place(pos(), size());
    desktop::skipFailure(lcToolWindows(), "stacking of the Image Memory", [&] {
        m_stacking.setTopmost(*this, desktop::Units::toScreen(place), chckOnTop->isChecked());
    });
    focusTo(cmdDummy);
}

void frmPicMemory::chckStretch_Click() {
    const bool stretched = chckStretch->isChecked();
    for (int i = 0; i < kSlots; ++i) {
        Image1[static_cast<std::size_t>(i)]->setVisible(stretched);
        Picture1[static_cast<std::size_t>(i)]->setVisible(!stretched);
    }
    imgClip->setVisible(stretched);
    picClip->setVisible(!stretched);
    focusTo(cmdDummy);
}

// ==================================================================== pictures, menus, viewer

bool frmPicMemory::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        if (watched == imgClip || watched == picClip) {
            pictureMouseDown(-1, button);
            return true;
        }
        for (int i = 0; i < kSlots; ++i) {
            const auto s = static_cast<std::size_t>(i);
            if (watched == Image1[s] || watched == Picture1[s]) {
                pictureMouseDown(i, button);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmPicMemory::pictureMouseDown(int i, Qt::MouseButton button) {
    desktop::containFailure(lcToolWindows(), "Image Memory picture", [&] {
        if (i < 0) {
            if (button == Qt::RightButton) {
                mnuClearClip->setEnabled(!m_preview.isNull());
                if (m_popupRunner)
                    m_popupRunner(*mnuSelectClip);
                else
                    mnuSelectClip->exec(QCursor::pos());
            } else {
                enlarge(desktop::valueOrSkip(lcToolWindows(), "read the clipboard's picture", QImage(),
                                             [this] { return m_clipboard.clipboardImage(); }));
            }
            return;
        }
        if (button != Qt::RightButton) {
            enlarge(slotPicture(i));
            return;
        }
        const bool filled = !slotPicture(i).isNull();
        mnuCut->setEnabled(filled);
        mnuCopy->setEnabled(filled);
        mnuClear->setEnabled(filled);
        mnuPaste->setEnabled(!filled);
        m_menuSlot = i;
        if (m_popupRunner)
            m_popupRunner(*mnuSlct);
        else
            mnuSlct->exec(QCursor::pos());
    });
}

void frmPicMemory::enlarge(const QImage& picture) {
    rememberPlace();
    QPointer<frmPicMemory> self(this);
    {
        const store::FlagScope lock(m_state.hideLock);
        hide();
        m_context.shell.showViewer(picture);
    }
    if (!self) return;
    show();
}

// ==================================================================== timer, showing, closing

void frmPicMemory::timGetClip_Timer() {
    desktop::containFailure(lcToolWindows(), "clipboard preview", [this] {
        // The clipboard is read only after it changed. Rich text on it hides any picture.
        const std::uint64_t serial = m_clipboard.clipboardSerial();
        if (!m_previewKnown || serial != m_previewSerial) {
            m_previewKnown = true;
            m_previewSerial = serial;
            QImage picture;
            desktop::skipFailure(lcToolWindows(), "read the clipboard's picture", [&] {
                if (!m_clipboard.clipboardHasFormat(desktop::ClipFormat::RichText))
                    picture = m_clipboard.clipboardImage();
            });
            showPreview(picture);
        }
    });
    m_memory.imageStretch = chckStretch->isChecked() ? 1 : 0;
    m_memory.imageOnTop = chckOnTop->isChecked() ? 1 : 0;
    bool anyFilled = false;
    for (int i = 0; i < kSlots; ++i) {
        const auto s = static_cast<std::size_t>(i);
        const bool filled = !m_slots[s].isNull();
        anyFilled = anyFilled || filled;
        cmdToClip[s]->setEnabled(filled);
        cmdClear[s]->setEnabled(filled);
        // A filled slot must be cleared before another picture goes into it.
        cmdFromClip[s]->setEnabled(!filled && !m_preview.isNull());
    }
    cmdClearAll->setEnabled(anyFilled);
    cmdClearClip->setEnabled(!m_preview.isNull());
    mnuClearClip->setEnabled(!m_preview.isNull());
}

void frmPicMemory::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    const desktop::Units units(m_screen);
    const RememberedPlace remembered = m_memory.imageMemoryPlace;
    const bool centred = remembered.left <= 0 && remembered.top <= 0;
    const auto frameAt = [centred, remembered, units](const QSize& frame) {
        if (centred) return units.centredOnScreen(frame).topLeft();
        return QPoint(units.toPixels(remembered.left), units.toPixels(remembered.top));
    };
    const QRect place(frameAt(frameGeometry().size()), size());
    if (chckOnTop->isChecked())
        dialogs::placeTopmost(m_stacking, *this, place);
    else
        move(place.topLeft());
    dialogs::keepFrameAt(*this, frameAt);
    focusTo(cmdDummy);
}

void frmPicMemory::rememberPlace() {
    if (isMaximized()) return;
    const desktop::Units units(m_screen);
    const QPoint at = frameGeometry().topLeft();
    m_memory.imageMemoryPlace = RememberedPlace{static_cast<std::int16_t>(qRound(units.toTwips(at.x()))),
                                                static_cast<std::int16_t>(qRound(units.toTwips(at.y())))};
}

void frmPicMemory::closeEvent(QCloseEvent* event) {
    rememberPlace();
    m_state.imageMemoryOpen = false;
    timGetClip.stop();
    event->accept();
}

} // namespace tools
