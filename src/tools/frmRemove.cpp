#include "frmRemove.h"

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

frmRemove::frmRemove(store::AppState& state, desktop::Screen& screen, desktop::Stacking& stacking,
                     ToolMemory& memory, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowStaysOnTopHint),
      m_state(state), m_screen(screen), m_stacking(stacking), m_memory(memory) {
    setObjectName(QStringLiteral("frmRemove"));
    setWindowTitle(QStringLiteral("Remove chars"));

    lblText = new QLabel(this);
    lblText->setObjectName(QStringLiteral("lblText"));
    makeToolTextLabel(*lblText);

    lblDescrip = new QLabel(QStringLiteral("Chars to remove :"), this);
    lblDescrip->setObjectName(QStringLiteral("lblDescrip"));
    txtToRemove = dialogs::newTextBox(this);
    txtToRemove->setObjectName(QStringLiteral("txtToRemove"));
    txtToRemove->setAccessibleName(QStringLiteral("Chars to remove"));
    lblDescrip->setBuddy(txtToRemove);

    chckCase = new QCheckBox(QStringLiteral("Case - &sensitive"), this);
    chckCase->setObjectName(QStringLiteral("chckCase"));
    chckCase->setAccessibleName(QStringLiteral("Case - sensitive"));
    connect(chckCase, &QCheckBox::clicked, this, [this] { focusTo(txtToRemove); });

    cmdCLR = new QPushButton(QStringLiteral("CL&R"), this);
    cmdCLR->setObjectName(QStringLiteral("cmdCLR"));
    cmdCLR->setAccessibleName(QStringLiteral("CLR"));
    cmdCLR->setAutoDefault(false);
    connect(cmdCLR, &QPushButton::clicked, this, [this] {
        txtToRemove->clear();
        focusTo(txtToRemove);
    });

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

    auto* entry = new QHBoxLayout;
    entry->addWidget(lblDescrip);
    entry->addWidget(txtToRemove, 1);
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
    layout->addLayout(entry);
    layout->addLayout(switches);
    layout->addLayout(buttons);
    setFixedSize(sizeHint());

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
