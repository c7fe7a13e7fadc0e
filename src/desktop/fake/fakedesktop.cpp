#include "fakedesktop.h"

#include "desktop/desktopcommon.h"
#include "desktop/keys/chords.h"
#include "desktop/keys/virtualkeys.h"
#include "desktop/picturefile.h"
#include "desktop/richtext/rtfreader.h"
#include "desktop/units.h"
#include "desktop/widgets/stacking.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

constexpr double kDay = 86400.0;

QString quoted(const QString& text) {
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        default:
            out += c;
        }
    }
    return out + QLatin1Char('"');
}

QString directionName(KeyDirection direction) {
    return direction == KeyDirection::Down ? QStringLiteral("down") : QStringLiteral("up");
}

QString iconName(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::None:
        return QStringLiteral("none");
    case MessageIcon::Information:
        return QStringLiteral("information");
    case MessageIcon::Exclamation:
        return QStringLiteral("exclamation");
    case MessageIcon::Question:
        return QStringLiteral("question");
    case MessageIcon::Critical:
        return QStringLiteral("critical");
    }
    return {};
}

QString buttonsName(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return QStringLiteral("ok");
    case MessageButtons::OkCancel:
        return QStringLiteral("okcancel");
    case MessageButtons::YesNo:
        return QStringLiteral("yesno");
    case MessageButtons::YesNoCancel:
        return QStringLiteral("yesnocancel");
    }
    return {};
}

QString resultName(MessageResult result) {
    switch (result) {
    case MessageResult::Ok:
        return QStringLiteral("ok");
    case MessageResult::Cancel:
        return QStringLiteral("cancel");
    case MessageResult::Yes:
        return QStringLiteral("yes");
    case MessageResult::No:
        return QStringLiteral("no");
    }
    return {};
}

MessageResult firstButton(MessageButtons buttons) {
    return (buttons == MessageButtons::Ok || buttons == MessageButtons::OkCancel) ? MessageResult::Ok
                                                                                  : MessageResult::Yes;
}

} // namespace

FakeDesktop::FakeDesktop() : m_epochDate(2024, 3, 15), m_date(m_epochDate), m_seconds(10 * 3600) {}

FakeDesktop::~FakeDesktop() = default;

// ==================================================================== the test's side

QStringList FakeDesktop::takeJournal() {
    QStringList lines;
    lines.swap(m_journal);
    return lines;
}

WindowId FakeDesktop::addWindow(const QString& title, bool foreground) {
    const WindowId id = m_nextId++;
    m_windows.push_back(Window{id, title, {}, false});
    if (foreground) m_foreground = id;
    return id;
}

void FakeDesktop::closeWindow(WindowId window) {
    std::erase_if(m_windows, [window](const Window& w) { return w.id == window; });
    if (m_foreground == window) m_foreground = 0;
}

void FakeDesktop::setTitle(WindowId window, const QString& title) {
    if (Window* w = find(window)) w->title = title;
}

void FakeDesktop::setForeground(WindowId window) {
    const WindowId before = m_foreground;
    m_foreground = find(window) ? window : 0;
    raise(window);
    if (m_foreground != before && m_foregroundListener) m_foregroundListener();
}

void FakeDesktop::setPlacement(WindowId window, const Placement& placement) {
    if (Window* w = find(window)) w->placement = placement;
}

void FakeDesktop::refuseActivation(WindowId window, bool refuse) {
    if (Window* w = find(window)) w->refusesActivation = refuse;
}

std::vector<WindowId> FakeDesktop::windows() const {
    std::vector<WindowId> ids;
    for (const Window& w : m_windows)
        ids.push_back(w.id);
    return ids;
}

void FakeDesktop::setKeyDown(int virtualKey, bool down) {
    m_keyDown[virtualKey] = down;
    if (down) m_pressedSinceAsked[virtualKey] = true;
}

void FakeDesktop::tapKey(int virtualKey) {
    m_pressedSinceAsked[virtualKey] = true;
}

void FakeDesktop::setScreen(Size pixels, double twipsPerPixel) {
    m_screenPixels = pixels;
    m_twipsPerPixel = twipsPerPixel;
}

void FakeDesktop::trayMessage(TrayEvent event) {
    if (m_trayShown && m_trayCallback) m_trayCallback(event);
}

void FakeDesktop::setClock(const QDate& date, double secondsSinceMidnight) {
    m_date = date;
    m_seconds = std::clamp(secondsSinceMidnight, 0.0, std::nextafter(kDay, 0.0));
}

void FakeDesktop::advance(double seconds) {
    advanceTo(elapsed() + std::max(seconds, 0.0));
}

void FakeDesktop::callAfter(double seconds, std::function<void()> action) {
    m_scheduled.push_back(Scheduled{elapsed() + std::max(seconds, 0.0), std::move(action)});
}

void FakeDesktop::setDateTimeFormats(const QString& dateFormat, const QString& timeFormat) {
    m_dateFormat = dateFormat;
    m_timeFormat = timeFormat;
}

// ==================================================================== keys and mouse

void FakeDesktop::postKey(int virtualKey, int scanCode, bool extended, KeyDirection direction) {
    if (virtualKey < 0 || virtualKey > 255)
        throw Failure(QStringLiteral("The key code %1 is outside 0 to 255.").arg(virtualKey));
    if (scanCode < 0 || scanCode > 255)
        throw Failure(QStringLiteral("The scan code %1 is outside 0 to 255.").arg(scanCode));
    record(QStringLiteral("postKey %1 %2%3 %4")
               .arg(virtualKey)
               .arg(scanCode)
               .arg(extended ? QStringLiteral(" extended") : QString(), directionName(direction)));
    const bool down = direction == KeyDirection::Down;
    if (virtualKey == keys::VK_SHIFT || virtualKey == 0xA0 || virtualKey == 0xA1)
        m_shiftPosted = down;
    else if (virtualKey == keys::VK_CONTROL || virtualKey == 0xA2 || virtualKey == 0xA3)
        m_controlPosted = down;
    else if (down && keys::isCopyKey(virtualKey, m_shiftPosted, m_controlPosted))
        copyChordTyped();
}

void FakeDesktop::copyChordTyped() {
    if (!m_ownerAtCopyChord) m_ownerAtCopyChord = m_clipboardOwnerChanges;
    if (!m_lateCopy) return;
    callAfter(m_lateCopy->seconds, [this, text = m_lateCopy->text] {
        m_clipboard = Clipboard{};
        m_clipboard.plainText = text;
        ++m_clipboardOwnerChanges;
    });
}

int FakeDesktop::keyToScanCode(int virtualKey) {
    return keys::pcScanCode(virtualKey);
}

int FakeDesktop::keyToChar(int virtualKey) {
    return static_cast<int>(keys::usKeyCharacter(virtualKey));
}

int FakeDesktop::isKeyDown(int virtualKey) {
    if (virtualKey < 1 || virtualKey > 255) return 0;
    const bool pressed = m_pressedSinceAsked[virtualKey];
    m_pressedSinceAsked[virtualKey] = false;
    return (m_keyDown[virtualKey] || pressed) ? 1 : 0;
}

void FakeDesktop::setCursorPos(int x, int y) {
    m_pointer = Point{x, y};
    record(QStringLiteral("cursor %1,%2").arg(x).arg(y));
}

void FakeDesktop::postMouse(MouseButton button, KeyDirection direction) {
    record(QStringLiteral("mouse %1 %2 %3,%4")
               .arg(button == MouseButton::Left ? QStringLiteral("left") : QStringLiteral("right"),
                    directionName(direction))
               .arg(m_pointer.x)
               .arg(m_pointer.y));
}

void FakeDesktop::sendKeyString(const QString& keys, bool wait) {
    const QString line =
        QStringLiteral("keys ") + quoted(keys) + (wait ? QStringLiteral(" wait") : QString());
    std::vector<keys::KeyAction> actions;
    try {
        actions = keys::parseKeyString(keys.toStdU32String());
    } catch (const keys::KeyStringError& e) {
        record(line + QStringLiteral(" failed"));
        throw Failure(QString::fromUtf8(e.what()));
    }
    if (m_failKeyStrings > 0) {
        --m_failKeyStrings;
        record(line + QStringLiteral(" failed"));
        throw Failure(QStringLiteral("The keys could not be typed."));
    }
    if (m_interruptAfter) {
        const qsizetype typed = std::clamp<qsizetype>(*m_interruptAfter, 0, qsizetype(actions.size()));
        m_interruptAfter.reset();
        m_typed.insert(m_typed.end(), actions.begin(), actions.begin() + typed);
        record(line + QStringLiteral(" interrupted after %1").arg(typed));
        throw TypingInterrupted(
            QStringLiteral("Typing stopped after %1 of %2 characters.").arg(typed).arg(actions.size()),
            TypingInterrupted::Reason::FocusMoved, typed, qsizetype(actions.size()));
    }
    m_typed.insert(m_typed.end(), actions.begin(), actions.end());
    record(line);
    if (keys::hasCopyChord(actions)) copyChordTyped();
}

// ==================================================================== windows

FakeDesktop::Window* FakeDesktop::find(WindowId window) {
    for (Window& w : m_windows)
        if (w.id == window) return &w;
    return nullptr;
}

void FakeDesktop::raise(WindowId window) {
    const auto it = std::find_if(m_windows.begin(), m_windows.end(),
                                 [window](const Window& w) { return w.id == window; });
    if (it == m_windows.end()) return;
    Window moved = *it;
    m_windows.erase(it);
    m_windows.push_back(moved);
}

QString FakeDesktop::windowTitle(WindowId window) {
    const Window* w = find(window);
    return w ? w->title.left(127) : QString();
}

void FakeDesktop::activateApp(const QString& title) {
    QStringList titles; // topmost first
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
        titles << it->title;
    const std::optional<qsizetype> match = matchWindowTitle(titles, title);
    if (!match) {
        record(QStringLiteral("activate ") + quoted(title) + QStringLiteral(" failed"));
        throw Failure(noWindowDescription(title));
    }
    const Window& w = m_windows[m_windows.size() - 1 - static_cast<std::size_t>(*match)];
    if (w.refusesActivation) {
        record(QStringLiteral("activate ") + quoted(title) + QStringLiteral(" failed"));
        throw Failure(QStringLiteral("The window \"%1\" did not come to the front.").arg(w.title));
    }
    const WindowId id = w.id;
    m_foreground = id;
    raise(id);
    record(QStringLiteral("activate ") + quoted(title));
}

Placement FakeDesktop::windowPlacement(WindowId window) {
    const Window* w = find(window);
    return w ? w->placement : Placement{};
}

void FakeDesktop::setTopmost(QWidget& window, const QRect& pixels, bool topmost) {
    const Rect area = workArea();
    placeWindow(window, Units::toLogical(pixels),
                Units::toLogical(QRect(area.x, area.y, area.width, area.height)));
    record(QStringLiteral("topmost %1 %2,%3 %4x%5 %6")
               .arg(quoted(window.objectName()))
               .arg(pixels.x())
               .arg(pixels.y())
               .arg(pixels.width())
               .arg(pixels.height())
               .arg(topmost ? QStringLiteral("on") : QStringLiteral("off")));
}

void FakeDesktop::setFocusOnClick(QWidget& window, bool takesFocus) {
    // Kept as state, not journaled: every typed text switches it off and on again.
    if (takesFocus)
        m_noFocusOnClick.remove(&window);
    else
        m_noFocusOnClick.insert(&window);
    ++m_focusOnClickChanges;
}

Size FakeDesktop::screenSize() {
    return Size{static_cast<int>(std::lround(m_screenPixels.width * m_twipsPerPixel)),
                static_cast<int>(std::lround(m_screenPixels.height * m_twipsPerPixel))};
}

Rect FakeDesktop::workArea() {
    return m_workArea ? *m_workArea : Rect{0, 0, m_screenPixels.width, m_screenPixels.height};
}

// ==================================================================== tray icon

void FakeDesktop::addTrayIcon(const QIcon&, const QString& tip, std::function<void(TrayEvent)> onEvent) {
    m_trayShown = true;
    m_trayTip = tip.left(63);
    m_trayCallback = std::move(onEvent);
    record(QStringLiteral("tray add ") + quoted(m_trayTip));
}

void FakeDesktop::removeTrayIcon() {
    m_trayShown = false;
    m_trayCallback = nullptr;
    record(QStringLiteral("tray remove"));
}

void FakeDesktop::showTrayMessage(const QString& title, const QString& text) {
    if (!m_trayShown) throw Failure(QStringLiteral("There is no tray icon."));
    record(QStringLiteral("tray message ") + quoted(title) + QLatin1Char(' ') + quoted(text));
}

// ==================================================================== clipboard

QString FakeDesktop::clipboardText(ClipFormat format) {
    ++m_clipboardReads;
    switch (format) {
    case ClipFormat::PlainText:
        return m_clipboard.plainText.value_or(QString());
    case ClipFormat::RichText:
        return m_clipboard.richText.value_or(QString());
    case ClipFormat::Bitmap:
        return {};
    }
    return {};
}

void FakeDesktop::setClipboardText(const QString& text, ClipFormat format) {
    if (format == ClipFormat::Bitmap)
        throw Failure(QStringLiteral("A text cannot be put on the clipboard as a picture."));
    m_clipboard = Clipboard{};
    ++m_clipboardOwnerChanges;
    ++m_clipboardSerial;
    if (format == ClipFormat::RichText) {
        // As on the real desktop, its plain text comes with it.
        m_clipboard.richText = text;
        const QString plain = richtext::plainTextOfRtf(text);
        m_clipboard.plainText = plain.isEmpty() ? std::nullopt : std::optional<QString>(plain);
        record(QStringLiteral("clipboard rich ") + quoted(text));
    } else {
        m_clipboard.plainText = text;
        record(QStringLiteral("clipboard text ") + quoted(text));
    }
}

void FakeDesktop::clearClipboard() {
    ++m_clipboardSerial;
    m_clipboard = Clipboard{};
    ++m_clipboardOwnerChanges;
    record(QStringLiteral("clipboard clear"));
}

void FakeDesktop::awaitTypedCopy() {
    if (!m_ownerAtCopyChord) return;
    const std::uint64_t owner = *m_ownerAtCopyChord;
    m_ownerAtCopyChord.reset();
    const double deadline = elapsed() + kTypedCopyWait;
    while (m_clipboardOwnerChanges == owner && elapsed() < deadline) {
        const std::optional<double> next = nextScheduled();
        advanceTo(next && *next < deadline ? std::max(*next, elapsed()) : deadline);
        runEventsAt();
    }
}

bool FakeDesktop::clipboardHasFormat(ClipFormat format) {
    switch (format) {
    case ClipFormat::PlainText:
        return m_clipboard.plainText.has_value();
    case ClipFormat::RichText:
        return m_clipboard.richText.has_value();
    case ClipFormat::Bitmap:
        return !m_clipboard.image.isNull();
    }
    return false;
}

QImage FakeDesktop::clipboardImage() {
    ++m_clipboardReads;
    return m_clipboard.image;
}

std::uint64_t FakeDesktop::clipboardSerial() {
    const Clipboard& seen = m_clipboardAtSerial;
    if (m_clipboard.plainText != seen.plainText || m_clipboard.richText != seen.richText ||
        m_clipboard.image != seen.image || m_clipboard.markedSecret != seen.markedSecret) {
        ++m_clipboardSerial;
        m_clipboardAtSerial = m_clipboard;
    }
    return m_clipboardSerial;
}

void FakeDesktop::setClipboardImage(const QImage& picture) {
    ++m_clipboardSerial;
    m_clipboard.markedSecret = false;
    m_clipboard.image = picture;
    ++m_clipboardOwnerChanges;
    record(picture.isNull()
               ? QStringLiteral("clipboard image none")
               : QStringLiteral("clipboard image %1x%2").arg(picture.width()).arg(picture.height()));
}

// ==================================================================== files, programs, pictures

QImage FakeDesktop::loadPicture(const QString& path) {
    return loadPictureFile(path);
}

void FakeDesktop::savePicture(const QImage& picture, const QString& path) {
    try {
        savePictureFile(picture, path);
    } catch (const Failure&) {
        record(QStringLiteral("save picture ") + quoted(path) + QStringLiteral(" failed"));
        throw;
    }
    record(QStringLiteral("save picture ") + quoted(path));
}

void FakeDesktop::startProgram(const QString& commandLine) {
    const QStringList words = QProcess::splitCommand(commandLine);
    if (words.isEmpty()) {
        record(QStringLiteral("start ") + quoted(commandLine) + QStringLiteral(" failed"));
        throw Failure(QStringLiteral("No program was given to start."));
    }
    if (m_failStarts > 0) {
        --m_failStarts;
        record(QStringLiteral("start ") + quoted(commandLine) + QStringLiteral(" failed"));
        throw Failure(QStringLiteral("The program \"%1\" could not be started.").arg(words.first()));
    }
    record(QStringLiteral("start ") + quoted(commandLine));
}

void FakeDesktop::openDocument(const QString& target, const QString& parameters) {
    record(QStringLiteral("open ") + quoted(target) + QLatin1Char(' ') + quoted(parameters));
}

void FakeDesktop::setCurrentDirectory(const QString& folder) {
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        record(QStringLiteral("chdir ") + quoted(folder) + QStringLiteral(" failed"));
        throw Failure(QStringLiteral("The folder \"%1\" does not exist.").arg(folder));
    }
    m_currentDirectory = folder;
    record(QStringLiteral("chdir ") + quoted(folder));
}

// ==================================================================== dialogs and sound

MessageResult FakeDesktop::messageBox(const QString& text, const QString& title, MessageIcon icon,
                                      MessageButtons buttons, WindowId owner) {
    MessageResult answer = firstButton(buttons);
    if (!m_answers.empty()) {
        answer = m_answers.front();
        m_answers.pop_front();
    }
    m_messages.push_back(ShownMessage{text, title, icon, buttons, answer, owner});
    record(QStringLiteral("message %1 %2 %3 %4 -> %5")
               .arg(quoted(text), quoted(title), iconName(icon), buttonsName(buttons), resultName(answer)));
    return answer;
}

bool FakeDesktop::chooseFont(QWidget*, const QFont&, FontChoice& chosen) {
    std::optional<FontChoice> choice;
    if (!m_fontChoices.empty()) {
        choice = m_fontChoices.front();
        m_fontChoices.pop_front();
    }
    if (!choice) {
        record(QStringLiteral("font -> cancel"));
        return false;
    }
    chosen = *choice;
    chosen.faceName = chosen.faceName.left(31);
    record(QStringLiteral("font -> %1 %2 %3%4")
               .arg(quoted(chosen.faceName))
               .arg(chosen.sizeTenths)
               .arg(chosen.weight)
               .arg(chosen.italic ? QStringLiteral(" italic") : QString()));
    return true;
}

void FakeDesktop::beep() {
    record(QStringLiteral("beep"));
}

// ==================================================================== time and events

double FakeDesktop::elapsed() const {
    return static_cast<double>(m_epochDate.daysTo(m_date)) * kDay + m_seconds;
}

void FakeDesktop::advanceTo(double elapsedSeconds) {
    const double days = std::floor(elapsedSeconds / kDay);
    m_date = m_epochDate.addDays(static_cast<qint64>(days));
    m_seconds = std::max(0.0, elapsedSeconds - days * kDay);
    if (m_seconds >= kDay) m_seconds = std::nextafter(kDay, 0.0);
}

std::optional<double> FakeDesktop::nextScheduled() const {
    std::optional<double> next;
    for (const Scheduled& s : m_scheduled)
        if (!next || s.at < *next) next = s.at;
    return next;
}

void FakeDesktop::runEventsAt() {
    if (m_pumpHook && m_hookDepth == 0) {
        // A hook that pumps events itself (a simulated nested run) does not call itself again.
        ++m_hookDepth;
        const std::function<void()> hook = m_pumpHook;
        try {
            hook();
        } catch (...) {
            --m_hookDepth;
            throw;
        }
        --m_hookDepth;
    }
    const double now = elapsed() + 1e-9;
    std::vector<Scheduled> due;
    std::stable_sort(m_scheduled.begin(), m_scheduled.end(),
                     [](const Scheduled& a, const Scheduled& b) { return a.at < b.at; });
    while (!m_scheduled.empty() && m_scheduled.front().at <= now) {
        due.push_back(std::move(m_scheduled.front()));
        m_scheduled.erase(m_scheduled.begin());
    }
    for (Scheduled& s : due)
        s.action();
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void FakeDesktop::pumpEvents() {
    ++m_pumpCount;
    advanceTo(elapsed() + std::max(m_pumpStep, 0.0));
    runEventsAt();
}

void FakeDesktop::waitForEvents(double seconds) {
    ++m_pumpCount;
    const double start = elapsed();
    // Always some progress, so that a loop waiting for a deadline cannot stand still.
    double target = start + std::max(seconds, 1e-6);
    if (const std::optional<double> next = nextScheduled(); next && *next < target)
        target = std::max(*next, start);
    advanceTo(target);
    runEventsAt();
}

void FakeDesktop::sleep(double seconds) {
    advanceTo(elapsed() + std::max(seconds, 0.0));
}

QString FakeDesktop::dateText() {
    return QLocale::c().toString(m_date, m_dateFormat);
}

QString FakeDesktop::timeText() {
    return QLocale::c().toString(QTime::fromMSecsSinceStartOfDay(static_cast<int>(m_seconds * 1000)),
                                 m_timeFormat);
}

DateTimeParts FakeDesktop::now() {
    return dateTimeParts(
        QDateTime(m_date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(m_seconds * 1000))));
}

} // namespace desktop
