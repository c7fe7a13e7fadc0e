#include "frmProfCopy.h"

#include "controls.h"

#include "desktop/units.h"
#include "dialogs/windowplace.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace profiles {

frmProfCopy::frmProfCopy(store::AppState& state, desktop::Screen& screen, desktop::Stacking& stacking,
                         const QString& toName, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_state(state), m_screen(screen), m_stacking(stacking) {
    setObjectName(QStringLiteral("frmProfCopy"));
    setWindowTitle(QStringLiteral("Copy profile"));

    const std::array<QString, 2> captions{QStringLiteral("Copy :"), QStringLiteral("To :")};
    for (std::size_t i = 0; i < lblTxt.size(); ++i) {
        lblTxt[i] = new QLabel(captions[i], this);
        nameControl(*lblTxt[i], QStringLiteral("lblTxt(%1)").arg(i), captions[i]);
    }
    cboFrom = new QComboBox(this);
    nameControl(*cboFrom, QStringLiteral("cboFrom"), QStringLiteral("Profile to copy"));
    cboFrom->setToolTip(QStringLiteral(" Choose the profile you want to copy into this profile "));
    cboFrom->setMinimumContentsLength(31);
    lblTo = new QLabel(this);
    nameControl(*lblTo, QStringLiteral("lblTo"), QStringLiteral("This profile"));
    whiteBox(*lblTo);
    lblTo->setToolTip(QStringLiteral(" This is this profile :-o "));

    const std::array<QString, 2> buttons{QStringLiteral("&OK"), QStringLiteral("&Cancel")};
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (std::size_t i = 0; i < cmdMain.size(); ++i) {
        cmdMain[i] = new QPushButton(buttons[i], this);
        nameControl(*cmdMain[i], QStringLiteral("cmdMain(%1)").arg(i), buttons[i]);
        cmdMain[i]->setAutoDefault(false);
        row->addWidget(cmdMain[i]);
    }
    connect(cmdMain[0], &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdMain[1], &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout;
    grid->addWidget(lblTxt[0], 0, 0);
    grid->addWidget(cboFrom, 0, 1);
    grid->addWidget(lblTxt[1], 1, 0);
    grid->addWidget(lblTo, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(row);

    // Load: the names of the ten profiles, the first chosen.
    lblTo->setText(toName);
    for (const store::ProfileRecord& r : m_state.store.profiles)
        cboFrom->addItem(r.name);
    connect(cboFrom, &QComboBox::currentIndexChanged, this, [this] { cboFrom_Click(); });
    cboFrom->setCurrentIndex(0);
    cboFrom_Click();
    setFixedSize(sizeHint());
}

void frmProfCopy::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const desktop::Units units(m_screen);
    dialogs::placeTopmost(m_stacking, *this, QRect(units.centredOnScreen(size()).topLeft(), size()));
}

void frmProfCopy::cboFrom_Click() {
    cmdMain[0]->setEnabled(cboFrom->currentIndex() >= 0 && cboFrom->currentText() != lblTo->text());
}

void frmProfCopy::cmdOK_Click() {
    const int source = cboFrom->currentIndex();
    if (source < 0 || source >= store::kProfileCount) return;
    const int target = m_state.currentProfile;
    store::ProfileStore& s = m_state.store;
    // The six profile fields and every button; the width and the titles stay this profile's own.
    const store::ProfileRecord from = s.profile(source);
    store::ProfileRecord& to = s.profile(target);
    to.name = from.name;
    to.columns = from.columns;
    to.rows = from.rows;
    to.isDefault = from.isDefault;
    to.windowBottomOffset = from.windowBottomOffset;
    to.windowLeft = from.windowLeft;
    if (source != target)
        s.buttons.at(static_cast<std::size_t>(target)) = s.buttons.at(static_cast<std::size_t>(source));
    to.name = to.name + QStringLiteral(" (copy)");
    accept();
}

} // namespace profiles
