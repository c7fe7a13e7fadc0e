#include "frmascask.h"

#include "store/numbers.h"
#include "textbox.h"
#include "windowplace.h"

#include "desktop/failures.h"

#include "desktop/units.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace dialogs {

namespace {

constexpr double kOffsetTwips = 200;

using namespace Qt::StringLiterals;

/// The code box fills the window, however wide its title makes it.
std::vector<desktop::Control> codeForm() {
    return {{.name = u"txt"_s,
             .kind = desktop::Kind::TextBox,
             .place = {0, 0, desktop::less(0), desktop::less(0)},
             .toolTip = u" Please insert ascii code and finish with [ENTER] "_s}};
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

frmASCASK::frmASCASK(store::AppState& state, desktop::Screen& screen, desktop::Sound& sound,
                     desktop::Stacking& stacking, QWidget* panel, QWidget* borderlessPanel)
    : QDialog(panel, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowStaysOnTopHint),
      m_state(state), m_screen(screen), m_sound(sound), m_stacking(stacking), m_panel(panel),
      m_borderlessPanel(borderlessPanel), m_form(*this, codeForm()) {
    setObjectName(QStringLiteral("frmASCASK"));
    setWindowTitle(QStringLiteral("Code"));

    txt = m_form.get<QLineEdit>(u"txt"_s);
    holdAnyLength(*txt);
    txt->setContextMenuPolicy(Qt::NoContextMenu);
    txt->installEventFilter(this);
    connect(txt, &QLineEdit::textChanged, this, &frmASCASK::txt_Change);

    const desktop::Units units(screen);
    const QSizeF size = m_form.fit(units, {kWidthTwips, kHeightTwips});
    setFixedSize(units.toPixels(size.width(), size.height()));
}

frmASCASK::~frmASCASK() {
    unload();
}

void frmASCASK::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        m_dialogOpen.emplace(m_state.dialogOpen);
        m_answer.reset();
    }
    placeTopmost(m_stacking, *this, place());
    // Activated as a window of this program, not by its caption: another program's window whose
    // title begins with "Code" must not be brought up instead.
    activateWindow();
    raise();
    txt->setFocus();
}

QRect frmASCASK::place() const {
    if (!m_panel) return desktop::Units(m_screen).centredOnScreen(size());
    QWidget* inUse = m_state.borderlessShown && m_borderlessPanel ? m_borderlessPanel : m_panel;
    const int offset = desktop::Units(m_screen).toPixels(kOffsetTwips);
    return QRect(m_panel->frameGeometry().left() + offset, inUse->frameGeometry().top() + offset, width(),
                 height());
}

void frmASCASK::setVisible(bool visible) {
    // Placed before it is mapped, the window manager puts the frame at the place; a window moved while
    // it is being mapped would have its client area there and its title bar above.
    if (visible && !isVisible()) move(place().topLeft());
    QDialog::setVisible(visible);
}

bool frmASCASK::eventFilter(QObject* watched, QEvent* event) {
    if (watched != txt || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        m_answer = txt->text();
        accept();
        return true;
    }
    // Keys that produce no character (cursor keys, Delete, Home, End) keep their editing meaning.
    const QString text = key->text();
    if (text.isEmpty() || key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) return false;
    if (text.size() == 1 && isDigit(text[0])) return false;
    beep();
    return true;
}

void frmASCASK::txt_Change() {
    const QString text = txt->text();
    // Keys give digits only; a paste (the middle mouse button) could bring anything else.
    QString digits;
    for (const QChar c : text)
        if (isDigit(c)) digits += c;
    if (digits != text) {
        beep();
        txt->setText(digits); // comes back here with the digits
        return;
    }
    if (store::leadingNumber(text) > 255) {
        txt->clear();
        beep();
    }
}

void frmASCASK::beep() {
    desktop::skipFailure(lcDesktop(), "beep", [this] { m_sound.beep(); });
}

void frmASCASK::done(int result) {
    unload();
    QDialog::done(result);
}

void frmASCASK::unload() {
    if (!m_loaded) return;
    m_loaded = false;
    m_dialogOpen.reset();
}

} // namespace dialogs
