#include "frmNetActivation.h"

#include "toolplace.h"

#include "desktop/units.h"
#include "dialogs/windowplace.h"
#include "store/numbers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace tools {

namespace {

const std::array<const char*, 6> kOptionCaptions{
    "Off",
    "HTML - Activator for Netscape",
    "HTML - Activator for IExplorer",
    "Send with delay for manual activation",
    "Send all to clipboard for manual paste",
    "Form mode",
};

constexpr int kClipboardOnly = static_cast<int>(store::ActivatorMode::ClipboardOnly);
constexpr int kDelayedSend = static_cast<int>(store::ActivatorMode::DelayedSend);
constexpr int kFormMode = static_cast<int>(store::ActivatorMode::FormMode);

// The layout, in twips; the controls' places are inside the frame "Form Activations".
constexpr int kWindowWidth = 9000;
constexpr int kWindowHeight = 3960;
constexpr int kLeft = 120;   // the left column
constexpr int kRight = 4560; // the right column
constexpr int kColumnWidth = 4080;
constexpr int kDivider = 4380;   // the vertical line
constexpr int kLineHeight = 240; // a label
constexpr int kOptionHeight = 285;
constexpr int kStepperHeight = 300;

bool equals(double value, double bound) {
    return std::abs(value - bound) < 1e-9;
}

} // namespace

QString frmNetActivation::delayText(double seconds) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(seconds, 'g', 15);
}

double frmNetActivation::shownNumber(const QString& text) {
    QString point = text;
    const qsizetype comma = point.indexOf(u',');
    if (comma >= 0) point[comma] = u'.';
    return store::leadingNumber(point);
}

frmNetActivation::frmNetActivation(const dialogs::WindowContext& context)
    : QDialog(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::WindowStaysOnTopHint),
      m_state(context.state), m_screen(context.desktop.screen), m_stacking(context.widgets.stacking),
      m_save(context.saveStore) {
    setObjectName(QStringLiteral("frmNetActivation"));
    setWindowTitle(QStringLiteral("Form Activator [F11]"));
    setAttribute(Qt::WA_AlwaysShowToolTips);
    const desktop::Units units(m_screen);
    const auto place = [&units](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(units.toPixels(left), units.toPixels(top), units.spanPixels(left, width),
                       units.spanPixels(top, height));
    };

    frm = new QGroupBox(QStringLiteral("Form Activations"), this);
    frm->setObjectName(QStringLiteral("frm"));
    place(frm, 60, 60, kWindowWidth - 120, 3300);

    m_options = new QButtonGroup(this);
    for (std::size_t i = 0; i < opt.size(); ++i) {
        opt[i] = new QRadioButton(QString::fromLatin1(kOptionCaptions[i]), frm);
        opt[i]->setObjectName(QStringLiteral("opt(%1)").arg(i));
        opt[i]->setAccessibleName(opt[i]->text());
        opt[i]->installEventFilter(this);
        const int index = static_cast<int>(i);
        m_options->addButton(opt[i], index);
        connect(opt[i], &QRadioButton::clicked, this, [this, index] { opt_Click(index); });
    }

    chckNetAddClip = new QCheckBox(QStringLiteral("Dual mode: Send to appl. and to clipb."), frm);
    chckNetAddClip->setObjectName(QStringLiteral("chckNetAddClip"));
    chckNetAddClip->setAccessibleName(chckNetAddClip->text());
    connect(chckNetAddClip, &QCheckBox::clicked, this, [this] { chckNetAddClip_Click(); });

    const std::array<QString, 2> valueNames{QStringLiteral("Form mode delay"),
                                            QStringLiteral("Manual activation delay")};
    for (std::size_t i = 0; i < lblAMCValue.size(); ++i) {
        lblAMCValue[i] = new QLabel(frm);
        lblAMCValue[i]->setObjectName(QStringLiteral("lblAMCValue(%1)").arg(i));
        lblAMCValue[i]->setAccessibleName(valueNames[i]);
        makePlainLabel(*lblAMCValue[i]);
        lblAMCValue[i]->setAlignment(Qt::AlignCenter);
        lblAMCValue[i]->setFrameStyle(QFrame::Box | QFrame::Plain);
        lblAMCValue[i]->setAutoFillBackground(true);
        QPalette white = lblAMCValue[i]->palette();
        white.setColor(QPalette::Window, Qt::white);
        lblAMCValue[i]->setPalette(white);
    }

    const std::array<QString, 4> stepCaptions{QStringLiteral(">"), QStringLiteral("<"), QStringLiteral(">"),
                                              QStringLiteral("<")};
    const std::array<QString, 4> stepNames{
        QStringLiteral("Form mode delay up"), QStringLiteral("Form mode delay down"),
        QStringLiteral("Manual delay up"), QStringLiteral("Manual delay down")};
    for (std::size_t i = 0; i < cmdIncDec.size(); ++i) {
        cmdIncDec[i] = new QPushButton(stepCaptions[i], frm);
        cmdIncDec[i]->setObjectName(QStringLiteral("cmdIncDec(%1)").arg(i));
        cmdIncDec[i]->setAccessibleName(stepNames[i]);
        cmdIncDec[i]->setAutoDefault(false);
        const int index = static_cast<int>(i);
        connect(cmdIncDec[i], &QPushButton::clicked, this, [this, index] { cmdIncDec_Click(index); });
    }

    const std::array<QString, 11> descriptions{
        QStringLiteral("Try this first !"),
        QStringLiteral("This mode will work in most of all cases."),
        QStringLiteral("Use this alternate for HTML - forms."),
        QStringLiteral("In very hard cases set the focus to the"),
        QStringLiteral("input line manually by a mouse click."),
        QStringLiteral("If you prefer the clipboard, use this."),
        QStringLiteral("If your appl. blocks the sended keys, you"),
        QStringLiteral("have a copy in the clipboard for paste."),
        QString(),
        QStringLiteral("Delay (sec)"),
        QStringLiteral("Delay (sec)"),
    };
    for (std::size_t i = 0; i < lblDescription.size(); ++i) {
        lblDescription[i] = new QLabel(descriptions[i], frm);
        lblDescription[i]->setObjectName(QStringLiteral("lblDescription(%1)").arg(i));
        lblDescription[i]->setAccessibleName(descriptions[i].isEmpty() ? QStringLiteral("Description")
                                                                       : descriptions[i]);
        makePlainLabel(*lblDescription[i]);
    }
    lblDescription[8]->hide();
    QPalette darkRed = lblDescription[0]->palette();
    darkRed.setColor(QPalette::WindowText, QColor(128, 0, 0));
    lblDescription[0]->setPalette(darkRed);

    const auto line = [this, &place](int left, int top, int width, int height) {
        auto* l = new QFrame(frm);
        l->setFrameShape(width > height ? QFrame::HLine : QFrame::VLine);
        l->setFrameShadow(QFrame::Sunken);
        place(l, left, top, width, height);
    };

    // The left column.
    place(opt[0], kLeft, 300, kColumnWidth, kOptionHeight);
    line(kLeft, 630, kColumnWidth, 30);
    place(lblDescription[0], kLeft, 705, kColumnWidth, kLineHeight);
    place(lblDescription[1], kLeft, 945, kColumnWidth, kLineHeight);
    place(opt[5], kLeft, 1215, kColumnWidth, kOptionHeight);
    place(lblDescription[9], kLeft + 240, 1560, 1080, kLineHeight);
    place(cmdIncDec[1], kLeft + 1380, 1530, 330, kStepperHeight);
    place(lblAMCValue[0], kLeft + 1740, 1530, 720, kStepperHeight);
    place(cmdIncDec[0], kLeft + 2490, 1530, 330, kStepperHeight);
    line(kLeft, 1935, kColumnWidth, 30);
    place(lblDescription[2], kLeft, 2010, kColumnWidth, kLineHeight);
    place(opt[1], kLeft, 2280, kColumnWidth, kOptionHeight);
    place(opt[2], kLeft, 2595, kColumnWidth, kOptionHeight);

    line(kDivider, 300, 30, 2700);

    // The right column.
    place(lblDescription[3], kRight, 300, kColumnWidth, kLineHeight);
    place(lblDescription[4], kRight, 540, kColumnWidth, kLineHeight);
    place(opt[3], kRight, 810, kColumnWidth, kOptionHeight);
    place(lblDescription[10], kRight + 240, 1155, 1080, kLineHeight);
    place(cmdIncDec[3], kRight + 1380, 1125, 330, kStepperHeight);
    place(lblAMCValue[1], kRight + 1740, 1125, 720, kStepperHeight);
    place(cmdIncDec[2], kRight + 2490, 1125, 330, kStepperHeight);
    line(kRight, 1530, kColumnWidth, 30);
    place(lblDescription[5], kRight, 1605, kColumnWidth, kLineHeight);
    place(opt[4], kRight, 1875, kColumnWidth, kOptionHeight);
    line(kRight, 2205, kColumnWidth, 30);
    place(lblDescription[6], kRight, 2280, kColumnWidth, kLineHeight);
    place(lblDescription[7], kRight, 2520, kColumnWidth, kLineHeight);
    place(chckNetAddClip, kRight, 2790, kColumnWidth, kOptionHeight);
    place(lblDescription[8], kRight, 3060, kColumnWidth, kLineHeight);

    cmd = new QPushButton(QStringLiteral("&OK"), this);
    cmd->setObjectName(QStringLiteral("cmd"));
    cmd->setAccessibleName(QStringLiteral("OK"));
    cmd->setAutoDefault(false);
    place(cmd, (kWindowWidth - 1200) / 2, 3450, 1200, 390);
    connect(cmd, &QPushButton::clicked, this, [this] { cmd_Click(); });

    // Outside the visible area: it takes the focus after every action, so that no visible control
    // shows a focus mark.
    cmdDummy = new QPushButton(QStringLiteral("d"), this);
    cmdDummy->setObjectName(QStringLiteral("cmdDummy"));
    cmdDummy->setAccessibleName(QStringLiteral("Focus holder"));
    cmdDummy->setAutoDefault(false);
    cmdDummy->setGeometry(-200, -200, 20, 20);

    setFixedSize(units.toPixels(kWindowWidth), units.toPixels(kWindowHeight));

    // Load.
    m_loaded = true;
    m_dialogOpen.emplace(m_state.dialogOpen);
    const int mode = std::clamp(static_cast<int>(m_state.activatorMode), 0, 5);
    opt[static_cast<std::size_t>(mode)]->setChecked(true);
    if (mode == kClipboardOnly) {
        chckNetAddClip->setEnabled(false);
    } else {
        chckNetAddClip->setChecked(m_state.dualMode == 1);
        chckNetAddClip_Click();
    }
    lblAMCValue[0]->setText(delayText(m_state.store.activatorDelays[1]));
    lblAMCValue[1]->setText(delayText(m_state.store.activatorDelays[0]));
    enablingRule();
}

frmNetActivation::~frmNetActivation() {
    unload();
}

int frmNetActivation::selectedOption() const {
    const int id = m_options->checkedId();
    return id < 0 ? 0 : id;
}

void frmNetActivation::enablingRule() {
    const double formDelay = shownNumber(lblAMCValue[0]->text());
    cmdIncDec[1]->setEnabled(!equals(formDelay, 0.1));
    cmdIncDec[0]->setEnabled(equals(formDelay, 0.1) || !equals(formDelay, 1.0));
    const double manualDelay = shownNumber(lblAMCValue[1]->text());
    cmdIncDec[3]->setEnabled(!equals(manualDelay, 1.0));
    cmdIncDec[2]->setEnabled(equals(manualDelay, 1.0) || !equals(manualDelay, 5.0));

    const bool formMode = opt[kFormMode]->isChecked();
    lblAMCValue[0]->setEnabled(formMode);
    if (!formMode) {
        cmdIncDec[0]->setEnabled(false);
        cmdIncDec[1]->setEnabled(false);
    }
    const bool delayedSend = opt[kDelayedSend]->isChecked();
    lblAMCValue[1]->setEnabled(delayedSend);
    if (!delayedSend) {
        cmdIncDec[2]->setEnabled(false);
        cmdIncDec[3]->setEnabled(false);
    }
}

void frmNetActivation::opt_Click(int index) {
    chckNetAddClip->setEnabled(index != kClipboardOnly);
    enablingRule();
    focusTo(cmdDummy);
}

void frmNetActivation::chckNetAddClip_Click() {
    opt[kClipboardOnly]->setEnabled(!chckNetAddClip->isChecked());
    focusTo(cmdDummy);
}

void frmNetActivation::cmdIncDec_Click(int index) {
    QLabel* value = index < 2 ? lblAMCValue[0] : lblAMCValue[1];
    const std::array<double, 4> steps{0.1, -0.1, 1.0, -1.0};
    value->setText(delayText(shownNumber(value->text()) + steps[static_cast<std::size_t>(index)]));
    enablingRule();
    focusTo(cmdDummy);
}

void frmNetActivation::cmd_Click() {
    const int mode = selectedOption();
    m_state.activatorMode = static_cast<store::ActivatorMode>(mode);
    m_state.dualMode = mode == kClipboardOnly ? 0 : (chckNetAddClip->isChecked() ? 1 : 0);
    m_state.store.activatorDelays[0] = shownNumber(lblAMCValue[1]->text());
    m_state.store.activatorDelays[1] = shownNumber(lblAMCValue[0]->text());
    if (m_save && !m_save()) return; // not saved: the window stays open
    accept();
}

bool frmNetActivation::eventFilter(QObject* watched, QEvent* event) {
    // A double click on an option is OK (its first click has selected it).
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (QRadioButton* option : opt) {
            if (watched == option && option->isEnabled()) {
                option->setChecked(true);
                cmd_Click();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmNetActivation::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    dialogs::placeTopmost(m_stacking, *this, centredPlace(m_screen, *this, size()));
    focusTo(cmdDummy);
}

void frmNetActivation::done(int result) {
    unload();
    QDialog::done(result);
}

void frmNetActivation::unload() {
    if (!m_loaded) return;
    m_loaded = false;
    m_dialogOpen.reset();
}

} // namespace tools
