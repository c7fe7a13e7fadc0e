#include "frmstop.h"

#include "desktop/units.h"
#include "windowplace.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>

namespace dialogs {

namespace {

using namespace Qt::StringLiterals;
using desktop::Kind;

/// The hint over the one large button.
std::vector<desktop::Control> stopForm() {
    return {
        {.name = u"lbl"_s,
         .kind = Kind::Label,
         .caption = u"Valid for commands only which are not send to Windows !"_s,
         .place = {165, 165, 5220, 240}},
        {.name = u"cmdStop"_s,
         .kind = Kind::Button,
         .caption = u"STOP ACTION"_s,
         .place = {165, 465, 5220, 660}},
    };
}

} // namespace

frmStop::frmStop(assign::RunState& run, desktop::Screen& screen, desktop::Stacking& stacking, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowStaysOnTopHint),
      m_run(run), m_screen(screen), m_stacking(stacking), m_owner(owner), m_form(*this, stopForm()) {
    setObjectName(QStringLiteral("frmStop"));
    setWindowTitle(QStringLiteral("Stop action"));

    lbl = m_form.get<QLabel>(u"lbl"_s);
    lbl->setAlignment(Qt::AlignCenter);

    cmdStop = m_form.get<QPushButton>(u"cmdStop"_s);
    QFont bold = cmdStop->font();
    bold.setBold(true);
    cmdStop->setFont(bold);
    connect(cmdStop, &QPushButton::clicked, this, &frmStop::cmdStop_Click);

    const desktop::Units units(screen);
    const QSizeF size = m_form.fit(units, {5550, 1290});
    setFixedSize(units.toPixels(size.width(), size.height()));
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
