#include "frmProfCopy.h"

#include "controls.h"

#include "desktop/units.h"
#include "dialogs/windowplace.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace profiles {

namespace {

using namespace Qt::StringLiterals;
using desktop::Kind;

/// The two rows of names, OK and Cancel at the right under them; the names are of the longest length.
std::vector<desktop::Control> copyForm() {
    return {
        {.name = u"lblTxt(0)"_s,
         .kind = Kind::Label,
         .caption = u"Copy :"_s,
         .place = {165, 165, 660, 330},
         .role = u"Copy :"_s},
        {.name = u"cboFrom"_s,
         .kind = Kind::DropDown,
         .place = {840, 165, 4170, 330},
         .toolTip = u" Choose the profile you want to copy into this profile "_s,
         .role = u"Profile to copy"_s,
         .characters = 31},
        {.name = u"lblTxt(1)"_s,
         .kind = Kind::Label,
         .caption = u"To :"_s,
         .place = {165, 585, 660, 240},
         .role = u"To :"_s},
        {.name = u"lblTo"_s,
         .kind = Kind::Label,
         .place = {840, 585, 4170, 240},
         .toolTip = u" This is this profile :-o "_s,
         .role = u"This profile"_s,
         .characters = 31},
        {.name = u"cmdMain(0)"_s,
         .kind = Kind::Button,
         .caption = u"&OK"_s,
         .place = {desktop::less(2655), 915, 1200, 330},
         .role = u"OK"_s},
        {.name = u"cmdMain(1)"_s,
         .kind = Kind::Button,
         .caption = u"&Cancel"_s,
         .place = {desktop::less(1365), 915, 1200, 330},
         .role = u"Cancel"_s},
    };
}

} // namespace

frmProfCopy::frmProfCopy(store::AppState& state, desktop::Screen& screen, desktop::Stacking& stacking,
                         const QString& toName, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_state(state), m_screen(screen), m_stacking(stacking), m_form(*this, copyForm()) {
    setObjectName(QStringLiteral("frmProfCopy"));
    setWindowTitle(QStringLiteral("Copy profile"));

    for (std::size_t i = 0; i < lblTxt.size(); ++i)
        lblTxt[i] = m_form.get<QLabel>(desktop::indexed("lblTxt", static_cast<int>(i)));
    cboFrom = m_form.get<QComboBox>(u"cboFrom"_s);
    lblTo = m_form.get<QLabel>(u"lblTo"_s);
    whiteBox(*lblTo);

    for (std::size_t i = 0; i < cmdMain.size(); ++i) {
        cmdMain[i] = m_form.get<QPushButton>(desktop::indexed("cmdMain", static_cast<int>(i)));
        cmdMain[i]->setAutoDefault(false);
    }
    // Enter is OK (when OK is enabled: a profile other than this one is chosen).
    cmdMain[0]->setDefault(true);
    connect(cmdMain[0], &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdMain[1], &QPushButton::clicked, this, &QDialog::reject);

    // Load: the names of the ten profiles, the first chosen.
    lblTo->setText(toName);
    for (const store::ProfileRecord& r : m_state.store.profiles)
        cboFrom->addItem(r.name);
    connect(cboFrom, &QComboBox::currentIndexChanged, this, [this] { cboFrom_Click(); });
    cboFrom->setCurrentIndex(0);
    cboFrom_Click();
    const desktop::Units units(m_screen);
    const QSizeF size = m_form.fit(units, {5175, 1410});
    setFixedSize(units.toPixels(size.width(), size.height()));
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
