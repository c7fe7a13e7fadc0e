#include "frmstop.h"

#include "desktop/units.h"
#include "windowplace.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dialogs {

frmStop::frmStop(assign::RunState& run, desktop::Screen& screen, desktop::Stacking& stacking, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowStaysOnTopHint),
      m_run(run), m_screen(screen), m_stacking(stacking), m_owner(owner) {
    setObjectName(QStringLiteral("frmStop"));
    setWindowTitle(QStringLiteral("Stop action"));

    lbl = new QLabel(QStringLiteral("Valid for commands only which are not send to Windows !"), this);
    lbl->setObjectName(QStringLiteral("lbl"));
    lbl->setAlignment(Qt::AlignCenter);

    cmdStop = new QPushButton(QStringLiteral("STOP ACTION"), this);
    cmdStop->setObjectName(QStringLiteral("cmdStop"));
    QFont bold = cmdStop->font();
    bold.setBold(true);
    cmdStop->setFont(bold);
    cmdStop->setMinimumHeight(cmdStop->sizeHint().height() * 2);
    connect(cmdStop, &QPushButton::clicked, this, &frmStop::cmdStop_Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbl);
    layout->addWidget(cmdStop);
    setFixedSize(sizeHint());
}

void frmStop::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The frame centred over the panel, or on the screen; the place handed on is the frame's corner
    // with the client size.
    QRect frame = desktop::Units(m_screen).centredOnScreen(frameGeometry().size());
    if (m_owner && m_owner->isVisible()) frame.moveCenter(m_owner->frameGeometry().center());
    placeTopmost(m_stacking, *this, QRect(frame.topLeft(), size()));
}

void frmStop::cmdStop_Click() {
    m_run.stopRequested = true;
}

} // namespace dialogs
