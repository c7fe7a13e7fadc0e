// The Keys Edit window while it records: REC, STOP and Delay +1 sec, the strip the window shrinks
// to, and what the recorder (its polling: recorder.h) is shown.

#include "frmOptKeys.h"

#include "assignbox.h"
#include "editorlog.h"
#include "keyseditform.h"

#include "desktop/failures.h"
#include "desktop/units.h"
#include "desktop/widgets/form.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace editor {

using namespace keysedit;

void frmOptKeys::cmdRec_Click() {
    if (m_recorder.recording())
        stopRecording();
    else
        startRecording();
}

void frmOptKeys::startRecording() {
    m_recorder.start(boxText(*txtStore));
    cmdRec->setText(QStringLiteral("STOP"));
    cmdDelay->setFocusPolicy(Qt::StrongFocus);
    setTextColour(*lblRecAction, Qt::red);
    setBackColour(*lblRecAction, Qt::yellow);
    timRec.start();

    m_savedRecorderRect = rectTwips();
    m_savedPanelTop = m_shell.panelFrameTwips().top();

    // The strip uncovers the Delay button, as wide as its text and the window's title need.
    const desktop::Units units(m_screen);
    const int width = std::max(
        {units.toPixels(kRecordingWidth), cmdDelay->x() + cmdDelay->width(), desktop::titleRoom(*this)});
    Container[0]->setGeometry(0, 0, width, Container[0]->height());
    m_strip = QSize(width, Container[0]->height() - units.toPixels(30));
    m_resizeLock = true;
    setMinimumSize(0, 0);
    resize(m_strip);
    const QRectF panel = m_shell.panelFrameTwips();
    desktop::skipFailure(lcEditor(), "panel below the screen",
                         [&] { m_shell.movePanelTwips(panel.left(), units.screenTwips().height); });
    m_resizeLock = false;
    cmdDummy->setFocus();
}

void frmOptKeys::stopRecording() {
    m_recorder.stop();
    timRec.stop();
    desktop::containFailure(lcEditor(), "STOP", [this] {
        lblRecAction->setPalette(QPalette());
        lblRecAction->setAutoFillBackground(true);
        cmdRec->setText(QStringLiteral("&REC"));
        cmdDelay->setFocusPolicy(Qt::NoFocus);
    });
    desktop::containFailure(lcEditor(), "STOP", [this] {
        const QString text = assignBoxText();
        const QString stopped = Recorder::stopped(text);
        if (stopped != text) setAssignBox(stopped);
    });
    desktop::containFailure(lcEditor(), "STOP", [this] {
        setLeastSize();
        if (isMaximized()) showNormal();
        setRectTwips(m_savedRecorderRect);
        const QRectF panel = m_shell.panelFrameTwips();
        m_shell.movePanelTwips(panel.left(), m_savedPanelTop);
        layOut();
    });
    desktop::containFailure(lcEditor(), "STOP", [this] {
        UpdateToolState();
        cmdDummy->setFocus();
    });
}

void frmOptKeys::cmdDelay_Click() {
    desktop::skipFailure(lcEditor(), "focus", [this] { cmdDummy->setFocus(); });
    desktop::skipFailure(lcEditor(), "insert the delay",
                         [this] { insertAtCaret(QStringLiteral("{/ME.DELAY 1}")); });
    desktop::skipFailure(lcEditor(), "back to the target", [this] {
        const QString title = m_windows.windowTitle(m_recorder.lastTargetWindow()).left(128);
        m_windows.activateApp(title);
    });
}

void frmOptKeys::recordTick() {
    m_recorder.tick();
}

void frmOptKeys::resetAssign(const QString& text) {
    if (boxText(*txtStore) != text) setAssignBox(storedForm(text));
}

void frmOptKeys::showCountDown(int seconds) {
    const QString text = QString::number(seconds);
    if (lblRecAction->text() != text) lblRecAction->setText(text);
}

void frmOptKeys::showRecording(bool red) {
    setBackColour(*lblRecAction, red ? Qt::red : Qt::black);
    if (red) lblRecAction->setText(QStringLiteral("REC"));
}

void frmOptKeys::showRecordingColour() {
    if (lblRecAction->palette().color(QPalette::WindowText) != Qt::green)
        setTextColour(*lblRecAction, Qt::green);
}

desktop::WindowId frmOptKeys::editorWindow() {
    return static_cast<desktop::WindowId>(winId());
}

bool frmOptKeys::onEditor(desktop::Point at) {
    return isVisible() && desktop::Units::toScreen(frameGeometry()).contains(at.x, at.y);
}

void frmOptKeys::restoreIfMaximised() {
    if (isMaximized()) showNormal();
}

} // namespace editor
