#include "frminput.h"

#include "textbox.h"
#include "windowplace.h"

#include "desktop/units.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace dialogs {

namespace {

using namespace Qt::StringLiterals;
using desktop::Kind;
using desktop::less;

/// The text box on top, OK and Cancel at the right under it.
std::vector<desktop::Control> inputForm() {
    return {
        {.name = u"txt"_s,
         .kind = Kind::TextBox,
         .place = {90, 135, less(180), 330},
         .role = u"Text to send"_s},
        {.name = u"cmdMain(0)"_s,
         .kind = Kind::Button,
         .caption = u"&OK"_s,
         .place = {less(2550), 600, 1200, 330}},
        {.name = u"cmdMain(1)"_s,
         .kind = Kind::Button,
         .caption = u"&Cancel"_s,
         .place = {less(1290), 600, 1200, 330}},
    };
}

} // namespace

frmInput::frmInput(store::AppState& state, desktop::Screen& screen, desktop::Stacking& stacking,
                   QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowStaysOnTopHint),
      m_state(state), m_screen(screen), m_stacking(stacking), m_form(*this, inputForm()) {
    setObjectName(QStringLiteral("frmInput"));
    setWindowTitle(QStringLiteral("Text input"));

    txt = m_form.get<QLineEdit>(u"txt"_s);
    holdAnyLength(*txt);
    txt->installEventFilter(this);

    for (int i = 0; i < 2; ++i) {
        cmdMain[i] = m_form.get<QPushButton>(desktop::indexed("cmdMain", i));
        // Enter belongs to the text box (it does OK there); no button is the dialog's default.
        cmdMain[i]->setAutoDefault(false);
        connect(cmdMain[i], &QPushButton::clicked, this, [this, i] { cmdMain_Click(i); });
    }

    const desktop::Units units(screen);
    const QSizeF size = m_form.fit(units, {kWidthTwips, kHeightTwips});
    setFixedSize(units.toPixels(size.width(), size.height()));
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
