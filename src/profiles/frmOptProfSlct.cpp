#include "frmOptProfSlct.h"

#include "controls.h"
#include "profileslog.h"

#include "desktop/failures.h"
#include "desktop/units.h"
#include "dialogs/windowplace.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace profiles {

namespace {

constexpr double kGapTwips = 300;
constexpr int kShownNameLength = 30;

using namespace Qt::StringLiterals;
using desktop::Control;
using desktop::Kind;

/// The names in their frame, the hint and the three buttons beside it.
std::vector<Control> selectForm() {
    std::vector<Control> rows;
    rows.push_back({.name = u"frm"_s,
                    .kind = Kind::Group,
                    .caption = u"Profile names"_s,
                    .place = {165, 165, 3915, 4425},
                    .role = u"Profile names"_s});
    for (int i = 0; i < store::kProfileCount; ++i)
        rows.push_back({.name = desktop::indexed("optProf", i),
                        .kind = Kind::Option,
                        .place = {180, 435 + 390.0 * i, 3555, 300},
                        .parent = u"frm"_s,
                        .role = QStringLiteral("Profile %1").arg(i + 1),
                        .characters = kShownNameLength});
    rows.push_back({.name = u"lblMessage"_s,
                    .kind = Kind::Label,
                    .caption = u"For quick selection dobble click on a profile name!"_s,
                    .place = {4170, 165, 2400, 420},
                    .role = u"For quick selection dobble click on a profile name!"_s});
    rows.push_back({.name = u"cmdMain(0)"_s,
                    .kind = Kind::Button,
                    .caption = u"&Edit"_s,
                    .place = {4170, 3090, 2400, 330},
                    .role = u"Edit"_s});
    rows.push_back({.name = u"cmdMain(1)"_s,
                    .kind = Kind::Button,
                    .caption = u"&Cancel"_s,
                    .place = {4170, 3510, 2400, 330},
                    .role = u"Cancel"_s});
    // OK is the tallest button and the lowest of the three.
    rows.push_back({.name = u"cmdMain(2)"_s,
                    .kind = Kind::Button,
                    .caption = u"&OK"_s,
                    .place = {4170, 3930, 2400, 660},
                    .role = u"OK"_s});
    rows.push_back({.name = u"cmdDummy"_s,
                    .kind = Kind::Button,
                    .caption = u"d"_s,
                    .place = {-3000, -3000, 300, 300},
                    .role = u"d"_s});
    return rows;
}

} // namespace

frmOptProfSlct::frmOptProfSlct(const dialogs::WindowContext& context)
    : QDialog(context.panelWindow,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_state(context.state), m_screen(context.desktop.screen), m_stacking(context.widgets.stacking),
      m_shell(context.shell), m_panel(context.panelWindow), m_form(*this, selectForm()) {
    setObjectName(QStringLiteral("frmOptProfSlct"));
    setWindowTitle(QStringLiteral("Profile Select [F2]"));

    frm = m_form.get<QGroupBox>(u"frm"_s);
    for (std::size_t i = 0; i < optProf.size(); ++i) {
        optProf[i] = m_form.get<QRadioButton>(desktop::indexed("optProf", static_cast<int>(i)));
        optProf[i]->installEventFilter(this);
        connect(optProf[i], &QRadioButton::clicked, this, [this] { cmdDummy->setFocus(); });
    }

    lblMessage = m_form.get<QLabel>(u"lblMessage"_s);
    lblMessage->setWordWrap(true);

    for (std::size_t i = 0; i < cmdMain.size(); ++i) {
        const int index = static_cast<int>(i);
        cmdMain[i] = m_form.get<QPushButton>(desktop::indexed("cmdMain", index));
        cmdMain[i]->setAutoDefault(false);
        connect(cmdMain[i], &QPushButton::clicked, this, [this, index] {
            desktop::containFailure(lcProfiles(), "Profile Select", [&] { cmdMain_Click(index); });
        });
    }
    // Enter is OK, wherever the focus rests.
    cmdMain[2]->setDefault(true);

    cmdDummy = m_form.get<QPushButton>(u"cmdDummy"_s);
    cmdDummy->setAutoDefault(false);
    showNames();
    const desktop::Units units(m_screen);
    const QSizeF size = m_form.fit(units, {6735, 4755});
    setFixedSize(units.toPixels(size.width(), size.height()));

    // Load
    m_loaded = true;
    m_dialogOpen.emplace(m_state.dialogOpen);
}

frmOptProfSlct::~frmOptProfSlct() {
    unload();
}

void frmOptProfSlct::showNames() {
    for (std::size_t i = 0; i < optProf.size(); ++i)
        optProf[i]->setText(m_state.store.profile(static_cast<int>(i)).name.left(kShownNameLength));
    const int current = m_state.currentProfile;
    if (current >= 0 && current < store::kProfileCount)
        optProf[static_cast<std::size_t>(current)]->setChecked(true);
}

void frmOptProfSlct::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred across the screen, above the panel in use, or below the bordered panel when there is
    // no room above.
    // The gap above is counted from the frame, whose height is known only once the window manager
    // has framed the window: the place is worked out again then.
    const QRectF panel = m_shell.panelFrameTwips();
    const double borderedHeight =
        m_panel ? desktop::Units(m_screen).toTwips(m_panel->frameGeometry().height()) : panel.height();
    dialogs::placeTopmostBy(m_stacking, *this, size(), [this, panel, borderedHeight](const QSize& frame) {
        const desktop::Units units(m_screen);
        double top = panel.top() - units.toTwips(frame.height()) - kGapTwips;
        if (top < 0) top = panel.top() + borderedHeight + kGapTwips;
        return QPoint((units.screenPixels().width() - frame.width()) / 2, units.toPixels(top));
    });
    activateWindow();
    raise();
    // Every showing starts from the names and the current profile.
    showNames();
    cmdDummy->setFocus();
}

bool frmOptProfSlct::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (QRadioButton* option : optProf) {
            if (watched != option) continue;
            // A double click on a name: that profile, as OK.
            option->setChecked(true);
            desktop::containFailure(lcProfiles(), "Profile Select", [&] { cmdMain_Click(2); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

int frmOptProfSlct::selected() const {
    for (std::size_t i = 0; i < optProf.size(); ++i)
        if (optProf[i]->isChecked()) return static_cast<int>(i);
    return -1;
}

void frmOptProfSlct::cmdMain_Click(int index) {
    const int s = selected();
    switch (index) {
    case 2: // OK
        if (s >= 0) m_state.currentProfile = s;
        m_shell.MakeMatrix();
        accept();
        break;
    case 0: // Edit: the panel shows the chosen profile where it is, Profile Edit follows
        m_state.profileEditPending = true;
        if (s >= 0) m_state.currentProfile = s;
        m_shell.MakeMatrix();
        accept();
        break;
    default:
        reject();
        break;
    }
}

void frmOptProfSlct::done(int result) {
    unload();
    QDialog::done(result);
}

void frmOptProfSlct::unload() {
    if (!m_loaded) return;
    m_loaded = false;
    m_dialogOpen.reset();
}

} // namespace profiles
