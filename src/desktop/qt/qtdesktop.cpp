#include "qtdesktop.h"

#include "desktop/desktopcommon.h"
#include "desktop/failures.h"
#include "desktop/keys/chords.h"
#include "desktop/keys/keystring.h"
#include "desktop/keys/virtualkeys.h"
#include "desktop/richtext/rtfreader.h"
#include "desktop/richtext/rtfwriter.h"
#include "foreignclipboard.h"
#include "glue/toolkitglue.h"
#include "nullbackend.h"

#include <QAbstractEventDispatcher>
#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QStringDecoder>
#include <QTextDocument>
#include <QTimer>

#include <chrono>
#include <climits>
#include <cmath>
#include <thread>

namespace desktop {

namespace {

/// Runs a back-end call, turning its failure into the boundary's.
template <typename F> auto asDesktopFailure(F&& call) -> decltype(call()) {
    try {
        return call();
    } catch (const os::OsFailure& e) {
        throw Failure(QString::fromUtf8(e.what()));
    }
}

QClipboard* clipboard() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                        : nullptr;
}

constexpr int kVkLeftShift = 0xA0, kVkRightShift = 0xA1, kVkLeftControl = 0xA2, kVkRightControl = 0xA3;

// After a target's first request for the content of a paste, it may ask again for another form
// (when the first one was refused): the paste counts as fetched once no request has come for this
// long.
constexpr double kPasteQuiet = 0.06;
// The longest wait, before a paste into a target that checks who owns the clipboard, for the target
// to ask for the list of formats of what this program took from it.
constexpr double kOwnerCheckWait = 1.0;
// How long Qt may take to notice a new clipboard owner that the back end has seen.
constexpr double kQtNoticesOwner = 0.2;
// The longest wait for the event that makes Qt's server time current.
constexpr double kFreshTimeWait = 0.2;

} // namespace

// ==================================================================== set-up

QtDesktop::QtDesktop(std::unique_ptr<os::Backend> backend, QObject* parent)
    : QObject(parent), m_backend(std::move(backend)), m_realBackend(m_backend != nullptr) {
    if (!m_backend) m_backend = std::make_unique<NullBackend>();
    if (QCoreApplication::instance()) {
        // Called from the back end's own thread; the events are read on this one. The destructor
        // stops the calls before this object goes. A signal, not a queued functor: the connection
        // is made here, so the other thread hands over nothing of this program's but the news,
        // through Qt's queue (and a functor made there would be memory that ThreadSanitizer sees
        // written on one thread and read on the other without seeing Qt's own locks between).
        connect(this, &QtDesktop::backendEventsWaiting, this, &QtDesktop::readBackendEvents,
                Qt::QueuedConnection);
        m_backend->watchEvents([this] { emit backendEventsWaiting(QPrivateSignal()); });
    }
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
    m_glue = m_realBackend ? createToolkitGlue() : std::make_unique<ToolkitGlue>();
    // What another program offers is read with bounded waits that keep the program's events running.
    if (m_glue->readsClipboard())
        m_foreign = std::make_unique<ForeignClipboard>(
            *m_glue,
            [this](const std::function<bool()>& done, double seconds) { return serveEvents(seconds, done); });
    // A program that goes by the formats of the clipboard's previous content (LibreOffice asking for
    // RTF after the program has put plain text there) gets the text in that format, not nothing.
    m_glue->serveMissingFormats([](const std::string& name) -> std::optional<std::string> {
        const QMimeData* data = clipboard() ? clipboard()->mimeData() : nullptr;
        const QString format = QString::fromStdString(name);
        if (!data || !data->hasText() || data->hasFormat(format)) return std::nullopt;
        const std::optional<QByteArray> bytes = textInFormat(data->text(), format);
        if (!bytes) return std::nullopt;
        return bytes->toStdString();
    });
    // Every change of the clipboard, another program's or this one's, moves clipboardSerial on.
    if (QClipboard* board = clipboard()) {
        connect(board, &QClipboard::changed, this, [this](QClipboard::Mode mode) {
            if (mode != QClipboard::Clipboard) return;
            ++m_qtClipboardChanges;
            ++m_clipboardSerial;
            if (m_foreign) m_foreign->changed();
        });
    }
}

QtDesktop::~QtDesktop() {
    // The back end stops waking this object before it goes.
    m_backend->watchEvents({});
}

void QtDesktop::readBackendEvents() {
    try {
        m_backend->processEvents();
    } catch (const std::exception& e) {
        qCWarning(lcDesktop, "The display connection reported: %s", e.what());
    }
    if (!m_foregroundListener) return;
    const WindowId now = foregroundWindow();
    if (now == m_lastForeground) return;
    m_lastForeground = now;
    const std::function<void()> listener = m_foregroundListener; // may be replaced by the call
    listener();
}

void QtDesktop::setForegroundListener(std::function<void()> changed) {
    m_foregroundListener = std::move(changed);
    m_lastForeground = foregroundWindow();
}

bool QtDesktop::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPointF global = mouse->globalPosition() * devicePixelRatio();
        m_messagePos =
            Point{static_cast<int>(std::lround(global.x())), static_cast<int>(std::lround(global.y()))};
        m_haveMessagePos = true;
        break;
    }
    case QEvent::Timer:
        // A timer's message carries the pointer where it is when the timer fires: a timer handler
        // (the edge hide, the recorder) reads the pointer afresh, not the last mouse event's place.
        m_haveMessagePos = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

double QtDesktop::devicePixelRatio() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

// ==================================================================== keys and mouse

void QtDesktop::postKey(int virtualKey, int scanCode, bool extended, KeyDirection direction) {
    if (virtualKey < 0 || virtualKey > 255)
        throw Failure(QStringLiteral("The key code %1 is outside 0 to 255.").arg(virtualKey));
    if (scanCode < 0 || scanCode > 255)
        throw Failure(QStringLiteral("The scan code %1 is outside 0 to 255.").arg(scanCode));
    const bool down = direction == KeyDirection::Down;
    asDesktopFailure([&] { m_backend->postKey(virtualKey, scanCode, extended, down); });
    if (virtualKey == keys::VK_SHIFT || virtualKey == kVkLeftShift || virtualKey == kVkRightShift)
        m_shiftPosted = down;
    else if (virtualKey == keys::VK_CONTROL || virtualKey == kVkLeftControl || virtualKey == kVkRightControl)
        m_controlPosted = down;
    else if (down && keys::isCopyKey(virtualKey, m_shiftPosted, m_controlPosted))
        copyChordTyped();
}

int QtDesktop::keyToScanCode(int virtualKey) {
    if (virtualKey < 0 || virtualKey > 255) return 0;
    return asDesktopFailure([&] { return m_backend->keyToScanCode(virtualKey); });
}

int QtDesktop::keyToChar(int virtualKey) {
    if (virtualKey < 0 || virtualKey > 255) return 0;
    return asDesktopFailure([&] { return m_backend->keyToChar(virtualKey); });
}

int QtDesktop::isKeyDown(int virtualKey) {
    if (virtualKey < 1 || virtualKey > 255) return 0;
    return asDesktopFailure([&] { return m_backend->isKeyDown(virtualKey); }) ? 1 : 0;
}

Point QtDesktop::getCursorPos() {
    Point p;
    asDesktopFailure([&] { m_backend->pointerPosition(p.x, p.y); });
    return p;
}

void QtDesktop::setCursorPos(int x, int y) {
    asDesktopFailure([&] { m_backend->setPointerPosition(x, y); });
}

void QtDesktop::postMouse(MouseButton button, KeyDirection direction) {
    asDesktopFailure(
        [&] { m_backend->postMouse(button == MouseButton::Left ? 1 : 2, direction == KeyDirection::Down); });
}

Point QtDesktop::lastMessagePos() {
    return m_haveMessagePos ? m_messagePos : getCursorPos();
}

int QtDesktop::virtualKeyOfKey(std::uint32_t nativeScanCode, std::uint32_t nativeVirtualKey) {
    return valueOrSkip(lcDesktop(), "tell the virtual key of a key", 0, [&] {
        return asDesktopFailure([&] { return m_backend->virtualKeyOfKey(nativeScanCode, nativeVirtualKey); });
    });
}

void QtDesktop::releaseHeldInput() {
    asDesktopFailure([&] { m_backend->releaseHeldInput(); });
}

void QtDesktop::releaseAbandonedInput() {
    asDesktopFailure([&] { m_backend->releaseAbandonedInput(); });
}

void QtDesktop::sendKeyString(const QString& keys, bool wait) {
    std::vector<keys::KeyAction> actions;
    try {
        actions = keys::parseKeyString(keys.toStdU32String());
    } catch (const keys::KeyStringError& e) {
        throw Failure(QString::fromUtf8(e.what()));
    }
    if (actions.empty()) return;
    typeServingPastes(actions, wait);
}

void QtDesktop::typeServingPastes(const std::vector<keys::KeyAction>& actions, bool wait) {
    QClipboard* board = clipboard();
    std::size_t from = 0;
    while (from < actions.size()) {
        // A paste of what this program owns is served by this program: the keys behind it wait
        // until the target has fetched it, or they would arrive in front of the pasted text.
        std::optional<std::size_t> paste;
        if (board && m_glue->seesClipboardRequests() && board->ownsClipboard())
            paste = keys::nextPasteChord(actions, from);
        const std::size_t end = paste ? *paste + 1 : actions.size();
        const std::vector<keys::KeyAction> part(actions.begin() + static_cast<std::ptrdiff_t>(from),
                                                actions.begin() + static_cast<std::ptrdiff_t>(end));
        const ToolkitGlue::ClipboardRequests before = m_glue->clipboardRequests();
        if (paste) awaitOwnerCheck();
        try {
            m_backend->type(part, paste ? true : wait);
        } catch (const os::TypingInterrupted& e) {
            const qsizetype typed = static_cast<qsizetype>(from + e.typed());
            const qsizetype total = static_cast<qsizetype>(actions.size());
            const auto reason = e.reason() == os::TypingInterrupted::Reason::OwnWindow
                                    ? TypingInterrupted::Reason::OwnWindow
                                    : TypingInterrupted::Reason::FocusMoved;
            qCDebug(lcDesktop) << "typing stopped after" << typed << "of" << total;
            throw TypingInterrupted(
                QString::fromStdString(os::TypingInterrupted::describe(e.reason(), typed, total)), reason,
                typed, total);
        } catch (const os::OsFailure& e) {
            throw Failure(QString::fromUtf8(e.what()));
        }
        if (keys::hasCopyChord(part)) copyChordTyped();
        if (paste) {
            serveEvents(
                kPasteWait,
                [&] {
                    const ToolkitGlue::ClipboardRequests now = m_glue->clipboardRequests();
                    return now.content != before.content && std::chrono::steady_clock::now() - now.last >=
                                                                std::chrono::duration<double>(kPasteQuiet);
                },
                kPasteQuiet / 2);
        }
        from = end;
    }
}

void QtDesktop::takeClipboard(QClipboard& board, QMimeData* data) {
    // Another program that owned the clipboard may check that it has lost it (see awaitOwnerCheck).
    if (board.ownsClipboard())
        m_formatListsAtTake.reset();
    else
        m_formatListsAtTake = m_glue->clipboardRequests().formatLists;
    board.setMimeData(data);
}

void QtDesktop::awaitOwnerCheck() {
    if (!m_formatListsAtTake) return;
    const std::uint64_t before = *m_formatListsAtTake;
    m_formatListsAtTake.reset();
    if (m_glue->clipboardRequests().formatLists != before) return;
    const bool checks =
        valueOrSkip(lcDesktop(), "whether the window in front checks the clipboard's owner", false, [&] {
            return asDesktopFailure([&] { return m_backend->foregroundChecksClipboardOwner(); });
        });
    // The target reads the answer before the keys typed after it.
    if (checks)
        serveEvents(kOwnerCheckWait, [&] { return m_glue->clipboardRequests().formatLists != before; });
}

void QtDesktop::copyChordTyped() {
    if (m_copyChord) return; // the owner of the first chord since the last wait counts
    readBackendEvents();
    m_copyChord = CopyChord{m_backend->clipboardSerial(), m_qtClipboardChanges};
    qCDebug(lcDesktop) << "copy chord typed: clipboard owner serial" << m_copyChord->owner << "Qt changes"
                       << m_copyChord->qtChanges;
}

void QtDesktop::awaitTypedCopy() {
    if (!m_copyChord) return;
    const CopyChord chord = *m_copyChord;
    m_copyChord.reset();
    if (chord.owner == 0) return; // the back end cannot tell
    const bool changed = serveEvents(kTypedCopyWait, [&] {
        readBackendEvents();
        return m_backend->clipboardSerial() != chord.owner;
    });
    if (!changed) {
        qCDebug(lcDesktop) << "typed copy: the clipboard's owner did not change";
        return;
    }
    // Qt reads the clipboard through its own connection, and asks the new owner with the latest
    // server time it has seen: the owner refuses a request older than its ownership, and Qt
    // answers from what it owned until it has seen that it lost it. An event Qt's connection
    // receives now comes after the notice of the new owner, and its time is later than the
    // ownership's. (Counting Qt's clipboard changes is not enough: the change Qt reports can be an
    // earlier owner's that it had not seen yet when the chord was typed.)
    bool current = false;
    if (m_glue->requestFreshTime())
        current = serveEvents(kFreshTimeWait, [this] { return m_glue->freshTimeArrived(); });
    else
        current = serveEvents(kQtNoticesOwner, [&] { return m_qtClipboardChanges != chord.qtChanges; });
    qCDebug(lcDesktop) << "typed copy: owner serial" << chord.owner << "->" << m_backend->clipboardSerial()
                       << "Qt current" << current;
}

// ==================================================================== windows

WindowId QtDesktop::foregroundWindow() {
    return valueOrSkip(lcDesktop(), "ask for the foreground window", WindowId(0), [this] {
        return asDesktopFailure([this] { return WindowId(m_backend->foregroundWindow()); });
    });
}

std::uint64_t QtDesktop::titleSerial() {
    try {
        return m_backend->titleSerial();
    } catch (const os::OsFailure& e) {
        qCDebug(lcDesktop, "ask for the title serial: skipped, the title is read afresh: %s", e.what());
        return Windows::titleSerial();
    }
}

QString QtDesktop::windowTitle(WindowId window) {
    if (window == 0) return {};
    return valueOrSkip(lcDesktop(), "read a window's title", QString(), [&] {
        return asDesktopFailure(
            [&] { return QString::fromStdString(m_backend->windowTitle(window)).left(127); });
    });
}

void QtDesktop::activateApp(const QString& title) {
    if (title.isEmpty()) throw Failure(noWindowDescription(title));
    const std::vector<os::ClientWindow> windows =
        asDesktopFailure([&] { return m_backend->clientWindows(); });
    QStringList titles; // topmost first
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        titles << QString::fromStdString(it->title);
    const std::optional<qsizetype> match = matchWindowTitle(titles, title);
    if (!match) throw Failure(noWindowDescription(title));
    const os::ClientWindow& chosen = windows[windows.size() - 1 - static_cast<std::size_t>(*match)];
    constexpr int kConfirmMs = 500;
    const bool active = asDesktopFailure([&] { return m_backend->activateWindow(chosen.id, kConfirmMs); });
    qCDebug(lcDesktop) << "activate" << chosen.id << titles[*match] << (active ? "active" : "not active")
                       << "foreground" << foregroundWindow();
    if (!active)
        throw Failure(QStringLiteral("The window \"%1\" did not come to the front.").arg(titles[*match]));
}

Placement QtDesktop::windowPlacement(WindowId window) {
    const os::WindowPlacement p = asDesktopFailure([&] { return m_backend->windowPlacement(window); });
    return Placement{p.maximised, p.left, p.top};
}

std::optional<Point> QtDesktop::windowPosition(WindowId window) {
    if (window == 0 || !hasBackend()) return std::nullopt;
    return valueOrSkip(lcDesktop(), "ask where one of the program's windows stands", std::optional<Point>(),
                       [&] {
                           const os::WindowPlacement p =
                               asDesktopFailure([&] { return m_backend->windowPlacement(window); });
                           return std::optional<Point>(Point{p.left, p.top});
                       });
}

void QtDesktop::setAbove(WindowId window, bool above) {
    asDesktopFailure([&] { m_backend->setAbove(static_cast<os::WindowId>(window), above); });
}

// ==================================================================== screen

Size QtDesktop::screenSize() {
    const double twips = twipsPerPixel();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize logical = screen->geometry().size();
        const double ratio = screen->devicePixelRatio();
        return Size{static_cast<int>(std::lround(logical.width() * ratio * twips)),
                    static_cast<int>(std::lround(logical.height() * ratio * twips))};
    }
    int width = 0, height = 0;
    asDesktopFailure([&] { m_backend->screenPixels(width, height); });
    return Size{static_cast<int>(std::lround(width * twips)), static_cast<int>(std::lround(height * twips))};
}

Rect QtDesktop::workArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return Screen::workArea();
    // Qt reads the window manager's work area (the screen without the struts of docks and trays).
    const QRect logical = screen->availableGeometry();
    const double ratio = screen->devicePixelRatio();
    return Rect{static_cast<int>(std::lround(logical.x() * ratio)),
                static_cast<int>(std::lround(logical.y() * ratio)),
                static_cast<int>(std::lround(logical.width() * ratio)),
                static_cast<int>(std::lround(logical.height() * ratio))};
}

double QtDesktop::twipsPerPixel() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 15.0;
    const double dotsPerInch = screen->logicalDotsPerInch() * screen->devicePixelRatio();
    return dotsPerInch > 0 ? 1440.0 / dotsPerInch : 15.0;
}

// ==================================================================== clipboard

const QStringList& QtDesktop::richTextFormats() {
    static const QStringList names{QStringLiteral("text/rtf"), QStringLiteral("application/rtf"),
                                   QStringLiteral("text/richtext")};
    return names;
}

QString decodeRichText(const QByteArray& bytes) {
    bool beyondAscii = false;
    for (const char c : bytes)
        beyondAscii = beyondAscii || static_cast<unsigned char>(c) >= 0x80;
    if (beyondAscii) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        const QString text = utf8(bytes);
        if (!utf8.hasError()) return text;
    }
    return QString::fromLatin1(bytes);
}

QByteArray encodeRichText(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() > 0xFF) return text.toUtf8();
    return text.toLatin1();
}

std::optional<QByteArray> textInFormat(const QString& text, const QString& format) {
    if (format == QLatin1String("text/html")) {
        // Spaces and tabs as they are.
        QString html = text.toHtmlEscaped();
        html.replace(u'\n', QStringLiteral("<br>"));
        return QStringLiteral("<span style=\"white-space: pre-wrap\">%1</span>").arg(html).toUtf8();
    }
    if (!QtDesktop::richTextFormats().contains(format)) return std::nullopt;
    QTextDocument document;
    document.setPlainText(text);
    return encodeRichText(richtext::rtfOfDocument(document));
}

bool QtDesktop::hasRtf(const QMimeData& data) {
    for (const QString& name : richTextFormats())
        if (data.hasFormat(name)) return true;
    return false;
}

ForeignClipboard* QtDesktop::foreignOwner() {
    if (!m_foreign) return nullptr;
    QClipboard* board = clipboard();
    return board && board->ownsClipboard() ? nullptr : m_foreign.get();
}

QString QtDesktop::clipboardText(ClipFormat format) {
    if (ForeignClipboard* foreign = foreignOwner()) {
        if (format == ClipFormat::PlainText) return foreign->text();
        if (format != ClipFormat::RichText) return {};
        const QString rtf = foreign->offeredOf(richTextFormats());
        if (!rtf.isEmpty()) return decodeRichText(foreign->data(rtf));
        if (foreign->hasHtml()) {
            const QString html = foreign->html();
            if (richtext::htmlShowsText(html)) return richtext::rtfOfHtml(html);
        }
        return {};
    }
    QClipboard* board = clipboard();
    const QMimeData* data = board ? board->mimeData() : nullptr;
    if (!data) return {};
    if (format == ClipFormat::PlainText) return data->hasText() ? data->text() : QString();
    if (format == ClipFormat::RichText) {
        for (const QString& name : richTextFormats())
            if (data->hasFormat(name)) return decodeRichText(data->data(name));
        // Browsers and the editors of Linux desktops offer formatted text as HTML only: it is read
        // as RTF, the form of the program's rich blocks.
        if (data->hasHtml()) {
            const QString html = data->html();
            if (richtext::htmlShowsText(html)) return richtext::rtfOfHtml(html);
        }
    }
    return {};
}

void QtDesktop::setClipboardText(const QString& text, ClipFormat format) {
    if (format == ClipFormat::Bitmap)
        throw Failure(QStringLiteral("A text cannot be put on the clipboard as a picture."));
    QClipboard* board = clipboard();
    if (!board) throw Failure(QStringLiteral("The clipboard is not available."));
    freshServerTime();
    // Exactly this text: whatever the clipboard held goes, so that a program that reads formatted
    // text first pastes the new text too.
    auto* data = new QMimeData;
    if (format == ClipFormat::PlainText) {
        data->setText(text);
    } else {
        const QByteArray bytes = encodeRichText(text);
        for (const QString& name : richTextFormats())
            data->setData(name, bytes);
        // Beside it for the programs that read no RTF — most of a Linux desktop — the same text as
        // HTML, and as plain text for those that read no formatted text at all.
        const richtext::RtfRendering rendering = richtext::renderRtf(text);
        if (!rendering.plainText.isEmpty()) {
            data->setHtml(rendering.html);
            data->setText(rendering.plainText);
        }
    }
    m_htmlShowsText.reset();
    takeClipboard(*board, data);
    qCDebug(lcDesktop) << "clipboard set: owned" << board->ownsClipboard() << "owner serial"
                       << m_backend->clipboardSerial();
}

void QtDesktop::freshServerTime() {
    if (m_glue->requestFreshTime())
        serveEvents(kFreshTimeWait, [this] { return m_glue->freshTimeArrived(); });
}

void QtDesktop::clearClipboard() {
    m_htmlShowsText.reset();
    if (QClipboard* board = clipboard()) {
        freshServerTime();
        board->clear();
    }
}

bool QtDesktop::clipboardHasFormat(ClipFormat format) {
    QClipboard* board = clipboard();
    ForeignClipboard* foreign = foreignOwner();
    const QMimeData* data = board && !foreign ? board->mimeData() : nullptr;
    if (!data && !foreign) return false;
    switch (format) {
    case ClipFormat::PlainText:
        return foreign ? foreign->hasText() : data->hasText();
    case ClipFormat::RichText:
        if (foreign ? !foreign->offeredOf(richTextFormats()).isEmpty() : hasRtf(*data)) return true;
        if (foreign ? !foreign->hasHtml() : !data->hasHtml()) return false;
        // HTML counts when it shows text: a browser offers a copied picture as HTML too. Asked for
        // often (the editor's Rich button every few milliseconds), so the answer is kept until the
        // clipboard changes.
        if (!m_watchingClipboard) {
            connect(board, &QClipboard::changed, this, [this](QClipboard::Mode mode) {
                if (mode == QClipboard::Clipboard) m_htmlShowsText.reset();
            });
            m_watchingClipboard = true;
        }
        if (!m_htmlShowsText)
            m_htmlShowsText = richtext::htmlShowsText(foreign ? foreign->html() : data->html());
        return *m_htmlShowsText;
    case ClipFormat::Bitmap:
        return foreign ? foreign->hasImage() : data->hasImage();
    }
    return false;
}

QImage QtDesktop::clipboardImage() {
    if (ForeignClipboard* foreign = foreignOwner()) return foreign->image();
    QClipboard* board = clipboard();
    const QMimeData* data = board ? board->mimeData() : nullptr;
    if (!data || !data->hasImage()) return {};
    return qvariant_cast<QImage>(data->imageData());
}

QMimeData* QtDesktop::copyOfTexts() {
    auto* copy = new QMimeData;
    if (ForeignClipboard* foreign = foreignOwner()) {
        if (foreign->hasText()) copy->setText(foreign->text());
        const QString rtf = foreign->offeredOf(richTextFormats());
        if (!rtf.isEmpty()) {
            const QByteArray data = foreign->data(rtf);
            for (const QString& each : richTextFormats())
                copy->setData(each, data);
        }
        if (foreign->hasHtml()) copy->setHtml(foreign->html());
        return copy;
    }
    QClipboard* board = clipboard();
    const QMimeData* source = board ? board->mimeData() : nullptr;
    if (!source) return copy;
    if (source->hasText()) copy->setText(source->text());
    for (const QString& name : richTextFormats()) {
        if (!source->hasFormat(name)) continue;
        const QByteArray data = source->data(name);
        for (const QString& each : richTextFormats())
            copy->setData(each, data);
        break;
    }
    if (source->hasHtml()) copy->setHtml(source->html());
    return copy;
}

void QtDesktop::setClipboardImage(const QImage& picture) {
    QClipboard* board = clipboard();
    if (!board) throw Failure(QStringLiteral("The clipboard is not available."));
    QMimeData* data = copyOfTexts();
    freshServerTime();
    if (!picture.isNull()) data->setImageData(picture);
    takeClipboard(*board, data);
}

std::uint64_t QtDesktop::clipboardSerial() {
    return m_clipboardSerial;
}

bool QtDesktop::clipboardMarkedSecret() {
    if (ForeignClipboard* foreign = foreignOwner()) return foreign->markedSecret();
    static const QString hint = QStringLiteral("x-kde-passwordManagerHint");
    QClipboard* board = clipboard();
    const QMimeData* data = board ? board->mimeData() : nullptr;
    return data && data->hasFormat(hint) && data->data(hint).trimmed() == "secret";
}

// ==================================================================== events

void QtDesktop::pumpEvents() {
    readBackendEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtDesktop::waitForEvents(double seconds) {
    if (!(seconds > 0)) {
        pumpEvents();
        return;
    }
    readBackendEvents();
    // The timer only wakes the event loop at the deadline; processEvents sleeps until then or until
    // the first event arrives.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    deadline.start(static_cast<int>(std::min(std::ceil(seconds * 1000.0), static_cast<double>(INT_MAX))));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void QtDesktop::sleep(double seconds) {
    if (seconds > 0) serveEvents(seconds);
}

bool QtDesktop::serveEvents(double seconds, const std::function<bool()>& done, double recheck) {
    using SteadyClock = std::chrono::steady_clock;
    const SteadyClock::time_point deadline =
        SteadyClock::now() +
        std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(seconds));
    if (!QCoreApplication::instance() || !QAbstractEventDispatcher::instance()) {
        while (!(done && done()))
            if (SteadyClock::now() >= deadline)
                return false;
            else
                std::this_thread::sleep_until(
                    std::min(deadline, SteadyClock::now() + std::chrono::milliseconds(5)));
        return true;
    }
    // Timers are held back with the user's input: the ticks of the panel must not act during a wait
    // that lets the panel not react. Nothing then ends the loop's sleep at the deadline but the
    // waker.
    constexpr QEventLoop::ProcessEventsFlags kHeldBack =
        QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers;
    for (;;) {
        if (done && done()) return true;
        const SteadyClock::time_point now = SteadyClock::now();
        if (now >= deadline) return false;
        SteadyClock::time_point wake = deadline;
        if (recheck > 0)
            wake = std::min(deadline, now + std::chrono::duration_cast<SteadyClock::duration>(
                                                std::chrono::duration<double>(recheck)));
        m_waker.wakeAt(wake);
        QCoreApplication::processEvents(kHeldBack | QEventLoop::WaitForMoreEvents);
        m_waker.cancel();
    }
}

} // namespace desktop
