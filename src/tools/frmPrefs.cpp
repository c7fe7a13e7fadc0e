#include "frmPrefs.h"

#include "preferenceslog.h"

#include "desktop/failures.h"
#include "desktop/units.h"
#include "desktop/widgets/accessiblenames.h"
#include "dialogs/windowplace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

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

using namespace Qt::StringLiterals;
using desktop::Control;
using desktop::Kind;

/// The start mode over a line, the boxes from the top down, OK and Cancel in the middle below them.
std::vector<Control> preferencesForm() {
    std::vector<Control> rows;
    rows.push_back({.name = u"lblStartMode"_s,
                    .kind = Kind::Label,
                    .caption = u"Start mode :"_s,
                    .place = {165, 165, 1200, 330}});
    rows.push_back({.name = u"cboStartMode"_s,
                    .kind = Kind::DropDown,
                    .place = {1380, 165, desktop::less(1545), 330},
                    .role = u"Start mode"_s});
    rows.push_back({.name = u"linSeparator"_s,
                    .kind = Kind::HLine,
                    .place = {165, 585, desktop::less(330), 45},
                    .role = u"Line"_s});
    int top = 720;
    for (const int i : kBoxOrder) {
        const BoxText& box = kBoxes[static_cast<std::size_t>(i)];
        const QString caption = QString::fromUtf8(box.caption);
        rows.push_back({.name = desktop::indexed("chck", i),
                        .kind = Kind::CheckBox,
                        .caption = caption,
                        .place = {165, top, desktop::less(330), 300},
                        .toolTip = QString::fromUtf8(box.toolTip),
                        .role = desktop::withoutAccessKey(caption)});
        top += 390;
    }
    rows.push_back({.name = u"cmdMain(0)"_s,
                    .kind = Kind::Button,
                    .caption = u"&OK"_s,
                    .place = {desktop::half(-1245), 3930, 1200, 330},
                    .role = u"OK"_s});
    rows.push_back({.name = u"cmdMain(1)"_s,
                    .kind = Kind::Button,
                    .caption = u"&Cancel"_s,
                    .place = {desktop::half(45), 3930, 1200, 330},
                    .role = u"Cancel"_s});
    // Outside the visible area: it holds the focus so that no visible control shows a focus mark.
    rows.push_back({.name = u"cmdDummy"_s,
                    .kind = Kind::Button,
                    .caption = u"d"_s,
                    .place = {-3000, -3000, 300, 300},
                    .role = u"Focus holder"_s});
    return rows;
}

int value(const QCheckBox* box) {
    return box->isChecked() ? 1 : 0;
}

} // namespace

frmPrefs::frmPrefs(store::AppState& state, desktop::Screen& screen, desktop::Stacking& stacking,
                   std::function<bool()> save, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_state(state), m_screen(screen), m_stacking(stacking), m_save(std::move(save)),
      m_form(*this, preferencesForm()) {
    setObjectName(QStringLiteral("frmPrefs"));
    setWindowTitle(QStringLiteral("Preferences [F12]"));

    lblStartMode = m_form.get<QLabel>(u"lblStartMode"_s);
    cboStartMode = m_form.get<QComboBox>(u"cboStartMode"_s);
    cboStartMode->addItems(
        {QStringLiteral("Normal"), QStringLiteral("Minimized"), QStringLiteral("Systray")});
    lblStartMode->setBuddy(cboStartMode);
    linSeparator = m_form.get<QFrame>(u"linSeparator"_s);

    for (std::size_t i = 0; i < chck.size(); ++i) {
        const int index = static_cast<int>(i);
        chck[i] = m_form.get<QCheckBox>(desktop::indexed("chck", index));
        connect(chck[i], &QCheckBox::clicked, this, [this, index] { chck_Click(index); });
    }
    for (std::size_t i = 0; i < cmdMain.size(); ++i) {
        const int index = static_cast<int>(i);
        cmdMain[i] = m_form.get<QPushButton>(desktop::indexed("cmdMain", index));
        cmdMain[i]->setAutoDefault(false);
        connect(cmdMain[i], &QPushButton::clicked, this, [this, index] { cmdMain_Click(index); });
    }
    cmdDummy = m_form.get<QPushButton>(u"cmdDummy"_s);
    cmdDummy->setAutoDefault(false);

    const desktop::Units units(m_screen);
    const QSizeF size = m_form.fit(units, {3750, 4425});
    setFixedSize(units.toPixels(size.width(), size.height()));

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
