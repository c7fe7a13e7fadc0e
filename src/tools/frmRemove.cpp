#include "frmRemove.h"

#include "texttools.h"
#include "toolplace.h"

#include "dialogs/textbox.h"
#include "dialogs/windowplace.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tools {

namespace {

using namespace Qt::StringLiterals;
using desktop::Kind;
using desktop::less;

/// The text on top, the characters to remove, the case box and CLR, OK and Cancel.
std::vector<desktop::Control> removeForm() {
    return {
        {.name = u"lblText"_s,
         .kind = Kind::Custom,
         .place = {165, 165, less(330), 300},
         .fit = desktop::Fit::None,
         .make = [](QWidget& parent) -> QWidget* { return new ToolTextLabel(&parent); }},
        {.name = u"lblDescrip"_s,
         .kind = Kind::Label,
         .caption = u"Chars to remove :"_s,
         .place = {165, 555, 1620, 330}},
        {.name = u"txtToRemove"_s,
         .kind = Kind::TextBox,
         .place = {1875, 555, less(2040), 330},
         .role = u"Chars to remove"_s},
        {.name = u"chckCase"_s,
         .kind = Kind::CheckBox,
         .caption = u"Case - &sensitive"_s,
         .place = {165, 990, 1800, 300},
         .role = u"Case - sensitive"_s},
        {.name = u"cmdCLR"_s,
         .kind = Kind::Button,
         .caption = u"CL&R"_s,
         .place = {less(1365), 975, 1200, 330},
         .role = u"CLR"_s},
        {.name = u"cmdMain(0)"_s,
         .kind = Kind::Button,
         .caption = u"&OK"_s,
         .place = {less(2655), 1395, 1200, 330},
         .role = u"OK"_s},
        {.name = u"cmdMain(1)"_s,
         .kind = Kind::Button,
         .caption = u"&Cancel"_s,
         .place = {less(1365), 1395, 1200, 330},
         .role = u"Cancel"_s},
    };
}

} // namespace

frmRemove::frmRemove(store::AppState& state, desktop::Screen& screen, desktop::Stacking& stacking,
                     ToolMemory& memory, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowStaysOnTopHint),
      m_state(state), m_screen(screen), m_stacking(stacking), m_memory(memory), m_form(*this, removeForm()) {
    setObjectName(QStringLiteral("frmRemove"));
    setWindowTitle(QStringLiteral("Remove chars"));

    lblText = m_form.get<QLabel>(u"lblText"_s);
    makeToolTextLabel(*lblText);

    lblDescrip = m_form.get<QLabel>(u"lblDescrip"_s);
    txtToRemove = m_form.get<QLineEdit>(u"txtToRemove"_s);
    dialogs::holdAnyLength(*txtToRemove);
    lblDescrip->setBuddy(txtToRemove);

    chckCase = m_form.get<QCheckBox>(u"chckCase"_s);
    connect(chckCase, &QCheckBox::clicked, this, [this] { focusTo(txtToRemove); });

    cmdCLR = m_form.get<QPushButton>(u"cmdCLR"_s);
    cmdCLR->setAutoDefault(false);
    connect(cmdCLR, &QPushButton::clicked, this, [this] {
        txtToRemove->clear();
        focusTo(txtToRemove);
    });

    for (std::size_t i = 0; i < cmdMain.size(); ++i) {
        const int index = static_cast<int>(i);
        cmdMain[i] = m_form.get<QPushButton>(desktop::indexed("cmdMain", index));
        cmdMain[i]->setAutoDefault(false);
        connect(cmdMain[i], &QPushButton::clicked, this, [this, index] { cmdMain_Click(index); });
    }
    cmdMain[0]->setDefault(true);

    const desktop::Units units(m_screen);
    const QSizeF size = m_form.fit(units, {6630, 1890});
    setFixedSize(units.toPixels(size.width(), size.height()));

    // Load.
    m_loaded = true;
    m_hideLock.emplace(m_state.hideLock);
    lblText->setText(m_memory.toolText);
    txtToRemove->setText(m_memory.removeChars);
    chckCase->setChecked(true);
}

frmRemove::~frmRemove() {
    unload();
}

void frmRemove::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    dialogs::placeTopmost(m_stacking, *this, centredPlace(m_screen, *this, size()));
    focusTo(txtToRemove);
}

void frmRemove::cmdMain_Click(int index) {
    if (index != 0) {
        reject();
        return;
    }
    const QString pattern = txtToRemove->text();
    if (!pattern.isEmpty()) {
        m_memory.toolText = removeChars(m_memory.toolText, pattern, chckCase->isChecked());
        m_memory.removeChars = pattern;
    }
    accept();
}

void frmRemove::done(int result) {
    unload();
    QDialog::done(result);
}

void frmRemove::unload() {
    if (!m_loaded) return;
    m_loaded = false;
    m_hideLock.reset();
}

} // namespace tools
