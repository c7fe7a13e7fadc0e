#include "frmPrefs.h"

#include "preferenceslog.h"

#include "desktop/failures.h"
#include "desktop/units.h"
#include "dialogs/windowplace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tools {

namespace {

struct BoxText {
    const char* caption;
    const char* toolTip; // empty: none
};

// Indexed as chck(0) .. chck(7).
constexpr std::array<BoxText, 8> kBoxes{{
    {"View yellow &Tool Tip Text",
     " ... like this one. But only for the Plinkerpad buttons switchable on/off "},
    {"Close button : &Hide instead Quit",
     " Close button meens the [x] button in the right-top of the Plinkerpad window "},
    {"View Tool Tip instead &win title", " The Tool Tip (comment) Text of each self-assigned button will be "
                                         "shown in the Plinkerpad window title line "},
    {"&Auto Switch at specified win titles", " Before using this function you have to define the window "
                                             "titles in the profile edit section (SH-F2) "},
    {"Auto Hide at &non specified titles", ""},
    {"Start with &borderless window", ""},
    {"Clip History &recording", ""},
    {"&3-D look", " 3-D look for PP panel but not for borderless window "},
}};

// The boxes from top to bottom.
constexpr std::array<int, 8> kBoxOrder{5, 7, 0, 2, 1, 6, 3, 4};

constexpr int kAutoSwitch = 3;
constexpr int kAutoHide = 4;
constexpr int kRecording = 6;

QString withoutAccessKey(QString caption) {
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(u'&');
    caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return caption;
}

int value(const QCheckBox* box) {
    return box->isChecked() ? 1 : 0;
}

} // namespace

frmPrefs::frmPrefs(store::AppState& state, desktop::Screen& screen, desktop::Stacking& stacking,
                   std::function<bool()> save, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_state(state), m_screen(screen), m_stacking(stacking), m_save(std::move(save)) {
    setObjectName(QStringLiteral("frmPrefs"));
    setWindowTitle(QStringLiteral("Preferences [F12]"));

    lblStartMode = new QLabel(QStringLiteral("Start mode :"), this);
    lblStartMode->setObjectName(QStringLiteral("lblStartMode"));
    cboStartMode = new QComboBox(this);
    cboStartMode->setObjectName(QStringLiteral("cboStartMode"));
    cboStartMode->addItems(
        {QStringLiteral("Normal"), QStringLiteral("Minimized"), QStringLiteral("Systray")});
    cboStartMode->setAccessibleName(QStringLiteral("Start mode"));
    lblStartMode->setBuddy(cboStartMode);

    linSeparator = new QFrame(this);
    linSeparator->setObjectName(QStringLiteral("linSeparator"));
    linSeparator->setFrameShape(QFrame::HLine);
    linSeparator->setFrameShadow(QFrame::Sunken);
    linSeparator->setAccessibleName(QStringLiteral("Line"));

    for (std::size_t i = 0; i < chck.size(); ++i) {
        const QString caption = QString::fromUtf8(kBoxes[i].caption);
        chck[i] = new QCheckBox(caption, this);
        chck[i]->setObjectName(QStringLiteral("chck(%1)").arg(i));
        chck[i]->setAccessibleName(withoutAccessKey(caption));
        if (*kBoxes[i].toolTip) chck[i]->setToolTip(QString::fromUtf8(kBoxes[i].toolTip));
        const int index = static_cast<int>(i);
        connect(chck[i], &QCheckBox::clicked, this, [this, index] { chck_Click(index); });
    }

    const std::array<QString, 2> captions{QStringLiteral("&OK"), QStringLiteral("&Cancel")};
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (std::size_t i = 0; i < cmdMain.size(); ++i) {
        cmdMain[i] = new QPushButton(captions[i], this);
        cmdMain[i]->setObjectName(QStringLiteral("cmdMain(%1)").arg(i));
        cmdMain[i]->setAccessibleName(withoutAccessKey(captions[i]));
        cmdMain[i]->setAutoDefault(false);
        const int index = static_cast<int>(i);
        connect(cmdMain[i], &QPushButton::clicked, this, [this, index] { cmdMain_Click(index); });
        buttons->addWidget(cmdMain[i]);
    }
    buttons->addStretch();

    // Outside the visible area: it holds the focus so that no visible control shows a focus mark.
    cmdDummy = new QPushButton(QStringLiteral("d"), this);
    cmdDummy->setObjectName(QStringLiteral("cmdDummy"));
    cmdDummy->setAccessibleName(QStringLiteral("Focus holder"));
    cmdDummy->setAutoDefault(false);

    auto* startMode = new QHBoxLayout;
    startMode->addWidget(lblStartMode);
    startMode->addWidget(cboStartMode, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(startMode);
    layout->addWidget(linSeparator);
    for (int i : kBoxOrder)
        layout->addWidget(chck[static_cast<std::size_t>(i)]);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    setFixedSize(sizeHint());
    // Placed after the layout has set the visible controls.
    cmdDummy->setGeometry(-200, -200, 20, 20);

    load();
}

frmPrefs::~frmPrefs() {
    unload();
}

void frmPrefs::load() {
    m_loaded = true;
    m_dialogOpen.emplace(m_state.dialogOpen);
    const store::Preferences& p = m_state.store.preferences;
    const std::array<int, 8> values{p.showToolTips, p.closeHides,      p.toolTipInTitle,       p.autoSwitch,
                                    p.autoHide,     p.startBorderless, p.clipHistoryRecording, p.look3D};
    for (std::size_t i = 0; i < chck.size(); ++i)
        chck[i]->setChecked(values[i] != 0);
    cboStartMode->setCurrentIndex(p.startMode >= 0 && p.startMode < cboStartMode->count() ? p.startMode : 0);
    chck[kAutoHide]->setEnabled(chck[kAutoSwitch]->isChecked());
    // Recording cannot be switched off while the Clip History window records.
    if (m_state.clipHistoryOpen) chck[kRecording]->setEnabled(false);
}

void frmPrefs::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    placeOnScreen();
    cmdDummy->setFocus();
}

void frmPrefs::placeOnScreen() {
    // Centred on the screen, above the other windows (a fixed size: it is resized only by its first
    // showing).
    QRect place = desktop::Units(m_screen).centredOnScreen(frameGeometry().size());
    place.setSize(size());
    dialogs::placeTopmost(m_stacking, *this, place);
}

void frmPrefs::chck_Click(int index) {
    if (index == kAutoSwitch) chck[kAutoHide]->setEnabled(chck[kAutoSwitch]->isChecked());
    cmdDummy->setFocus();
}

void frmPrefs::cmdMain_Click(int index) {
    if (index != 0) {
        reject();
        return;
    }
    store::Preferences& p = m_state.store.preferences;
    p.showToolTips = value(chck[0]);
    p.closeHides = value(chck[1]);
    p.toolTipInTitle = value(chck[2]);
    p.autoSwitch = value(chck[kAutoSwitch]);
    // The Auto Hide box counts only together with Auto Switch.
    if (chck[kAutoSwitch]->isChecked()) p.autoHide = value(chck[kAutoHide]);
    p.startBorderless = value(chck[5]);
    p.clipHistoryRecording = value(chck[kRecording]);
    p.look3D = value(chck[7]);
    p.startMode = cboStartMode->currentIndex();
    if (m_save && !m_save()) return; // not saved: the window stays open
    accept();
}

void frmPrefs::done(int result) {
    unload();
    QDialog::done(result);
}

void frmPrefs::unload() {
    if (!m_loaded) return;
    m_loaded = false;
    m_dialogOpen.reset();
}

} // namespace tools
