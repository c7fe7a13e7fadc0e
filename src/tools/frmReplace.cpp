#include "frmReplace.h"

#include "texttools.h"
#include "toolplace.h"

#include "dialogs/textbox.h"
#include "dialogs/windowplace.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tools {

frmReplace::frmReplace(store::AppState& state, desktop::Screen& screen, desktop::Stacking& stacking,
                       ToolMemory& memory, std::function<bool()> save, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowStaysOnTopHint),
      m_state(state), m_screen(screen), m_stacking(stacking), m_memory(memory), m_save(std::move(save)) {
    setObjectName(QStringLiteral("frmReplace"));
    setWindowTitle(QStringLiteral("Replace Chars"));

    lblText = new QLabel(this);
    lblText->setObjectName(QStringLiteral("lblText"));
    makeToolTextLabel(*lblText);

    auto* pairs = new QGridLayout;
    auto* replaceLabel = new QLabel(QStringLiteral("Replace :"), this);
    auto* toLabel = new QLabel(QStringLiteral("To :"), this);
    pairs->addWidget(replaceLabel, 1, 0);
    pairs->addWidget(toLabel, 2, 0);
    for (std::size_t n = 0; n < chckOn.size(); ++n) {
        const int column = static_cast<int>(n) + 1;
        chckOn[n] = new QCheckBox(QStringLiteral("On #%1").arg(n + 1), this);
        chckOn[n]->setObjectName(QStringLiteral("chckOn(%1)").arg(n));
        chckOn[n]->setAccessibleName(chckOn[n]->text());
        connect(chckOn[n], &QCheckBox::clicked, this, [this, n] { chckOn_Click(static_cast<int>(n)); });
        txtReplace[n] = dialogs::newTextBox(this);
        txtReplace[n]->setObjectName(QStringLiteral("txtReplace(%1)").arg(n));
        txtReplace[n]->setAccessibleName(QStringLiteral("Replace #%1").arg(n + 1));
        txtTo[n] = dialogs::newTextBox(this);
        txtTo[n]->setObjectName(QStringLiteral("txtTo(%1)").arg(n));
        txtTo[n]->setAccessibleName(QStringLiteral("To #%1").arg(n + 1));
        pairs->addWidget(chckOn[n], 0, column);
        pairs->addWidget(txtReplace[n], 1, column);
        pairs->addWidget(txtTo[n], 2, column);
    }

    chckCase = new QCheckBox(QStringLiteral("Case - &sensitive"), this);
    chckCase->setObjectName(QStringLiteral("chckCase"));
    chckCase->setAccessibleName(QStringLiteral("Case - sensitive"));
    connect(chckCase, &QCheckBox::clicked, this, [this] { focusTo(txtReplace[0]); });

    cmdCLR = new QPushButton(QStringLiteral("CL&R"), this);
    cmdCLR->setObjectName(QStringLiteral("cmdCLR"));
    cmdCLR->setAccessibleName(QStringLiteral("CLR"));
    cmdCLR->setAutoDefault(false);
    connect(cmdCLR, &QPushButton::clicked, this, &frmReplace::cmdCLR_Click);

    const std::array<QString, 2> captions{QStringLiteral("&OK"), QStringLiteral("&Cancel")};
    for (std::size_t i = 0; i < cmdMain.size(); ++i) {
        cmdMain[i] = new QPushButton(captions[i], this);
        cmdMain[i]->setObjectName(QStringLiteral("cmdMain(%1)").arg(i));
        cmdMain[i]->setAccessibleName(QString(captions[i]).remove(u'&'));
        cmdMain[i]->setAutoDefault(false);
        const int index = static_cast<int>(i);
        connect(cmdMain[i], &QPushButton::clicked, this, [this, index] { cmdMain_Click(index); });
    }
    cmdMain[0]->setDefault(true);

    // Outside the visible area: it takes the focus when no pair is on.
    cmdDummy = new QPushButton(QStringLiteral("d"), this);
    cmdDummy->setObjectName(QStringLiteral("cmdDummy"));
    cmdDummy->setAccessibleName(QStringLiteral("Focus holder"));
    cmdDummy->setAutoDefault(false);

    auto* switches = new QHBoxLayout;
    switches->addWidget(chckCase);
    switches->addStretch();
    switches->addWidget(cmdCLR);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdMain[0]);
    buttons->addWidget(cmdMain[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblText);
    layout->addLayout(pairs);
    layout->addLayout(switches);
    layout->addLayout(buttons);
    setFixedSize(sizeHint());
    cmdDummy->setGeometry(-200, -200, 20, 20);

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
