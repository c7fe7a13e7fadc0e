#include "frmOptKeys.h"

#include "assigncheck.h"
#include "buttonfields.h"
#include "commandlist.h"
#include "editorlog.h"
#include "frmColor.h"

#include "assign/textfile.h"
#include "desktop/failures.h"
#include "desktop/keyevents.h"
#include "desktop/reporterror.h"
#include "desktop/units.h"
#include "desktop/widgets/messagebox.h"
#include "dialogs/savestore.h"
#include "dialogs/textbox.h"
#include "dialogs/windowplace.h"
#include "store/profilesdat.h"
#include "store/programpath.h"
#include "store/storeerror.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace editor {

namespace {

// The window rules count the outer size; the frame is taken as a sizeable window's usual one, so
// that the layout is the same under every window manager.
constexpr double kFrameWidth = 120;  // twips: the left and right borders
constexpr double kFrameHeight = 420; // twips: the title bar and the borders

constexpr double kDesignWidth = 8700; // outer, twips
constexpr double kDesignHeight = 6600;
constexpr double kMinWidth = 6735;
constexpr double kMinHeight = 5145;
constexpr double kPanelGap = 300;

constexpr double kLeftColumn = 120;
constexpr double kToolColumn = 2400;
constexpr double kAssignColumn = 3240;
constexpr double kListTop = 1515;
constexpr double kRowHeight = 300;
constexpr double kButtonHeight = 375;

constexpr double kContainerLeft = 3240;
constexpr double kContainerWidth = 1215;
constexpr double kRecordingWidth = 2310;
constexpr double kContainerHeight = 375;

constexpr int kRecTickMs = 10;

const QColor kHintColour(255, 0, 0);
const QColor kSideColour(128, 0, 0);

const QString kMouseTip = QStringLiteral(" Use these values for the /MOUSE.  commands ");
const QString kBackTip = QStringLiteral(" Change the backcolor for the button ");
const QString kFontTip = QStringLiteral(" Change the fontcolor for the button ");
const QString kSizeTip = QStringLiteral(" To change size of this requester ");

/// The assign box shows line breaks as LF; the store keeps CR LF.
QString shownForm(const QString& assign) {
    QString text = assign;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

/// What the assign box holds. Its plain text would give a no-break space as a blank and a line
/// separator as a line break: an assign only shown would come back changed.
QString boxText(const QPlainTextEdit& box) {
    QString text = box.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

QString storedForm(const QString& shown) {
    QString text = shown;
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

template <class W> W* named(W* widget, const QString& name, const QString& accessible) {
    widget->setObjectName(name);
    widget->setAccessibleName(accessible);
    return widget;
}

QString indexed(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

QString withoutAccessKey(QString caption) {
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return caption;
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    p.setColor(QPalette::ButtonText, colour);
    widget->setPalette(p);
}

void setBackColour(QWidget* widget, const QColor& colour) {
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, colour);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

} // namespace

// ==================================================================== construction

frmOptKeys::frmOptKeys(const dialogs::WindowContext& context, EditorMemory& memory)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_context(context), m_state(context.state), m_input(context.desktop.input),
      m_windows(context.desktop.windows), m_screen(context.desktop.screen),
      m_clipboard(context.desktop.clipboard), m_sound(context.desktop.sound),
      m_messageBoxes(context.desktop.messageBoxes), m_stacking(context.widgets.stacking),
      m_shell(context.shell), m_memory(memory),
      m_recorder(context.desktop.input, context.desktop.windows, context.desktop.clock, *this) {
    setObjectName(QStringLiteral("frmOptKeys"));
    setWindowTitle(QStringLiteral("Keys Edit [F3]"));
    QFont small = font();
    small.setPointSizeF(8.0);
    setFont(small);
    createControls();
    createTimers();
    load();
}

frmOptKeys::~frmOptKeys() {
    // A window destroyed without its close (the program ends) still gives back what it holds.
    if (!m_unloaded) {
        if (m_recorder.recording()) m_recorder.stop();
        m_hideLock.reset();
        m_state.keysEditActive = false;
    }
}

void frmOptKeys::createControls() {
    const std::array<QString, 10> captions{
        QStringLiteral("Back Color"),
        QStringLiteral("Font Color"),
        QStringLiteral("Name"),
        QStringLiteral("Button assign"),
        QStringLiteral("Key and command list"),
        QStringLiteral("Yellow help text (tool tip)"),
        QStringLiteral("Button select by mouse click (left && right) on Plinkerpad panel !"),
        QStringLiteral("MButton"),
        QStringLiteral("- Change button position via drag && drop on Plinkerpad panel -"),
        QStringLiteral("Sample")};
    for (int i = 0; i < 10; ++i) {
        QString text = captions.at(static_cast<std::size_t>(i));
        text.replace(QStringLiteral("&&"), QStringLiteral("&"));
        lbl.at(static_cast<std::size_t>(i)) = named(new QLabel(text, this), indexed("lbl", i), text);
    }
    setTextColour(lbl[6], kHintColour);
    setTextColour(lbl[8], kHintColour);
    lbl[0]->setToolTip(kBackTip);
    lbl[1]->setToolTip(kFontTip);
    lbl[7]->setToolTip(
        QStringLiteral(" Remember you have to plains per button, one for click with the left and one "
                       "for click the Plinkerpad button with the right mouse button "));

    const std::array<QString, 2> xy{QStringLiteral("x :"), QStringLiteral("y :")};
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<std::size_t>(i);
        lblXY[k] = named(new QLabel(xy[k], this), indexed("lblXY", i), xy[k]);
        lblXY[k]->setToolTip(kMouseTip);
        lblMxy[k] = named(new QLabel(this), indexed("lblMxy", i),
                          i == 0 ? QStringLiteral("Pointer x") : QStringLiteral("Pointer y"));
        lblMxy[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblMxy[k]->setToolTip(kMouseTip);
    }

    txtButtText = named(dialogs::newTextBox(this), QStringLiteral("txtButtText"), QStringLiteral("Name"));
    connect(txtButtText, &QLineEdit::textChanged, this, [this] { txtButtText_Change(); });
    txtTTT = named(dialogs::newTextBox(this), QStringLiteral("txtTTT"),
                   QStringLiteral("Yellow help text (tool tip)"));
    txtTTT->setToolTip(
        QStringLiteral(" Give the button your own helpline, you will see, if you stay with the mouse "
                       "pointer on this button "));
    connect(txtTTT, &QLineEdit::textChanged, this, [this] { txtTTT_Change(); });

    lblColor = named(new QLabel(QStringLiteral("A"), this), QStringLiteral("lblColor"),
                     QStringLiteral("Colour sample"));
    lblColor->setAlignment(Qt::AlignCenter);
    lblColor->setFrameShape(QFrame::Box);
    lblColor->setToolTip(QStringLiteral(" Shows how the button will looks like if you change the colors "));
    lbl[9]->setToolTip(lblColor->toolTip());

    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<std::size_t>(i);
        lblColorNo[k] =
            named(new QLabel(this), indexed("lblColorNo", i),
                  i == 0 ? QStringLiteral("Back colour number") : QStringLiteral("Font colour number"));
        lblColorNo[k]->setAlignment(Qt::AlignCenter);
        lblColorNo[k]->setFrameShape(QFrame::Panel);
        lblColorNo[k]->setFrameShadow(QFrame::Sunken);
        lblColorNo[k]->setToolTip(i == 0 ? kBackTip : kFontTip);
    }
    for (int i = 0; i < 4; ++i) {
        const QString caption = i < 2 ? QStringLiteral("+") : QStringLiteral("--");
        auto* b = named(new QPushButton(caption, this), indexed("cmdColor", i),
                        QStringLiteral("%1 %2").arg(i % 2 == 0 ? QStringLiteral("Back colour")
                                                               : QStringLiteral("Font colour"),
                                                    i < 2 ? QStringLiteral("up") : QStringLiteral("down")));
        b->setToolTip(i % 2 == 0 ? kBackTip : kFontTip);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdColor_Click(i); });
        cmdColor.at(static_cast<std::size_t>(i)) = b;
    }
    for (int i = 0; i < 2; ++i) {
        auto* b = named(new QPushButton(QStringLiteral("..."), this), indexed("cmdColReq", i),
                        i == 0 ? QStringLiteral("Choose back color") : QStringLiteral("Choose font color"));
        b->setToolTip(i == 0 ? QStringLiteral(" Choose back color by a color requester ")
                             : QStringLiteral(" Choose font color by a color requester "));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdColReq_Click(i); });
        cmdColReq.at(static_cast<std::size_t>(i)) = b;
    }

    lstOverview =
        named(new QListWidget(this), QStringLiteral("lstOverview"), QStringLiteral("Key and command list"));
    lstOverview->addItems(commandEntries());
    lstOverview->setCurrentRow(-1);
    connect(lstOverview, &QListWidget::itemDoubleClicked, this, [this] {
        desktop::containFailure(lcEditor(), "insert a command", [this] { insertSelectedEntry(); });
    });

    lblCmdDesc = named(new QLabel(this), QStringLiteral("lblCmdDesc"), QStringLiteral("Command description"));
    lblCmdDesc->setFrameShape(QFrame::Box);
    lblCmdDesc->setTextFormat(Qt::PlainText); // the descriptions come from a file of the user's
    lblCmdDesc->setWordWrap(true);
    lblCmdDesc->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cmdPush[0] = named(new QToolButton(this), QStringLiteral("cmdPush(0)"), QStringLiteral("Insert command"));
    cmdPush[0]->setArrowType(Qt::RightArrow);
    cmdPush[0]->setToolTip(
        QStringLiteral(" Copy the selected command from the command list into the button assign "
                       "area (same effect by doppleclick in command list) "));
    connect(cmdPush[0], &QToolButton::clicked, this, [this] {
        desktop::containFailure(lcEditor(), "insert a command", [this] { insertSelectedEntry(); });
    });

    const std::array<QString, 5> tools{QStringLiteral("&Delete"), QStringLiteral("Cop&y"),
                                       QStringLiteral("&Paste"), QStringLiteral("Cu&t"),
                                       QStringLiteral("&Undo")};
    const std::array<QString, 5> toolTips{
        QStringLiteral(" Will delete the entries of this button "),
        QStringLiteral(" Will copy the entries of this Plinkerpad button into the internal clipboard "),
        QStringLiteral(" Will paste the internal clipboard to this Plinkerpad button "),
        QStringLiteral(" Will delete the entries and copy into the internal clipboard "),
        QStringLiteral(" Ooops! Was a mistake, pls. make my last delete/cut procedure undo ")};
    for (int i = 0; i < 5; ++i) {
        const auto k = static_cast<std::size_t>(i);
        auto* b = named(new QPushButton(tools[k], this), indexed("cmdTool", i), withoutAccessKey(tools[k]));
        b->setToolTip(toolTips[k]);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this,
                [this, i] { desktop::containFailure(lcEditor(), "tool", [this, i] { cmdTool_Click(i); }); });
        cmdTool[k] = b;
    }

    txtStore = named(new QPlainTextEdit(this), QStringLiteral("txtStore"), QStringLiteral("Button assign"));
    txtStore->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtStore->setTabChangesFocus(true);
    txtStore->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtStore->installEventFilter(this);
    m_caretWatch = std::make_unique<desktop::KeyPressWatch>([this](const desktop::NativeKeyPress& press) {
        bool taken = false;
        desktop::containFailure(lcEditor(), "key converter", [&] { taken = convertCaretKey(press); });
        return taken;
    });
    connect(txtStore, &QPlainTextEdit::textChanged, this, [this] { txtStore_Change(); });

    chckConvert = named(new QCheckBox(QStringLiteral("&Key - To - Command converter"), this),
                        QStringLiteral("chckConvert"), QStringLiteral("Key - To - Command converter"));
    chckConvert->setToolTip(
        QStringLiteral(" Ex.: Pressing Enter key in button assign will not move cursor into next "
                       "line but convert key stroke to command {KEY.ENTER} * Press ^ -key "
                       "instead of TAB-key "));
    connect(chckConvert, &QCheckBox::clicked, this, [this] { txtStore->setFocus(); });

    lblLeftRight = named(new QLabel(QStringLiteral("Left"), this), QStringLiteral("lblLeftRight"),
                         QStringLiteral("Assign side"));
    QFont bold = lblLeftRight->font();
    bold.setBold(true);
    lblLeftRight->setFont(bold);
    setTextColour(lblLeftRight, kSideColour);
    lblLeftRight->setToolTip(lbl[7]->toolTip());
    cmdLeftRight = named(new QPushButton(QStringLiteral("L- R"), this), QStringLiteral("cmdLeftRight"),
                         QStringLiteral("L- R"));
    cmdLeftRight->setToolTip(QStringLiteral(" Change the plain for the left & right mouse button here "));
    cmdLeftRight->setAutoDefault(false);
    connect(cmdLeftRight, &QPushButton::clicked, this, [this] { cmdLeftRight_Click(); });

    Container[0] = named(new QFrame(this), QStringLiteral("Container(0)"), QStringLiteral("Recorder"));
    cmdRec = named(new QPushButton(QStringLiteral("&REC"), Container[0]), QStringLiteral("cmdRec"),
                   QStringLiteral("REC"));
    cmdRec->setAutoDefault(false);
    connect(cmdRec, &QPushButton::clicked, this,
            [this] { desktop::containFailure(lcEditor(), "REC", [this] { cmdRec_Click(); }); });
    lblRecAction = named(new QLabel(QStringLiteral("Free"), Container[0]), QStringLiteral("lblRecAction"),
                         QStringLiteral("Recorder state"));
    lblRecAction->setAlignment(Qt::AlignCenter);
    lblRecAction->setFrameShape(QFrame::Box);
    cmdDelay = named(new QPushButton(QStringLiteral("Delay +1 sec"), Container[0]),
                     QStringLiteral("cmdDelay"), QStringLiteral("Delay +1 sec"));
    cmdDelay->setAutoDefault(false);
    // Cut off by its container except while recording: out of the Tab order until then.
    cmdDelay->setFocusPolicy(Qt::NoFocus);
    connect(cmdDelay, &QPushButton::clicked, this,
            [this] { desktop::containFailure(lcEditor(), "Delay +1 sec", [this] { cmdDelay_Click(); }); });

    cmdPasteRick = named(new QPushButton(QStringLiteral("R&ich"), this), QStringLiteral("cmdPasteRick"),
                         QStringLiteral("Rich"));
    cmdPasteRick->setToolTip(
        QStringLiteral(" Paste Rich-Text (Word-Doc) from Clipboard into Button assign "));
    cmdPasteRick->setAutoDefault(false);
    cmdPasteRick->setEnabled(false);
    connect(cmdPasteRick, &QPushButton::clicked, this,
            [this] { desktop::containFailure(lcEditor(), "rich paste", [this] { cmdPasteRick_Click(); }); });

    const std::array<QString, 4> mains{QStringLiteral("&OK"), QStringLiteral("&Cancel"),
                                       QStringLiteral("&Help"), QStringLiteral("&Survey")};
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        auto* b = named(new QPushButton(mains[k], this), indexed("cmdMain", i), withoutAccessKey(mains[k]));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] {
            desktop::containFailure(lcEditor(), "main button", [this, i] { cmdMain_Click(i); });
        });
        cmdMain[k] = b;
    }

    const std::array<Qt::ArrowType, 2> posArrows{Qt::LeftArrow, Qt::UpArrow};
    const std::array<Qt::ArrowType, 2> sizeArrows{Qt::RightArrow, Qt::DownArrow};
    const std::array<QString, 2> posNames{QStringLiteral("Window to the left edge"),
                                          QStringLiteral("Window to the top edge")};
    const std::array<QString, 2> sizeNames{QStringLiteral("Window wider"), QStringLiteral("Window higher")};
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<std::size_t>(i);
        cmdPos[k] = named(new QToolButton(this), indexed("cmdPos", i), posNames[k]);
        cmdPos[k]->setArrowType(posArrows[k]);
        cmdPos[k]->setToolTip(kSizeTip);
        connect(cmdPos[k], &QToolButton::clicked, this, [this, i] { cmdPos_Click(i); });
        cmdSize[k] = named(new QToolButton(this), indexed("cmdSize", i), sizeNames[k]);
        cmdSize[k]->setArrowType(sizeArrows[k]);
        cmdSize[k]->setToolTip(kSizeTip);
        connect(cmdSize[k], &QToolButton::clicked, this, [this, i] { cmdSize_Click(i); });
    }

    cmdDummy =
        named(new QPushButton(QStringLiteral("d"), this), QStringLiteral("cmdDummy"), QStringLiteral("d"));
    cmdDummy->setAutoDefault(false);
    cmdDummy->setFocusPolicy(Qt::ClickFocus); // out of the Tab order; it takes the focus when told

    // The fixed places of the controls; the ones that follow the window's size are placed in layOut.
    const desktop::Units units(m_screen);
    auto place = [&units](QWidget* w, double left, double top, double width, double height) {
        w->setGeometry(units.toPixels(left), units.toPixels(top), units.spanPixels(left, width),
                       units.spanPixels(top, height));
    };
    place(lbl[6], kLeftColumn, 60, 5760, 240);
    place(lbl[8], kLeftColumn, 300, 5760, 240);
    place(cmdPos[0], 6000, 60, 270, 225);
    place(cmdPos[1], 6300, 60, 270, 225);
    place(cmdSize[0], 6000, 300, 270, 225);
    place(cmdSize[1], 6300, 300, 270, 225);

    place(lbl[2], kLeftColumn, 600, 500, kRowHeight);
    place(txtButtText, 620, 600, 1200, kRowHeight);
    place(lbl[5], 1920, 600, 2480, kRowHeight);
    place(txtTTT, 4420, 600, 2180, kRowHeight);

    place(lbl[0], kLeftColumn, 960, 900, kRowHeight);
    place(lblColorNo[0], 1020, 960, 330, kRowHeight);
    place(cmdColor[2], 1380, 960, 300, kRowHeight);
    place(cmdColor[0], 1680, 960, 300, kRowHeight);
    place(cmdColReq[0], 1980, 960, 300, kRowHeight);
    place(lbl[1], kToolColumn, 960, 840, kRowHeight);
    place(lblColorNo[1], kAssignColumn, 960, 330, kRowHeight);
    place(cmdColor[3], 3600, 960, 300, kRowHeight);
    place(cmdColor[1], 3900, 960, 300, kRowHeight);
    place(cmdColReq[1], 4200, 960, 300, kRowHeight);
    place(lbl[9], 4620, 960, 660, kRowHeight);
    place(lblColor, 5280, 960, 480, kRowHeight);

    place(lbl[4], kLeftColumn, 1290, 2160, 225);
    place(lbl[3], kAssignColumn, 1290, 1200, 225);
    place(lblXY[0], 4620, 1290, 240, 225);
    place(lblMxy[0], 4860, 1290, 540, 225);
    place(lblXY[1], 5520, 1290, 240, 225);
    place(lblMxy[1], 5760, 1290, 540, 225);

    place(cmdPush[0], kToolColumn, kListTop, 720, kRowHeight);
    // Delete, Cut, Copy, Paste, Undo from the top down.
    const std::array<int, 5> toolOrder{0, 3, 1, 2, 4};
    for (std::size_t row = 0; row < toolOrder.size(); ++row)
        place(cmdTool.at(static_cast<std::size_t>(toolOrder[row])), kToolColumn, 1875 + 300.0 * row, 720,
              kRowHeight);
    place(lbl[7], kToolColumn, 3450, 720, 240);
    place(lblLeftRight, kToolColumn, 3690, 720, 240);
    place(cmdLeftRight, kToolColumn, 3930, 720, kRowHeight);

    place(cmdRec, 0, 0, 600, kContainerHeight);
    place(lblRecAction, 600, 0, 615, kContainerHeight);
    place(cmdDelay, kContainerWidth, 0, kRecordingWidth - kContainerWidth, kContainerHeight);
}

void frmOptKeys::createTimers() {
    auto timer = [this](QTimer& t, const char* name, int interval, auto tick) {
        t.setParent(this);
        t.setObjectName(QLatin1String(name));
        t.setInterval(interval);
        connect(&t, &QTimer::timeout, this,
                [name, tick] { desktop::containFailure(lcEditor(), name, tick); });
    };
    timer(timChckOverSelected, "timChckOverSelected", 250, [this] { descriptionTick(); });
    timer(timChckRich, "timChckRich", 10, [this] { richTick(); });
    // As often as the desktop's timers allow; presses between two ticks are still seen
    // ("pressed since last asked").
    timer(timRec, "timRec", kRecTickMs, [this] { recordTick(); });
    timer(timSwitchConv, "timSwitchConv", 1, [] {});
    timChckOverSelected.start();
    timChckRich.start();
}

// ==================================================================== load, place, layout

void frmOptKeys::load() {
    const desktop::Units units(m_screen);
    const desktop::Size screen = units.screenTwips();
    QRectF rect(0, 0, kDesignWidth, kDesignHeight);
    const RememberedRect& known = m_memory.keysEditRect;
    if (known.known()) {
        rect = QRectF(known.left, known.top, known.width, known.height);
    } else {
        const QRectF panel = m_shell.panelFrameTwips();
        rect.moveLeft((screen.width - rect.width()) / 2);
        double top = panel.top() - rect.height() - kPanelGap;
        if (top < 0) top = panel.top() + panel.height() + kPanelGap;
        rect.moveTop(top);
    }
    m_loadRect = rect;
    m_storeAtOpen = m_state.store;
    setMinimumSize(units.toPixels(kMinWidth - kFrameWidth), units.toPixels(kMinHeight - kFrameHeight));
    setRectTwips(rect);

    lblRecAction->setAutoFillBackground(true);
    timRec.stop();
    m_state.keysEditActive = true;
    m_descIndex = 0;
}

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
    const desktop::Units units(m_screen);
    if (m_recorder.recording()) {
        // The window is the recorder's strip while it records.
        if (isMaximized()) return;
        const QSize strip(units.toPixels(kRecordingWidth), units.toPixels(kContainerHeight - 30));
        if (size() != strip) resize(strip);
        return;
    }
    if (m_shownOnce && isVisible()) makeTopmost();
    if (!m_hideLock) m_hideLock.emplace(m_state.hideLock);

    const double W = units.toTwips(width()) + kFrameWidth;
    const double H = units.toTwips(height()) + kFrameHeight;
    auto place = [&units](QWidget* w, double left, double top, double width, double height) {
        w->setGeometry(units.toPixels(left), units.toPixels(top),
                       units.spanPixels(left, std::max(width, 0.0)),
                       units.spanPixels(top, std::max(height, 0.0)));
    };
    place(lstOverview, kLeftColumn, kListTop, 2160, H - 2940);
    place(txtStore, kAssignColumn, kListTop, W - 3480, H - 3210);
    place(cmdMain[0], kAssignColumn, H - 905, 1020, kButtonHeight);
    place(cmdMain[1], 4380, H - 905, 1020, kButtonHeight);
    place(cmdMain[2], 5520, H - 905, 1020, kButtonHeight);
    place(cmdMain[3], 5580, H - 1355, 960, kButtonHeight);
    place(cmdPasteRick, 4560, H - 1355, 900, kButtonHeight);
    place(Container[0], kContainerLeft, H - 1355, kContainerWidth, kContainerHeight);
    place(chckConvert, kAssignColumn, H - 1665, 3300, 255);
    place(lblCmdDesc, kLeftColumn, H - 1425, 2160, 885);
    place(cmdDummy, kLeftColumn, H + 100, 300, 300);
    UpdateToolState();
}

// ==================================================================== the button and the boxes

store::ButtonRecord& frmOptKeys::button() {
    return m_state.store.button(m_state.currentProfile,
                                std::clamp(m_state.currentButton, 0, store::kButtonCount - 1));
}

QString& frmOptKeys::shownAssign() {
    store::ButtonRecord& b = button();
    return m_state.currentSide == 2 ? b.rightAssign : b.leftAssign;
}

void frmOptKeys::setAssignBox(const QString& assign) {
    const QString shown = shownForm(assign);
    if (boxText(*txtStore) != shown) txtStore->setPlainText(shown);
    txtStore->moveCursor(QTextCursor::End);
}

QString frmOptKeys::assignBoxText() const {
    return storedForm(boxText(*txtStore));
}

void frmOptKeys::FillDates() {
    m_filling = true;
    const store::ButtonRecord b = button();
    {
        const QSignalBlocker blockName(txtButtText);
        const QSignalBlocker blockTip(txtTTT);
        const QSignalBlocker blockAssign(txtStore);
        txtButtText->setText(b.caption);
        txtTTT->setText(b.toolTip);
        // A long text shows from its beginning.
        txtButtText->setCursorPosition(0);
        txtTTT->setCursorPosition(0);
        setAssignBox(m_state.currentSide == 2 ? b.rightAssign : b.leftAssign);
    }
    // Each box's change writes its value back and refreshes the panel button.
    txtButtText_Change();
    txtTTT_Change();
    txtStore_Change();
    m_filling = false;
    ShowColorSample();
    m_memory.toolUndo = ButtonFields{};
    lblLeftRight->setText(m_state.currentSide == 2 ? QStringLiteral("Right") : QStringLiteral("Left"));
    UpdateToolState();
}

void frmOptKeys::ShowColorSample() {
    const store::ButtonRecord& b = button();
    const int back = colourIndexOf(b.backColorIndex);
    const int fore = colourIndexOf(b.fontColorIndex);
    QPalette p = lblColor->palette();
    p.setColor(QPalette::Window, paletteColour(m_state.store.palette, back));
    p.setColor(QPalette::WindowText, paletteColour(m_state.store.palette, fore));
    lblColor->setPalette(p);
    lblColor->setAutoFillBackground(true);
    lblColorNo[0]->setText(QString::number(back + 1));
    lblColorNo[1]->setText(QString::number(fore + 1));
}

void frmOptKeys::UpdateToolState() {
    if (m_recorder.recording()) return;
    const store::ButtonRecord& b = button();
    const QString& other = m_state.currentSide == 2 ? b.leftAssign : b.rightAssign;
    const bool holds = !txtButtText->text().isEmpty() || !txtTTT->text().isEmpty() ||
                       !boxText(*txtStore).isEmpty() || !other.isEmpty() ||
                       lblColorNo[0]->text() != QLatin1String("1") ||
                       lblColorNo[1]->text() != QLatin1String("16");
    cmdTool[0]->setEnabled(holds);
    cmdTool[3]->setEnabled(holds);
    cmdTool[1]->setEnabled(holds);
    const bool undo = std::any_of(m_memory.toolUndo.begin(), m_memory.toolUndo.end(),
                                  [](const QString& s) { return !s.isEmpty(); });
    cmdTool[4]->setEnabled(undo);
    bool paste = false;
    if (!undo) {
        for (int k = 0; k < kFieldCount; ++k) {
            const QString& clip = m_memory.toolClipboard.at(static_cast<std::size_t>(k));
            if (!clip.isEmpty() && clip != field(b, k)) paste = true;
        }
    }
    cmdTool[2]->setEnabled(paste);
    const bool empty = boxText(*txtStore).isEmpty();
    cmdRec->setEnabled(empty);
    lblRecAction->setText(empty ? QStringLiteral("Free") : QStringLiteral("Full"));
    const bool normal = !isMaximized();
    for (QToolButton* b2 : {cmdSize[0], cmdSize[1], cmdPos[0], cmdPos[1]})
        b2->setEnabled(normal);
}

void frmOptKeys::txtButtText_Change() {
    button().caption = txtButtText->text();
    m_shell.showEditedButton(m_state.currentButton);
    UpdateToolState();
}

void frmOptKeys::txtTTT_Change() {
    button().toolTip = txtTTT->text();
    m_shell.showEditedButton(m_state.currentButton);
    UpdateToolState();
}

void frmOptKeys::txtStore_Change() {
    // The box shows line breaks as LF: an assign whose shown form is unchanged keeps its own line
    // ends (a lone CR or LF stays what it was).
    QString& assign = shownAssign();
    if (shownForm(assign) != boxText(*txtStore)) assign = assignBoxText();
    if (txtStore->hasFocus()) updateAssignCheck();
    if (!m_filling) UpdateToolState();
}

void frmOptKeys::updateAssignCheck() {
    const QString text = assignCheckText(checkAssign(shownAssign(), m_state.store));
    if (txtStore->toolTip() != text) txtStore->setToolTip(text);
    txtStore->setAccessibleDescription(text);
}

void frmOptKeys::focusName() {
    txtButtText->setFocus();
}

// ==================================================================== main buttons, closing

void frmOptKeys::cmdMain_Click(int index) {
    switch (index) {
    case 0:
        // Not saved (the error message has told why): the window stays open with its changes.
        if (m_context.saveStore && !m_context.saveStore()) break;
        closingSteps();
        close();
        break;
    case 1:
        m_cancelling = true;
        dialogs::reloadStore(m_state, m_messageBoxes, m_storeAtOpen, desktop::ownerOf(*this));
        m_shell.renameProfileEntries();
        closingSteps();
        if (!m_inClose) close();
        m_cancelling = false;
        break;
    case 2:
        showHelp();
        break;
    case 3:
        openSurvey();
        break;
    default:
        break;
    }
}

void frmOptKeys::closingSteps() {
    if (m_closing) return;
    m_closing = true;
    m_shell.stopFlash();
    m_shell.MakeMatrix();
    // The normal pointer; no button stays draggable.
    m_shell.setSelectionPointer(false);
}

void frmOptKeys::showHelp() {
    try {
        const QString text =
            assign::readTextLines(store::ProgramPath(QStringLiteral("manual/edit keys.txt")));
        m_state.viewText += text;
        m_shell.showViewer(QImage());
    } catch (const desktop::Failure& e) {
        desktop::ReportError(m_messageBoxes, e.description(), desktop::ownerOf(*this));
    }
    focusName();
}

void frmOptKeys::openSurvey() {
    const int buttonBefore = m_state.currentButton;
    const int sideBefore = m_state.currentSide;
    m_shell.openWindow(assign::AppWindow::Survey);
    if (m_state.currentButton != buttonBefore || m_state.currentSide != sideBefore) FillDates();
    focusName();
}

void frmOptKeys::closeEvent(QCloseEvent* event) {
    event->accept();
    if (m_unloaded) return;
    m_inClose = true;
    desktop::containFailure(lcEditor(), "Keys Edit closes", [&] {
        if (m_recorder.recording()) stopRecording();
        // The close box discards every unsaved change, as Cancel does.
        if (event->spontaneous() && !m_closing && !m_cancelling) cmdMain_Click(1);
    });
    m_unloaded = true;
    m_hideLock.reset();
    m_state.keysEditActive = false;
    // The panel goes back to the border state it had; not when the program ends and closes every
    // window (the closing steps did not run then).
    desktop::containFailure(lcEditor(), "Keys Edit border", [this] {
        if (m_closing && m_state.savedBorderState == 1) {
            m_state.borderState = 1;
            m_shell.SwitchBorder();
        }
    });
    const desktop::Units units(m_screen);
    const QRectF rect = rectTwips();
    if (!isMaximized() && rect.width() < units.screenTwips().width)
        m_memory.keysEditRect = RememberedRect{rectValue(rect.top()), rectValue(rect.left()),
                                               rectValue(rect.height()), rectValue(rect.width())};
    timChckOverSelected.stop();
    timChckRich.stop();
    timRec.stop();
    event->accept();
}

// ==================================================================== side, place and size

void frmOptKeys::cmdLeftRight_Click() {
    m_state.currentSide = m_state.currentSide == 1 ? 2 : 1;
    FillDates();
    focusName();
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

// ==================================================================== colours

void frmOptKeys::cmdColor_Click(int index) {
    QString& f = index % 2 == 0 ? button().backColorIndex : button().fontColorIndex;
    int value = colourIndexOf(f);
    if (index < 2) {
        value = value + 1;
        if (value == store::kPaletteSize) value = 0;
    } else {
        value = value - 1;
        if (value == -1) value = store::kPaletteSize - 1;
    }
    f = QString::number(value);
    ShowColorSample();
    m_shell.showEditedButton(m_state.currentButton);
    UpdateToolState();
    focusName();
}

void frmOptKeys::cmdColReq_Click(int index) {
    QLabel* label = lbl.at(static_cast<std::size_t>(index));
    setTextColour(label, kHintColour);
    {
        const QRectF rect = rectTwips();
        frmColor picker(m_state, m_screen, m_stacking, m_memory, rect.topLeft(), this);
        const store::FlagScope open(m_state.dialogOpen);
        picker.exec();
    }
    if (m_memory.pickedColor >= 0) {
        (index == 0 ? button().backColorIndex : button().fontColorIndex) =
            QString::number(m_memory.pickedColor);
        ShowColorSample();
        m_shell.showEditedButton(m_state.currentButton);
        UpdateToolState();
    }
    label->setPalette(QPalette());
    focusName();
}

// ==================================================================== tools

void frmOptKeys::cmdTool_Click(int index) {
    store::ButtonRecord& b = button();
    auto copy = [&] { m_memory.toolClipboard = fieldsOf(b); };
    auto remove = [&] {
        m_memory.toolUndo = fieldsOf(b);
        b = store::ButtonRecord{};
        b.backColorIndex = QStringLiteral("0");
        b.fontColorIndex = QStringLiteral("15");
        m_shell.showEditedButton(m_state.currentButton);
        txtButtText->clear();
        txtTTT->clear();
        setAssignBox(QString());
    };
    switch (index) {
    case 0:
        remove();
        break;
    case 1:
        copy();
        break;
    case 3:
        copy();
        remove();
        break;
    case 2:
        for (int k = 0; k < kFieldCount; ++k) {
            const auto i = static_cast<std::size_t>(k);
            m_memory.toolUndo[i] = field(b, k);
            field(b, k) = m_memory.toolClipboard[i];
            m_memory.toolClipboard[i].clear();
        }
        reloadBoxes();
        break;
    case 4:
        for (int k = 0; k < kFieldCount; ++k) {
            const auto i = static_cast<std::size_t>(k);
            field(b, k) = m_memory.toolUndo[i];
            m_memory.toolUndo[i].clear();
        }
        reloadBoxes();
        break;
    default:
        break;
    }
    ShowColorSample();
    UpdateToolState();
    focusName();
}

void frmOptKeys::reloadBoxes() {
    const store::ButtonRecord b = button();
    txtButtText->setText(b.caption);
    txtTTT->setText(b.toolTip);
    setAssignBox(m_state.currentSide == 2 ? b.rightAssign : b.leftAssign);
    m_shell.showEditedButton(m_state.currentButton);
}

// ==================================================================== command list, converter, rich

void frmOptKeys::insertAtCaret(const QString& text) {
    // As if typed at the caret, replacing the selection, but never through the key converter.
    QTextCursor cursor = txtStore->textCursor();
    cursor.insertText(shownForm(text));
    txtStore->setTextCursor(cursor);
}

void frmOptKeys::insertSelectedEntry() {
    txtStore->setFocus();
    const QListWidgetItem* item = lstOverview->currentItem();
    if (!item) return;
    insertAtCaret(insertionFor(item->text()));
}

void frmOptKeys::descriptionTick() {
    const int selected = lstOverview->currentRow();
    if (selected == m_descIndex) return;
    m_descIndex = selected;
    if (selected < 0) {
        lblCmdDesc->clear();
        return;
    }
    lblCmdDesc->clear();
    const std::optional<QString> description = describeEntryFromFile(
        lstOverview->item(selected)->text(), store::ProgramPath(QLatin1String(kCommandListFile)));
    lblCmdDesc->setText(description ? *description : QLatin1String(kNoHelpFile));
}

void frmOptKeys::richTick() {
    const desktop::Point at = m_input.getCursorPos();
    const QString x = QString::number(at.x);
    const QString y = QString::number(at.y);
    if (lblMxy[0]->text() != x) lblMxy[0]->setText(x);
    if (lblMxy[1]->text() != y) lblMxy[1]->setText(y);
    const bool rich = desktop::valueOrSkip(lcEditor(), "look for rich text", false, [this] {
        return m_clipboard.clipboardHasFormat(desktop::ClipFormat::RichText);
    });
    if (cmdPasteRick->isEnabled() != rich) cmdPasteRick->setEnabled(rich);
}

void frmOptKeys::cmdPasteRick_Click() {
    txtStore->setFocus();
    const QString rich = m_clipboard.clipboardText(desktop::ClipFormat::RichText);
    insertAtCaret(QStringLiteral("{/RICH.BEGIN}") + rich + QStringLiteral("{/RICH.END}"));
}

bool frmOptKeys::convertKey(QKeyEvent& event) {
    if (!chckConvert->isChecked()) return false;
    const std::optional<ConvertedKey> converted = convertedKey(desktop::virtualKeyOf(event, m_input));
    if (!converted) return false;
    insertAtCaret(QLatin1Char('{') + converted->token + QLatin1Char('}'));
    // The character this key would type goes with this very event; a key that types nothing yet (a
    // dead key) leaves the character to be dropped from the next one.
    m_swallowChar = event.text().isEmpty() ? converted->swallowChar : 0;
    if (converted->beep) desktop::skipFailure(lcEditor(), "beep", [this] { m_sound.beep(); });
    return true;
}

bool frmOptKeys::convertCaretKey(const desktop::NativeKeyPress& press) {
    // The key with code 220 gives {KEY.TAB} also where it is a dead key, which the toolkit's
    // composing would take before the assign box sees it (and turn "^" and "a" into "â"): the press
    // is taken here, before the toolkit has it.
    if (!chckConvert->isChecked() || press.window != windowHandle() || !txtStore->hasFocus()) return false;
    if (m_input.virtualKeyOfKey(press.nativeScanCode, 0) != kCaretKey) return false;
    const std::optional<ConvertedKey> converted = convertedKey(kCaretKey);
    if (!converted) return false;
    insertAtCaret(QLatin1Char('{') + converted->token + QLatin1Char('}'));
    m_swallowChar = 0;
    return true;
}

bool frmOptKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtStore) {
        switch (event->type()) {
        case QEvent::ShortcutOverride: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (chckConvert->isChecked() && convertedKey(desktop::virtualKeyOf(*key, m_input)))
                event->accept();
            break;
        }
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            bool handled = false;
            desktop::containFailure(lcEditor(), "key converter", [&] { handled = convertKey(*key); });
            if (handled) return true;
            const int swallow = m_swallowChar;
            m_swallowChar = 0;
            if (swallow != 0 && !key->text().isEmpty() && key->text().at(0).unicode() == swallow) return true;
            break;
        }
        case QEvent::FocusIn:
            updateAssignCheck();
            break;
        case QEvent::FocusOut:
            txtStore->setToolTip(QString());
            txtStore->setAccessibleDescription(QString());
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ==================================================================== recorder

void frmOptKeys::cmdRec_Click() {
    if (m_recorder.recording())
        stopRecording();
    else
        startRecording();
}

void frmOptKeys::startRecording() {
    m_recorder.start(boxText(*txtStore));
    cmdRec->setText(QStringLiteral("STOP"));
    cmdDelay->setFocusPolicy(Qt::StrongFocus);
    setTextColour(lblRecAction, Qt::red);
    setBackColour(lblRecAction, Qt::yellow);
    timRec.start();

    m_savedRecorderRect = rectTwips();
    m_savedPanelTop = m_shell.panelFrameTwips().top();

    const desktop::Units units(m_screen);
    Container[0]->setGeometry(0, 0, units.toPixels(kRecordingWidth), units.toPixels(kContainerHeight));
    m_resizeLock = true;
    setMinimumSize(0, 0);
    resize(units.toPixels(kRecordingWidth), units.toPixels(kContainerHeight - 30));
    const QRectF panel = m_shell.panelFrameTwips();
    desktop::skipFailure(lcEditor(), "panel below the screen",
                         [&] { m_shell.movePanelTwips(panel.left(), units.screenTwips().height); });
    m_resizeLock = false;
    cmdDummy->setFocus();
}

void frmOptKeys::stopRecording() {
    m_recorder.stop();
    timRec.stop();
    desktop::containFailure(lcEditor(), "STOP", [this] {
        lblRecAction->setPalette(QPalette());
        lblRecAction->setAutoFillBackground(true);
        cmdRec->setText(QStringLiteral("&REC"));
        cmdDelay->setFocusPolicy(Qt::NoFocus);
    });
    desktop::containFailure(lcEditor(), "STOP", [this] {
        const QString text = assignBoxText();
        const qsizetype click = text.indexOf(QLatin1String("{/MOUSE.CLICK."));
        if (click >= 0) {
            QString changed = text;
            changed.insert(click, QLatin1String("{/APP.ACTIVATION.OFF}"));
            setAssignBox(changed);
        }
    });
    desktop::containFailure(lcEditor(), "STOP", [this] {
        const desktop::Units units(m_screen);
        setMinimumSize(units.toPixels(kMinWidth - kFrameWidth), units.toPixels(kMinHeight - kFrameHeight));
        if (isMaximized()) showNormal();
        setRectTwips(m_savedRecorderRect);
        const QRectF panel = m_shell.panelFrameTwips();
        m_shell.movePanelTwips(panel.left(), m_savedPanelTop);
        layOut();
    });
    desktop::containFailure(lcEditor(), "STOP", [this] {
        UpdateToolState();
        cmdDummy->setFocus();
    });
}

void frmOptKeys::cmdDelay_Click() {
    desktop::skipFailure(lcEditor(), "focus", [this] { cmdDummy->setFocus(); });
    desktop::skipFailure(lcEditor(), "insert the delay",
                         [this] { insertAtCaret(QStringLiteral("{/ME.DELAY 1}")); });
    desktop::skipFailure(lcEditor(), "back to the target", [this] {
        const QString title = m_windows.windowTitle(m_recorder.lastTargetWindow()).left(128);
        m_windows.activateApp(title);
    });
}

void frmOptKeys::recordTick() {
    m_recorder.tick();
}

void frmOptKeys::resetAssign(const QString& text) {
    if (boxText(*txtStore) != text) setAssignBox(storedForm(text));
}

void frmOptKeys::showCountDown(int seconds) {
    const QString text = QString::number(seconds);
    if (lblRecAction->text() != text) lblRecAction->setText(text);
}

void frmOptKeys::showRecording(bool red) {
    setBackColour(lblRecAction, red ? Qt::red : Qt::black);
    if (red) lblRecAction->setText(QStringLiteral("REC"));
}

void frmOptKeys::showRecordingColour() {
    if (lblRecAction->palette().color(QPalette::WindowText) != Qt::green)
        setTextColour(lblRecAction, Qt::green);
}

desktop::WindowId frmOptKeys::editorWindow() {
    return static_cast<desktop::WindowId>(winId());
}

bool frmOptKeys::onEditor(desktop::Point at) {
    return isVisible() && desktop::Units::toScreen(frameGeometry()).contains(at.x, at.y);
}

void frmOptKeys::restoreIfMaximised() {
    if (isMaximized()) showNormal();
}

} // namespace editor
