#include "frmstop.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace dialogs {

frmStop::frmStop(store::AppState& state, desktop::Desktop& desktop, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowStaysOnTopHint),
      m_state(state), m_desktop(desktop), m_owner(owner) {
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
    QRect over;
    if (m_owner && m_owner->isVisible())
        over = m_owner->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        over = screen->availableGeometry();
    // Centre the frame; the place handed on is the frame's corner with the client size.
    QRect frame(QPoint(0, 0), frameGeometry().size());
    if (over.isValid()) frame.moveCenter(over.center());
    const QRect place(frame.topLeft(), size());
    try {
        m_desktop.setTopmost(*this, place, true);
    } catch (const desktop::Failure&) {
        // Staying below other windows is no reason to fail.
    }
}

void frmStop::cmdStop_Click() {
    m_state.stopRequested = true;
}

} // namespace dialogs
