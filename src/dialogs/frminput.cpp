#include "frminput.h"

#include "textbox.h"
#include "windowplace.h"

#include "desktop/units.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dialogs {

frmInput::frmInput(store::AppState& state, desktop::Screen& screen, desktop::Stacking& stacking,
                   QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowStaysOnTopHint),
      m_state(state), m_screen(screen), m_stacking(stacking) {
    setObjectName(QStringLiteral("frmInput"));
    setWindowTitle(QStringLiteral("Text input"));

    txt = newTextBox(this);
    txt->setObjectName(QStringLiteral("txt"));
    txt->setAccessibleName(QStringLiteral("Text to send"));
    txt->installEventFilter(this);

    const QString captions[2] = {QStringLiteral("&OK"), QStringLiteral("&Cancel")};
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (int i = 0; i < 2; ++i) {
        cmdMain[i] = new QPushButton(captions[i], this);
        cmdMain[i]->setObjectName(QStringLiteral("cmdMain(%1)").arg(i));
        // Enter belongs to the text box (it does OK there); no button is the dialog's default.
        cmdMain[i]->setAutoDefault(false);
        connect(cmdMain[i], &QPushButton::clicked, this, [this, i] { cmdMain_Click(i); });
        buttons->addWidget(cmdMain[i]);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);
    layout->addWidget(txt);
    layout->addLayout(buttons);
    setFixedSize(desktop::Units(screen).toPixels(kWidthTwips, kHeightTwips));
}

frmInput::~frmInput() {
    unload();
}

void frmInput::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        m_dialogOpen.emplace(m_state.dialogOpen);
        m_answer.reset();
    }
    placeTopmostCentred(m_stacking, m_screen, *this, size());
    // Activated as a window of this program rather than by its caption (see frmASCASK).
    activateWindow();
    raise();
    txt->setFocus();
}

void frmInput::setVisible(bool visible) {
    // Placed before it is mapped, so that the window manager puts the frame there; once the frame is
    // known, placeTopmostCentred centres the frame itself.
    if (visible && !isVisible()) move(desktop::Units(m_screen).centredOnScreen(size()).topLeft());
    QDialog::setVisible(visible);
}

bool frmInput::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txt && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdMain_Click(0);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmInput::cmdMain_Click(int index) {
    if (index == 0) {
        m_answer = txt->text();
        accept();
    } else {
        reject();
    }
}

void frmInput::done(int result) {
    unload();
    QDialog::done(result);
}

void frmInput::unload() {
    if (!m_loaded) return;
    m_loaded = false;
    m_dialogOpen.reset();
}

} // namespace dialogs
