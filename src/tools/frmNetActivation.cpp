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

using namespace Qt::StringLiterals;
using desktop::Control;
using desktop::Kind;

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

const std::array<const char*, 11> kDescriptions{
    "Try this first !",
    "This mode will work in most of all cases.",
    "Use this alternate for HTML - forms.",
    "In very hard cases set the focus to the",
    "input line manually by a mouse click.",
    "If you prefer the clipboard, use this.",
    "If your appl. blocks the sended keys, you",
    "have a copy in the clipboard for paste.",
    "",
    "Delay (sec)",
    "Delay (sec)",
};

/// The window's controls, the left column from the top down, then the right one.
std::vector<Control> activatorForm() {
    std::vector<Control> rows;
    rows.push_back({.name = u"frm"_s,
                    .kind = Kind::Group,
                    .caption = u"Form Activations"_s,
                    .place = {60, 60, desktop::less(120), 3300}});
    const auto option = [&](int i, int left, int top) {
        const QString caption = QString::fromLatin1(kOptionCaptions[static_cast<std::size_t>(i)]);
        rows.push_back({.name = desktop::indexed("opt", i),
                        .kind = Kind::Option,
                        .caption = caption,
                        .place = {left, top, kColumnWidth, kOptionHeight},
                        .parent = u"frm"_s,
                        .role = caption});
    };
    const auto description = [&](int i, int left, int top, int width = kColumnWidth) {
        const QString text = QString::fromLatin1(kDescriptions[static_cast<std::size_t>(i)]);
        rows.push_back({.name = desktop::indexed("lblDescription", i),
                        .kind = Kind::Label,
                        .caption = text,
                        .place = {left, top, width, kLineHeight},
                        .parent = u"frm"_s,
                        .role = text.isEmpty() ? u"Description"_s : text});
    };
    int lines = 0;
    const auto line = [&](int left, int top, int width, int height) {
        rows.push_back({.name = QStringLiteral("Line%1").arg(++lines),
                        .kind = width > height ? Kind::HLine : Kind::VLine,
                        .place = {left, top, width, height},
                        .parent = u"frm"_s});
    };
    // A delay: its label, the stepper down, the value, the stepper up.
    const auto delay = [&](int label, int down, int value, int up, int left, int top, const QString& name) {
        description(label, left + 240, top + 30, 1080);
        rows.push_back({.name = desktop::indexed("cmdIncDec", down),
                        .kind = Kind::Button,
                        .caption = u"<"_s,
                        .place = {left + 1380, top, 330, kStepperHeight},
                        .parent = u"frm"_s,
                        .role = name + u" down"_s});
        rows.push_back({.name = desktop::indexed("lblAMCValue", value),
                        .kind = Kind::Label,
                        .place = {left + 1740, top, 720, kStepperHeight},
                        .parent = u"frm"_s,
                        .role = value == 0 ? u"Form mode delay"_s : u"Manual activation delay"_s});
        rows.push_back({.name = desktop::indexed("cmdIncDec", up),
                        .kind = Kind::Button,
                        .caption = u">"_s,
                        .place = {left + 2490, top, 330, kStepperHeight},
                        .parent = u"frm"_s,
                        .role = name + u" up"_s});
    };

    option(0, kLeft, 300);
    line(kLeft, 630, kColumnWidth, 30);
    description(0, kLeft, 705);
    description(1, kLeft, 945);
    option(5, kLeft, 1215);
    delay(9, 1, 0, 0, kLeft, 1530, u"Form mode delay"_s);
    line(kLeft, 1935, kColumnWidth, 30);
    description(2, kLeft, 2010);
    option(1, kLeft, 2280);
    option(2, kLeft, 2595);

    line(kDivider, 300, 30, 2700);

    description(3, kRight, 300);
    description(4, kRight, 540);
    option(3, kRight, 810);
    delay(10, 3, 1, 2, kRight, 1125, u"Manual delay"_s);
    line(kRight, 1530, kColumnWidth, 30);
    description(5, kRight, 1605);
    option(4, kRight, 1875);
    line(kRight, 2205, kColumnWidth, 30);
    description(6, kRight, 2280);
    description(7, kRight, 2520);
    rows.push_back({.name = u"chckNetAddClip"_s,
                    .kind = Kind::CheckBox,
                    .caption = u"Dual mode: Send to appl. and to clipb."_s,
                    .place = {kRight, 2790, kColumnWidth, kOptionHeight},
                    .parent = u"frm"_s,
                    .role = u"Dual mode: Send to appl. and to clipb."_s});
    description(8, kRight, 3060);

    rows.push_back({.name = u"cmd"_s,
                    .kind = Kind::Button,
                    .caption = u"&OK"_s,
                    .place = {desktop::half(-600), 3450, 1200, 390},
                    .role = u"OK"_s});
    // Outside the visible area: it takes the focus after every action, so that no visible control
    // shows a focus mark.
    rows.push_back({.name = u"cmdDummy"_s,
                    .kind = Kind::Button,
                    .caption = u"d"_s,
                    .place = {-3000, -3000, 300, 300},
                    .role = u"Focus holder"_s});
    return rows;
}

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
      m_save(context.saveStore), m_form(*this, activatorForm()) {
    setObjectName(QStringLiteral("frmNetActivation"));
    setWindowTitle(QStringLiteral("Form Activator [F11]"));
    setAttribute(Qt::WA_AlwaysShowToolTips);
    const desktop::Units units(m_screen);

    frm = m_form.get<QGroupBox>(u"frm"_s);
    m_options = new QButtonGroup(this);
    for (std::size_t i = 0; i < opt.size(); ++i) {
        const int index = static_cast<int>(i);
        opt[i] = m_form.get<QRadioButton>(desktop::indexed("opt", index));
        opt[i]->installEventFilter(this);
        m_options->addButton(opt[i], index);
        connect(opt[i], &QRadioButton::clicked, this, [this, index] { opt_Click(index); });
    }

    chckNetAddClip = m_form.get<QCheckBox>(u"chckNetAddClip"_s);
    connect(chckNetAddClip, &QCheckBox::clicked, this, [this] { chckNetAddClip_Click(); });

    for (std::size_t i = 0; i < lblAMCValue.size(); ++i) {
        lblAMCValue[i] = m_form.get<QLabel>(desktop::indexed("lblAMCValue", static_cast<int>(i)));
        makePlainLabel(*lblAMCValue[i]);
        lblAMCValue[i]->setAlignment(Qt::AlignCenter);
        lblAMCValue[i]->setFrameStyle(QFrame::Box | QFrame::Plain);
        lblAMCValue[i]->setAutoFillBackground(true);
        QPalette white = lblAMCValue[i]->palette();
        white.setColor(QPalette::Window, Qt::white);
        lblAMCValue[i]->setPalette(white);
    }

    for (std::size_t i = 0; i < cmdIncDec.size(); ++i) {
        const int index = static_cast<int>(i);
        cmdIncDec[i] = m_form.get<QPushButton>(desktop::indexed("cmdIncDec", index));
        cmdIncDec[i]->setAutoDefault(false);
        connect(cmdIncDec[i], &QPushButton::clicked, this, [this, index] { cmdIncDec_Click(index); });
    }

    for (std::size_t i = 0; i < lblDescription.size(); ++i) {
        lblDescription[i] = m_form.get<QLabel>(desktop::indexed("lblDescription", static_cast<int>(i)));
        makePlainLabel(*lblDescription[i]);
    }
    lblDescription[8]->hide();
    QPalette darkRed = lblDescription[0]->palette();
    darkRed.setColor(QPalette::WindowText, QColor(128, 0, 0));
    lblDescription[0]->setPalette(darkRed);

    cmd = m_form.get<QPushButton>(u"cmd"_s);
    cmd->setAutoDefault(false);
    connect(cmd, &QPushButton::clicked, this, [this] { cmd_Click(); });

    cmdDummy = m_form.get<QPushButton>(u"cmdDummy"_s);
    cmdDummy->setAutoDefault(false);

    const QSizeF size = m_form.fit(units, {kWindowWidth, kWindowHeight});
    setFixedSize(units.toPixels(size.width(), size.height()));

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
