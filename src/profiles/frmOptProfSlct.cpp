#include "frmOptProfSlct.h"

#include "controls.h"
#include "profileslog.h"

#include "desktop/failures.h"
#include "desktop/units.h"
#include "dialogs/windowplace.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace profiles {

namespace {

constexpr double kGapTwips = 300;
constexpr int kShownNameLength = 30;

} // namespace

frmOptProfSlct::frmOptProfSlct(const dialogs::WindowContext& context)
    : QDialog(context.panelWindow,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_state(context.state), m_screen(context.desktop.screen), m_stacking(context.widgets.stacking),
      m_shell(context.shell), m_panel(context.panelWindow) {
    setObjectName(QStringLiteral("frmOptProfSlct"));
    setWindowTitle(QStringLiteral("Profile Select [F2]"));

    frm = new QGroupBox(QStringLiteral("Profile names"), this);
    nameControl(*frm, QStringLiteral("frm"), frm->title());
    auto* names = new QVBoxLayout(frm);
    const int nameWidth = fontMetrics().horizontalAdvance(QString(kShownNameLength, u'W')) * 2 / 3;
    for (std::size_t i = 0; i < optProf.size(); ++i) {
        optProf[i] = new QRadioButton(frm);
        nameControl(*optProf[i], QStringLiteral("optProf(%1)").arg(i),
                    QStringLiteral("Profile %1").arg(i + 1));
        optProf[i]->setMinimumWidth(nameWidth);
        optProf[i]->installEventFilter(this);
        connect(optProf[i], &QRadioButton::clicked, this, [this] { cmdDummy->setFocus(); });
        names->addWidget(optProf[i]);
    }

    lblMessage = new QLabel(QStringLiteral("For quick selection dobble click on a profile name!"), this);
    nameControl(*lblMessage, QStringLiteral("lblMessage"), lblMessage->text());
    lblMessage->setWordWrap(true);

    const std::array<QString, 3> captions{QStringLiteral("&Edit"), QStringLiteral("&Cancel"),
                                          QStringLiteral("&OK")};
    for (std::size_t i = 0; i < cmdMain.size(); ++i) {
        cmdMain[i] = new QPushButton(captions[i], this);
        nameControl(*cmdMain[i], QStringLiteral("cmdMain(%1)").arg(i), captions[i]);
        cmdMain[i]->setAutoDefault(false);
        const int index = static_cast<int>(i);
        connect(cmdMain[i], &QPushButton::clicked, this, [this, index] {
            desktop::containFailure(lcProfiles(), "Profile Select", [&] { cmdMain_Click(index); });
        });
    }
    // OK is the tallest button and the lowest of the three.
    cmdMain[2]->setMinimumHeight(cmdMain[2]->sizeHint().height() * 2);

    cmdDummy = new QPushButton(QStringLiteral("d"), this);
    nameControl(*cmdDummy, QStringLiteral("cmdDummy"), QStringLiteral("d"));
    cmdDummy->setAutoDefault(false);
    cmdDummy->setGeometry(-200, -200, 20, 20);

    auto* side = new QVBoxLayout;
    side->addWidget(lblMessage);
    side->addStretch();
    side->addWidget(cmdMain[0]);
    side->addWidget(cmdMain[1]);
    side->addWidget(cmdMain[2]);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(frm);
    layout->addLayout(side);
    lblMessage->setFixedWidth(cmdMain[2]->sizeHint().width() * 2);
    showNames();
    setFixedSize(sizeHint());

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
