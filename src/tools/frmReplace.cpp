#include "frmReplace.h"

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

/// The text on top; the four pairs in columns, each its switch over its search and replacement texts,
/// with the row labels at the left; the case box and CLR, OK and Cancel.
std::vector<desktop::Control> replaceForm() {
    std::vector<desktop::Control> rows{
        {.name = u"lblText"_s,
         .kind = Kind::Custom,
         .place = {165, 165, less(330), 300},
         .fit = desktop::Fit::None,
         .make = [](QWidget& parent) -> QWidget* { return new ToolTextLabel(&parent); }},
        {.name = u"lblReplace"_s,
         .kind = Kind::Label,
         .caption = u"Replace :"_s,
         .place = {165, 945, 900, 330}},
        {.name = u"lblTo"_s, .kind = Kind::Label, .caption = u"To :"_s, .place = {165, 1365, 900, 330}},
    };
    for (int n = 0; n < 4; ++n) {
        const double left = 1095 + 1965.0 * n;
        const QString number = QString::number(n + 1);
        rows.push_back({.name = desktop::indexed("chckOn", n),
                        .kind = Kind::CheckBox,
                        .caption = u"On #"_s + number,
                        .place = {left, 555, 1875, 300},
                        .role = u"On #"_s + number});
        rows.push_back({.name = desktop::indexed("txtReplace", n),
                        .kind = Kind::TextBox,
                        .place = {left, 945, 1875, 330},
                        .role = u"Replace #"_s + number});
        rows.push_back({.name = desktop::indexed("txtTo", n),
                        .kind = Kind::TextBox,
                        .place = {left, 1365, 1875, 330},
                        .role = u"To #"_s + number});
    }
    rows.push_back({.name = u"chckCase"_s,
                    .kind = Kind::CheckBox,
                    .caption = u"Case - &sensitive"_s,
                    .place = {165, 1800, 1800, 300},
                    .role = u"Case - sensitive"_s});
    rows.push_back({.name = u"cmdCLR"_s,
                    .kind = Kind::Button,
                    .caption = u"CL&R"_s,
                    .place = {less(1365), 1785, 1200, 330},
                    .role = u"CLR"_s});
    rows.push_back({.name = u"cmdMain(0)"_s,
                    .kind = Kind::Button,
                    .caption = u"&OK"_s,
                    .place = {less(2655), 2205, 1200, 330},
                    .role = u"OK"_s});
    rows.push_back({.name = u"cmdMain(1)"_s,
                    .kind = Kind::Button,
                    .caption = u"&Cancel"_s,
                    .place = {less(1365), 2205, 1200, 330},
                    .role = u"Cancel"_s});
    // Outside the visible area: it takes the focus when no pair is on.
    rows.push_back({.name = u"cmdDummy"_s,
                    .kind = Kind::Button,
                    .caption = u"d"_s,
                    .place = {-3000, -3000, 300, 300},
                    .role = u"Focus holder"_s});
    return rows;
}

} // namespace

frmReplace::frmReplace(store::AppState& state, desktop::Screen& screen, desktop::Stacking& stacking,
                       ToolMemory& memory, std::function<bool()> save, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowStaysOnTopHint),
      m_state(state), m_screen(screen), m_stacking(stacking), m_memory(memory), m_save(std::move(save)),
      m_form(*this, replaceForm()) {
    setObjectName(QStringLiteral("frmReplace"));
    setWindowTitle(QStringLiteral("Replace Chars"));

    lblText = m_form.get<QLabel>(u"lblText"_s);
    makeToolTextLabel(*lblText);

    for (std::size_t n = 0; n < chckOn.size(); ++n) {
        const int index = static_cast<int>(n);
        chckOn[n] = m_form.get<QCheckBox>(desktop::indexed("chckOn", index));
        connect(chckOn[n], &QCheckBox::clicked, this, [this, index] { chckOn_Click(index); });
        txtReplace[n] = m_form.get<QLineEdit>(desktop::indexed("txtReplace", index));
        txtTo[n] = m_form.get<QLineEdit>(desktop::indexed("txtTo", index));
        dialogs::holdAnyLength(*txtReplace[n]);
        dialogs::holdAnyLength(*txtTo[n]);
    }

    chckCase = m_form.get<QCheckBox>(u"chckCase"_s);
    connect(chckCase, &QCheckBox::clicked, this, [this] { focusTo(txtReplace[0]); });

    cmdCLR = m_form.get<QPushButton>(u"cmdCLR"_s);
    cmdCLR->setAutoDefault(false);
    connect(cmdCLR, &QPushButton::clicked, this, &frmReplace::cmdCLR_Click);

    for (std::size_t i = 0; i < cmdMain.size(); ++i) {
        const int index = static_cast<int>(i);
        cmdMain[i] = m_form.get<QPushButton>(desktop::indexed("cmdMain", index));
        cmdMain[i]->setAutoDefault(false);
        connect(cmdMain[i], &QPushButton::clicked, this, [this, index] { cmdMain_Click(index); });
    }
    cmdMain[0]->setDefault(true);

    cmdDummy = m_form.get<QPushButton>(u"cmdDummy"_s);
    cmdDummy->setAutoDefault(false);

    const desktop::Units units(m_screen);
    const QSizeF size = m_form.fit(units, {9030, 2700});
    setFixedSize(units.toPixels(size.width(), size.height()));

    // Load.
    m_loaded = true;
    m_hideLock.emplace(m_state.hideLock);
    lblText->setText(m_memory.toolText);
    const store::ReplaceSettings& s = m_state.store.replace;
    for (std::size_t n = 0; n < chckOn.size(); ++n) {
        chckOn[n]->setChecked(s.replaceOn[n] == 1);
        txtReplace[n]->setText(s.replacePatterns[n]);
        txtTo[n]->setText(s.replaceTexts[n]);
    }
    chckCase->setChecked(s.replaceCaseSensitive == 1);
    enablingRule();
}

frmReplace::~frmReplace() {
    unload();
}

void frmReplace::enablingRule() {
    bool anyOn = false;
    for (std::size_t n = 0; n < chckOn.size(); ++n) {
        const bool on = chckOn[n]->isChecked();
        txtReplace[n]->setEnabled(on);
        txtTo[n]->setEnabled(on);
        anyOn = anyOn || on;
    }
    if (!anyOn) {
        chckOn[0]->setChecked(true);
        chckOn_Click(0);
    }
}

void frmReplace::focusRule() {
    for (std::size_t n = 0; n < chckOn.size(); ++n) {
        if (chckOn[n]->isChecked()) {
            focusTo(txtReplace[n]);
            return;
        }
    }
    focusTo(cmdDummy);
}

void frmReplace::chckOn_Click(int n) {
    enablingRule();
    const auto i = static_cast<std::size_t>(n);
    if (chckOn[i]->isChecked())
        focusTo(txtReplace[i]);
    else
        focusRule();
}

void frmReplace::cmdCLR_Click() {
    for (std::size_t n = 0; n < chckOn.size(); ++n) {
        txtReplace[n]->clear();
        txtTo[n]->clear();
        chckOn[n]->setChecked(false);
    }
    chckOn[0]->setChecked(true);
    enablingRule();
    focusRule();
}

void frmReplace::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    dialogs::placeTopmost(m_stacking, *this, centredPlace(m_screen, *this, size()));
    focusRule();
}

void frmReplace::cmdMain_Click(int index) {
    if (index != 0) {
        reject();
        return;
    }
    const bool caseSensitive = chckCase->isChecked();
    std::array<ReplacePair, 4> pairs;
    store::ReplaceSettings& s = m_state.store.replace;
    for (std::size_t n = 0; n < pairs.size(); ++n) {
        pairs[n] = ReplacePair{chckOn[n]->isChecked(), txtReplace[n]->text(), txtTo[n]->text()};
        s.replaceOn[n] = pairs[n].on ? 1 : 0;
        s.replacePatterns[n] = pairs[n].pattern;
        s.replaceTexts[n] = pairs[n].replacement;
    }
    s.replaceCaseSensitive = caseSensitive ? 1 : 0;
    if (m_save && !m_save()) return; // not saved: the window stays open, the text as it was
    m_memory.toolText = replaceChars(m_memory.toolText, pairs, caseSensitive);
    accept();
}

void frmReplace::done(int result) {
    unload();
    QDialog::done(result);
}

void frmReplace::unload() {
    if (!m_loaded) return;
    m_loaded = false;
    m_hideLock.reset();
}

} // namespace tools
