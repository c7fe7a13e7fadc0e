// The Keys Edit window: made from its controls' table, its timers, the opening, OK, Cancel, Help,
// Survey and the closing. (Its other jobs: see frmOptKeys.h.)

#include "frmOptKeys.h"

#include "commandlist.h"
#include "editorlog.h"
#include "keyseditform.h"

#include "assign/textfile.h"
#include "desktop/failures.h"
#include "desktop/reporterror.h"
#include "desktop/units.h"
#include "desktop/widgets/messagebox.h"
#include "dialogs/savestore.h"
#include "dialogs/textbox.h"
#include "store/programpath.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace editor {

using namespace Qt::StringLiterals;
using namespace keysedit;

namespace {

constexpr double kPanelGap = 300;
constexpr int kRecTickMs = 10;

} // namespace

frmOptKeys::frmOptKeys(const dialogs::WindowContext& context, EditorMemory& memory)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_context(context), m_state(context.state), m_input(context.desktop.input),
      m_windows(context.desktop.windows), m_screen(context.desktop.screen),
      m_clipboard(context.desktop.clipboard), m_sound(context.desktop.sound),
      m_messageBoxes(context.desktop.messageBoxes), m_stacking(context.widgets.stacking),
      m_shell(context.shell), m_memory(memory),
      m_recorder(context.desktop.input, context.desktop.windows, context.desktop.clock, *this),
      m_form(*this, keysEditForm()) {
    setObjectName(QStringLiteral("frmOptKeys"));
    setWindowTitle(QStringLiteral("Keys Edit [F3]"));
    QFont small = font();
    small.setPointSizeF(kFontPoints);
    setFont(small);
    takeControls();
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

void frmOptKeys::takeControls() {
    const auto plain = [this](const QString& name) {
        auto* b = m_form.get<QPushButton>(name);
        b->setAutoDefault(false);
        return b;
    };
    const auto guarded = [](const char* what, auto step) {
        return [what, step] { desktop::containFailure(lcEditor(), what, step); };
    };

    for (std::size_t i = 0; i < lbl.size(); ++i)
        lbl[i] = m_form.get<QLabel>(desktop::indexed("lbl", static_cast<int>(i)));
    setTextColour(*lbl[6], kHintColour);
    setTextColour(*lbl[8], kHintColour);
    for (std::size_t k = 0; k < lblXY.size(); ++k) {
        lblXY[k] = m_form.get<QLabel>(desktop::indexed("lblXY", static_cast<int>(k)));
        lblMxy[k] = m_form.get<QLabel>(desktop::indexed("lblMxy", static_cast<int>(k)));
        lblMxy[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    txtButtText = m_form.get<QLineEdit>(u"txtButtText"_s);
    txtTTT = m_form.get<QLineEdit>(u"txtTTT"_s);
    dialogs::holdAnyLength(*txtButtText);
    dialogs::holdAnyLength(*txtTTT);
    connect(txtButtText, &QLineEdit::textChanged, this, [this] { txtButtText_Change(); });
    connect(txtTTT, &QLineEdit::textChanged, this, [this] { txtTTT_Change(); });

    lblColor = m_form.get<QLabel>(u"lblColor"_s);
    lblColor->setAlignment(Qt::AlignCenter);
    lblColor->setFrameShape(QFrame::Box);
    for (std::size_t k = 0; k < lblColorNo.size(); ++k) {
        lblColorNo[k] = m_form.get<QLabel>(desktop::indexed("lblColorNo", static_cast<int>(k)));
        lblColorNo[k]->setAlignment(Qt::AlignCenter);
        lblColorNo[k]->setFrameShape(QFrame::Panel);
        lblColorNo[k]->setFrameShadow(QFrame::Sunken);
    }
    for (int i = 0; i < 4; ++i) {
        cmdColor.at(static_cast<std::size_t>(i)) = plain(desktop::indexed("cmdColor", i));
        connect(cmdColor.at(static_cast<std::size_t>(i)), &QPushButton::clicked, this,
                [this, i] { cmdColor_Click(i); });
    }
    for (int i = 0; i < 2; ++i) {
        cmdColReq.at(static_cast<std::size_t>(i)) = plain(desktop::indexed("cmdColReq", i));
        connect(cmdColReq.at(static_cast<std::size_t>(i)), &QPushButton::clicked, this,
                [this, i] { cmdColReq_Click(i); });
    }

    lstOverview = m_form.get<QListWidget>(u"lstOverview"_s);
    lstOverview->addItems(commandEntries());
    lstOverview->setCurrentRow(-1);
    connect(lstOverview, &QListWidget::itemDoubleClicked, this,
            guarded("insert a command", [this] { insertSelectedEntry(); }));
    lblCmdDesc = m_form.get<QLabel>(u"lblCmdDesc"_s);
    lblCmdDesc->setFrameShape(QFrame::Box);
    lblCmdDesc->setTextFormat(Qt::PlainText); // the descriptions come from a file of the user's
    lblCmdDesc->setWordWrap(true);
    lblCmdDesc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Every description is read in full: the label is as high as the longest needs.
    m_form.alsoFit(u"lblCmdDesc"_s,
                   describeEntriesFromFile(store::ProgramPath(QLatin1String(kCommandListFile)))
                       << QLatin1String(kNoHelpFile));

    cmdPush[0] = m_form.get<QToolButton>(u"cmdPush(0)"_s);
    cmdPush[0]->setArrowType(Qt::RightArrow);
    connect(cmdPush[0], &QToolButton::clicked, this,
            guarded("insert a command", [this] { insertSelectedEntry(); }));
    for (int i = 0; i < 5; ++i) {
        cmdTool.at(static_cast<std::size_t>(i)) = plain(desktop::indexed("cmdTool", i));
        connect(cmdTool.at(static_cast<std::size_t>(i)), &QPushButton::clicked, this,
                guarded("tool", [this, i] { cmdTool_Click(i); }));
    }

    txtStore = m_form.get<QPlainTextEdit>(u"txtStore"_s);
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

    chckConvert = m_form.get<QCheckBox>(u"chckConvert"_s);
    connect(chckConvert, &QCheckBox::clicked, this, [this] { txtStore->setFocus(); });

    lblLeftRight = m_form.get<QLabel>(u"lblLeftRight"_s);
    QFont bold = lblLeftRight->font();
    bold.setBold(true);
    lblLeftRight->setFont(bold);
    setTextColour(*lblLeftRight, kSideColour);
    cmdLeftRight = plain(u"cmdLeftRight"_s);
    connect(cmdLeftRight, &QPushButton::clicked, this, [this] { cmdLeftRight_Click(); });

    Container[0] = m_form.get<QFrame>(u"Container(0)"_s);
    cmdRec = plain(u"cmdRec"_s);
    connect(cmdRec, &QPushButton::clicked, this, guarded("REC", [this] { cmdRec_Click(); }));
    lblRecAction = m_form.get<QLabel>(u"lblRecAction"_s);
    lblRecAction->setAlignment(Qt::AlignCenter);
    lblRecAction->setFrameShape(QFrame::Box);
    cmdDelay = plain(u"cmdDelay"_s);
    // Cut off by its container except while recording: out of the Tab order until then.
    cmdDelay->setFocusPolicy(Qt::NoFocus);
    connect(cmdDelay, &QPushButton::clicked, this, guarded("Delay +1 sec", [this] { cmdDelay_Click(); }));

    cmdPasteRick = plain(u"cmdPasteRick"_s);
    cmdPasteRick->setEnabled(false);
    connect(cmdPasteRick, &QPushButton::clicked, this,
            guarded("rich paste", [this] { cmdPasteRick_Click(); }));

    for (int i = 0; i < 4; ++i) {
        cmdMain.at(static_cast<std::size_t>(i)) = plain(desktop::indexed("cmdMain", i));
        connect(cmdMain.at(static_cast<std::size_t>(i)), &QPushButton::clicked, this,
                guarded("main button", [this, i] { cmdMain_Click(i); }));
    }

    const std::array<Qt::ArrowType, 2> posArrows{Qt::LeftArrow, Qt::UpArrow};
    const std::array<Qt::ArrowType, 2> sizeArrows{Qt::RightArrow, Qt::DownArrow};
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<std::size_t>(i);
        cmdPos[k] = m_form.get<QToolButton>(desktop::indexed("cmdPos", i));
        cmdPos[k]->setArrowType(posArrows[k]);
        connect(cmdPos[k], &QToolButton::clicked, this, [this, i] { cmdPos_Click(i); });
        cmdSize[k] = m_form.get<QToolButton>(desktop::indexed("cmdSize", i));
        cmdSize[k]->setArrowType(sizeArrows[k]);
        connect(cmdSize[k], &QToolButton::clicked, this, [this, i] { cmdSize_Click(i); });
    }

    cmdDummy = plain(u"cmdDummy"_s);
    cmdDummy->setFocusPolicy(Qt::ClickFocus); // out of the Tab order; it takes the focus when told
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

void frmOptKeys::load() {
    const desktop::Units units(m_screen);
    const desktop::Size screen = units.screenTwips();
    // The design's sizes, larger where the texts need it in the font the window shows.
    const QSizeF least = m_form.fit(units, {kMinWidth, kMinHeight});
    const QSizeF design = m_form.fit(units, QSizeF(kDesignWidth, kDesignHeight).expandedTo(least));
    QRectF rect(QPointF(0, 0), design);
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
    m_leastSize = least;
    setLeastSize();
    setRectTwips(rect);

    lblRecAction->setAutoFillBackground(true);
    timRec.stop();
    m_state.keysEditActive = true;
    m_descIndex = 0;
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

} // namespace editor
