#include "frmMain.h"

#include "frmHelp.h"
#include "probeicon.h"
#include "probelog.h"

#include "desktop/failures.h"
#include "desktop/folderinstance.h"
#include "desktop/keyevents.h"
#include "desktop/keys/virtualkeys.h"
#include "desktop/units.h"
#include "text/codepage.h"

#include <QCloseEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace keyprobe {

namespace {

using namespace desktop::keys;

constexpr int kShift = 1;
constexpr int kCtrl = 2;
constexpr int kAlt = 4;

/// The shift keys held once the key is down: a modifier key's own press counts.
int shiftState(Qt::KeyboardModifiers m, int virtualKey) {
    int shift = ((m & Qt::ShiftModifier) ? kShift : 0) | ((m & Qt::ControlModifier) ? kCtrl : 0) |
                ((m & Qt::AltModifier) ? kAlt : 0);
    if (virtualKey == VK_SHIFT) shift |= kShift;
    if (virtualKey == VK_CONTROL) shift |= kCtrl;
    if (virtualKey == VK_MENU) shift |= kAlt;
    return shift;
}

/// The character a key types, as the window's character message brings it: none for a key without
/// one, for Delete, and for a key pressed with Alt (a menu's access key) unless Ctrl is held too
/// (Ctrl+Alt is AltGr there). Of several characters (a composed sequence) the last.
std::optional<char32_t> typedCharacter(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty() || event.key() == Qt::Key_Delete) return std::nullopt;
    const Qt::KeyboardModifiers m = event.modifiers();
    if ((m & Qt::AltModifier) && !(m & Qt::ControlModifier)) return std::nullopt;
    const QList<uint> codes = text.toUcs4();
    if (codes.isEmpty()) return std::nullopt;
    return static_cast<char32_t>(codes.back());
}

/// The character code: its Windows-1252 byte, the code /SEND.ASC takes; a character outside the code
/// page gives its Unicode number.
int characterCode(char32_t c) {
    if (c <= 0xFFFF) {
        const int byte = text::windows1252Byte(QChar(static_cast<char16_t>(c)));
        if (byte >= 0) return byte;
    }
    return static_cast<int>(c);
}

} // namespace

namespace {

using namespace Qt::StringLiterals;

/// The hint and Help across the top, the typing box at the left, the four values and CLR and QUIT
/// beside it.
std::vector<desktop::Control> probeForm() {
    using desktop::Kind;
    std::vector<desktop::Control> rows{
        {.name = u"lblDescr(4)"_s,
         .kind = Kind::Label,
         .caption = u"Click me to wake me up !  Then... --->"_s,
         .place = {165, 165, 3435, 330}},
        {.name = u"cmdMore"_s,
         .kind = Kind::Button,
         .caption = u"&Help"_s,
         .place = {desktop::less(1365), 165, 1200, 330},
         .role = u"Help"_s},
        {.name = u"txt"_s,
         .kind = Kind::TextArea,
         .place = {165, 585, 3300, 2550},
         .role = u"Typing box"_s,
         .fit = desktop::Fit::None},
    };
    const std::array<QString, 4> captions{u"Letter"_s, u"ASCII"_s, u"Keycode"_s, u"Shift"_s};
    const std::array<QString, 4> roles{u"Letter value"_s, u"ASCII value"_s, u"Keycode value"_s,
                                       u"Shift value"_s};
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        rows.push_back({.name = desktop::indexed("lblDescr", i),
                        .kind = Kind::Label,
                        .caption = captions[k],
                        .place = {3555, 585 + 420.0 * i, 765, 330}});
        rows.push_back({.name = desktop::indexed("lblview", i),
                        .kind = Kind::Label,
                        .place = {4410, 585 + 420.0 * i, 1050, 330},
                        .role = roles[k]});
    }
    rows.push_back({.name = u"cmdCLR"_s,
                    .kind = Kind::Button,
                    .caption = u"&CLR"_s,
                    .place = {3555, 2385, 1905, 330},
                    .role = u"CLR"_s});
    rows.push_back({.name = u"cmd"_s,
                    .kind = Kind::Button,
                    .caption = u"&QUIT"_s,
                    .place = {3555, 2805, 1905, 330},
                    .role = u"QUIT"_s});
    return rows;
}

} // namespace

frmMain::frmMain(desktop::Input& input, desktop::Screen& screen, desktop::Programs& programs, Places places,
                 QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_input(input), m_screen(screen), m_programs(programs), m_places(std::move(places)),
      m_form(*this, probeForm()) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Keyprobe for Plinkerpad"));
    setWindowIcon(probeIcon());

    for (std::size_t i = 0; i < lblDescr.size(); ++i) {
        lblDescr[i] = m_form.get<QLabel>(desktop::indexed("lblDescr", static_cast<int>(i)));
        lblDescr[i]->setTextFormat(Qt::PlainText);
    }

    cmdMore = m_form.get<QPushButton>(u"cmdMore"_s);
    connect(cmdMore, &QPushButton::clicked, this, &frmMain::cmdMore_Click);

    txt = m_form.get<QPlainTextEdit>(u"txt"_s);
    txt->installEventFilter(this);
    m_watch = std::make_unique<desktop::KeyPressWatch>(
        [this](const desktop::NativeKeyPress& press) { return watchedPress(press); });

    for (std::size_t i = 0; i < lblview.size(); ++i) {
        QLabel* value = m_form.get<QLabel>(desktop::indexed("lblview", static_cast<int>(i)));
        value->setAlignment(Qt::AlignCenter);
        value->setFrameStyle(QFrame::Box | QFrame::Plain);
        value->setAutoFillBackground(true);
        QPalette palette = value->palette();
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::WindowText, Qt::black);
        value->setPalette(palette);
        value->setTextFormat(Qt::PlainText);
        // A caption's "&" marks an access key, "&&" shows one "&" (a label with a buddy reads it so).
        value->setBuddy(txt);
        lblDescr[i]->setBuddy(txt);
        lblview[i] = value;
    }

    cmdCLR = m_form.get<QPushButton>(u"cmdCLR"_s);
    connect(cmdCLR, &QPushButton::clicked, this, &frmMain::cmdCLR_Click);
    cmd = m_form.get<QPushButton>(u"cmd"_s);
    connect(cmd, &QPushButton::clicked, this, &frmMain::cmd_Click);

    const desktop::Units units(m_screen);
    const QSizeF size = m_form.fit(units, {5625, 3300});
    setFixedSize(units.toPixels(size.width(), size.height()));
    move(units.centredOnScreen(this->size()).topLeft());

    Form_Load();
}

frmMain::~frmMain() = default;

frmHelp* frmMain::help() const {
    return m_help.data();
}

void frmMain::Form_Load() {
    // A plinkerpad that runs on the folder already stays the only one.
    const QString folder =
        m_places.plinkerpadFolder.isEmpty() ? plinkerpadFolder(false) : m_places.plinkerpadFolder;
    if (desktop::FolderInstance::held(folder)) {
        qCDebug(lcKeyprobe, "start plinkerpad: skipped: it runs on \"%s\" already", qUtf8Printable(folder));
        return;
    }
    // plinkerpad from Keyprobe's own folder, quoted for the command line; a missing program is no
    // reason to complain: Keyprobe then runs alone.
    QString program = AppPath(m_places.programFolder, plinkerpadFileName());
    program.replace(QStringLiteral("\""), QStringLiteral("\"\"\""));
    desktop::skipFailure(lcKeyprobe(), "start plinkerpad",
                         [&] { m_programs.startProgram(u'"' + program + u'"'); });
}

void frmMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    txt->setFocus();
}

void frmMain::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Whenever the window comes back, the typing goes to the text box.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) txt->setFocus();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txt && event->type() == QEvent::KeyPress) {
        m_pending.reset(); // the text box has the press itself
        const auto& key = *static_cast<QKeyEvent*>(event);
        desktop::containFailure(lcKeyprobe(), "key", [&] {
            const int virtualKey = desktop::virtualKeyOf(key, m_input);
            txt_KeyDown(virtualKey, shiftState(key.modifiers(), virtualKey));
            if (const std::optional<char32_t> c = typedCharacter(key)) txt_KeyPress(*c);
        });
    } else if (watched == txt && event->type() == QEvent::InputMethod) {
        // The character the composing made of the last press the watch saw: shown after that
        // press's values, whichever comes first.
        const QList<uint> codes = static_cast<QInputMethodEvent*>(event)->commitString().toUcs4();
        if (!codes.isEmpty()) {
            const auto composed = static_cast<char32_t>(codes.back());
            if (m_pending) {
                m_composed = composed;
            } else if (m_shownPress == m_pressSerial && m_pressSerial != 0) {
                m_shownPress = 0;
                desktop::containFailure(lcKeyprobe(), "composed key", [&] { txt_KeyPress(composed); });
            }
        }
    }
    // The key goes on to the text box.
    return QWidget::eventFilter(watched, event);
}

bool frmMain::watchedPress(const desktop::NativeKeyPress& press) {
    if (press.window != windowHandle() || !txt->hasFocus()) return false;
    m_pending = press;
    m_composed.reset();
    const std::uint64_t serial = ++m_pressSerial;
    // The toolkit hands the press on (or composes it) before a queued call runs.
    QMetaObject::invokeMethod(
        this, [this, serial] { showComposedPress(serial); }, Qt::QueuedConnection);
    return false;
}

void frmMain::showComposedPress(std::uint64_t serial) {
    if (!m_pending || serial != m_pressSerial) return;
    const desktop::NativeKeyPress press = *m_pending;
    m_pending.reset();
    desktop::containFailure(lcKeyprobe(), "composed key", [&] {
        const int virtualKey = m_input.virtualKeyOfKey(press.nativeScanCode, 0);
        txt_KeyDown(virtualKey, shiftState(press.modifiers, virtualKey));
        if (m_composed) txt_KeyPress(*m_composed);
    });
    m_shownPress = m_composed ? 0 : serial;
    m_composed.reset();
}

void frmMain::txt_KeyDown(int virtualKey, int shift) {
    lblview[0]->clear();
    lblview[1]->clear();
    lblview[2]->setText(QString::number(virtualKey));
    lblview[3]->setText(QString::number(shift));
    logValues();
}

void frmMain::txt_KeyPress(char32_t character) {
    QString letter = QString::fromUcs4(&character, 1);
    // A single "&" in a caption marks an access key; "&&" shows it.
    if (letter == QLatin1String("&")) letter = QStringLiteral("&&");
    lblview[0]->setText(letter);
    lblview[1]->setText(QString::number(characterCode(character)));
    logValues();
}

void frmMain::logValues() const {
    qCDebug(lcKeyprobe).noquote().nospace()
        << "Letter=[" << lblview[0]->text() << "] ASCII=[" << lblview[1]->text() << "] Keycode=["
        << lblview[2]->text() << "] Shift=[" << lblview[3]->text() << "]";
}

void frmMain::cmdCLR_Click() {
    txt->clear();
    for (QLabel* value : lblview)
        value->clear();
    txt->setFocus();
}

void frmMain::cmdMore_Click() {
    frmHelp window(m_screen, m_programs, m_places, this);
    m_help = &window;
    window.exec();
    m_help = nullptr;
    txt->setFocus();
}

void frmMain::cmd_Click() {
    if (m_help) m_help->close();
    close();
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (m_help) m_help->close();
    event->accept();
    emit unloaded();
}

} // namespace keyprobe
