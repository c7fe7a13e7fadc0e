#pragma once
// The boundary between Plinkerpad's logic and the desktop it runs on. Everything the program does to
// other programs, and every service of the runtime beneath it, goes through desktop::Desktop:
// key and mouse injection, key state, windows and titles, the clipboard, pictures, starting programs,
// message boxes, the tray icon, the font dialog, time and event pumping.
//
// Units are those of the data files, so that profiles move between platforms unchanged: pixels for
// pointer and mouse, twips (1/1440 inch) for screenSize, Windows virtual-key codes for keys, seconds
// since midnight for the time of day.
//
// Failure rule: an operation that cannot do what it promises throws desktop::Failure with a
// description a user can read. Callers that ignore failures catch it; none escapes a Qt event handler.
//
// Implementations: desktop/qt (the real one: an operating-system back end from os.h plus Qt for the
// runtime services) and desktop/fake (an in-memory double with a journal, for tests).

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>

class QIcon;
class QWidget;

namespace desktop {

/// A native top-level window handle (X11: the client window id); 0 means none.
using WindowId = std::uint64_t;

/// A failed desktop operation. `description()` is the text shown to the user.
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& description)
        : std::runtime_error(description.toStdString()), m_description(description) {}
    const QString& description() const { return m_description; }

private:
    QString m_description;
};

/// sendKeyString stopped before its end, or typed nothing, so that no key went into another window
/// than the one that had the keyboard focus when it began: that window lost the focus midway (the
/// user switched windows, or clicked one of the program's own), or it is one of the program's own,
/// which are never typed into. `typed()` of the `total()` characters and keys of the key string went
/// in; the keys held were released. The description says so for the user.
class TypingInterrupted : public Failure {
public:
    enum class Reason {
        FocusMoved, // the window lost the keyboard focus (possibly before the first key)
        OwnWindow,  // the window with the focus is one of the program's own: nothing was typed
    };
    TypingInterrupted(const QString& description, Reason reason, qsizetype typed, qsizetype total)
        : Failure(description), m_reason(reason), m_typed(typed), m_total(total) {}
    Reason reason() const { return m_reason; }
    qsizetype typed() const { return m_typed; }
    qsizetype total() const { return m_total; }

private:
    Reason m_reason;
    qsizetype m_typed;
    qsizetype m_total;
};

enum class KeyDirection { Down, Up };
enum class MouseButton { Left, Right };

enum class ClipFormat {
    PlainText, // text/plain
    RichText,  // RTF: text/rtf and the other names programs use for it; also read from HTML
    Bitmap,    // a picture
};

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

/// Result of windowPlacement.
struct Placement {
    bool maximised = false; // the window is maximised now (and restores to maximised)
    int left = 0;           // left and top of the frame of the normal rectangle, in pixels
    int top = 0;
};

enum class MessageIcon { None, Information, Exclamation, Question, Critical };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageResult { Ok, Cancel, Yes, No };

/// Result of chooseFont.
struct FontChoice {
    QString faceName;   // at most 31 characters
    int sizeTenths = 0; // size in tenths of a point
    int weight = 400;   // 700 is bold
    bool italic = false;
};

/// What the user did to the tray icon, as the panel's handling knows it.
enum class TrayEvent {
    LeftDoubleClick, // a double click with the left button (or the one activation a host offers)
    RightButtonDown, // the right button pressed: the icon's menu is wanted
};

/// Virtual-key codes of the mouse buttons for isKeyDown.
inline constexpr int kVkLeftButton = 1;
inline constexpr int kVkRightButton = 2;
inline constexpr int kVkMiddleButton = 4;

/// The longest wait for a typed copy chord to change the clipboard (awaitTypedCopy).
inline constexpr double kTypedCopyWait = 1.0;
/// The longest wait for a target to fetch the content of a paste chord typed while this program owns
/// the clipboard (sendKeyString).
inline constexpr double kPasteWait = 1.5;

class Desktop {
public:
    virtual ~Desktop() = default;

    // ---------------------------------------------------------------- keys and mouse

    /// Injects one key event as if typed: `virtualKey` 0..255, `scanCode` 0..255, `extended` for the
    /// keys of the extended block (cursor keys, Insert, Delete, ...). Throws for a code outside 0..255.
    virtual void postKey(int virtualKey, int scanCode, bool extended, KeyDirection direction) = 0;

    /// The scan code of a standard PC keyboard for a virtual-key code; 0 when there is none.
    virtual int keyToScanCode(int virtualKey) = 0;

    /// The character the key produces without modifiers (as a code point), 0 when none.
    virtual int keyToChar(int virtualKey) = 0;

    /// Non-zero when the key or mouse button (1 left, 2 right, 4 middle) is down now, or has been
    /// pressed since this code was last queried; 0 otherwise and for codes outside 1..255.
    virtual int isKeyDown(int virtualKey) = 0;

    /// Pointer position in screen pixels.
    virtual Point getCursorPos() = 0;
    virtual void setCursorPos(int x, int y) = 0;

    /// One mouse button event at the current pointer position.
    virtual void postMouse(MouseButton button, KeyDirection direction) = 0;

    /// Pointer position (screen pixels) at the last window message: the place of the last mouse
    /// event the program handled, or the pointer's place now inside a timer's handler.
    virtual Point lastMessagePos() = 0;

    /// The virtual-key code of a key of the main keyboard's digit row (VK_0 .. VK_9), told by the
    /// native scan code of a key event; 0 for any other key and where the platform's codes are not
    /// known. The digit row is named by its place whatever the layout puts on it (Shift+1 is "!").
    virtual int digitRowKey(std::uint32_t nativeScanCode) {
        (void)nativeScanCode;
        return 0;
    }

    /// Types a key string (the notation of keys/keystring.h) into the foreground window, the whole
    /// string in one call. With `wait` it returns after the display server has processed the events.
    /// After a paste chord while this program owns the clipboard it serves the target's requests for
    /// the content before it types on (see awaitTypedCopy).
    /// Throws for a malformed string (unknown key name, unbalanced brace) before anything is typed;
    /// keys and modifiers it pressed are released also when it fails midway. The keys go only into
    /// the window that has the keyboard focus when the call begins: TypingInterrupted when it loses
    /// the focus midway (typing stops at once) or is one of the program's own windows.
    virtual void sendKeyString(const QString& keys, bool wait) = 0;

    // ---------------------------------------------------------------- windows

    /// The foreground (active) top-level window, 0 when none. Cheap: answered from state the back
    /// end keeps current, so it can be called twenty times a second.
    virtual WindowId foregroundWindow() = 0;

    /// Calls `changed` on the program's thread whenever the foreground window has changed, as soon as
    /// the desktop learns of it (a click on the panel right after another window came to the front
    /// must find that window, however soon it comes); an empty function stops the calls. The
    /// default never calls: callers poll foregroundWindow.
    virtual void setForegroundListener(std::function<void()> changed) { (void)changed; }

    /// The window's title, at most 127 characters; empty for 0 or on failure.
    virtual QString windowTitle(WindowId window) = 0;

    /// A number that changes whenever the foreground window's title may have changed: a back end that
    /// watches the active window's title (PropertyNotify of _NET_WM_NAME / WM_NAME) changes it on each
    /// such event and on every change of the foreground window. A caller that polls may keep the title
    /// it read for a window while this number stays the same. The default gives a new number on every
    /// call, so such callers read the title afresh each time.
    virtual std::uint64_t titleSerial() { return ++m_titleSerialFallback; }

    /// Brings to the front the window whose title equals `title`, else the first whose title begins
    /// with it, and waits briefly until it is really active. Throws when no window matches (also for
    /// an empty title) or the window does not become active.
    virtual void activateApp(const QString& title) = 0;

    /// Maximised flag and the frame's left and top of a window.
    virtual Placement windowPlacement(WindowId window) = 0;

    /// Where one of the program's own windows really stands (frame top-left, screen pixels), asked of
    /// the display server; none when the desktop cannot tell. The toolkit's own idea of a window that
    /// has just been mapped can be wrong for a while.
    virtual std::optional<Point> windowPosition(WindowId window) {
        (void)window;
        return std::nullopt;
    }

    /// Moves one of the program's own windows to `pixels` (frame position and client size), shows it,
    /// and puts it above all normal windows (`topmost`) or at the bottom of the stacking order.
    virtual void setTopmost(QWidget& window, const QRect& pixels, bool topmost) = 0;

    /// Screen width and height in twips.
    virtual Size screenSize() = 0;

    /// Twips per screen pixel (15 at 96 dots per inch).
    virtual double twipsPerPixel() = 0;

    // ---------------------------------------------------------------- tray icon

    /// Whether a notification area (tray host) exists.
    virtual bool trayAvailable() = 0;

    /// Adds or replaces the tray icon (tip of at most 63 characters). What the user does to it reaches
    /// `onEvent`, from the event loop after the icon's own mouse event.
    virtual void addTrayIcon(const QIcon& icon, const QString& tip,
                             std::function<void(TrayEvent)> onEvent) = 0;
    virtual void removeTrayIcon() = 0;

    // ---------------------------------------------------------------- clipboard

    /// The clipboard's text in that format (PlainText or RichText), empty when none. Rich text is
    /// RTF: formatted text that another program offers in another form (HTML) is read as RTF.
    virtual QString clipboardText(ClipFormat format = ClipFormat::PlainText) = 0;
    /// Puts exactly this text on the clipboard, in place of everything it held: plain text alone, so
    /// that a program that reads formatted text first pastes this text too; or rich text (RTF), which
    /// comes with its own plain text and with the forms in which the platform's programs read
    /// formatted text (HTML).
    virtual void setClipboardText(const QString& text, ClipFormat format = ClipFormat::PlainText) = 0;
    virtual void clearClipboard() = 0;
    /// Whether the clipboard offers that format; RichText also for formatted text in another form
    /// than RTF that clipboardText(RichText) reads.
    virtual bool clipboardHasFormat(ClipFormat format) = 0;
    /// The clipboard's picture; a null image when it holds none.
    virtual QImage clipboardImage() = 0;
    /// Puts the picture on the clipboard; texts already on it stay.
    virtual void setClipboardImage(const QImage& picture) = 0;
    /// A number that changes whenever the clipboard's content may have changed: another program took
    /// the clipboard, or this one put something on it. A back end that is told of clipboard changes
    /// changes it only then, so a caller that polls reads the clipboard only after a change. The
    /// default gives a new number on every call, so such callers read it afresh each time.
    virtual std::uint64_t clipboardSerial() { return ++m_clipboardSerialFallback; }
    /// Whether the program that put the clipboard's content there marked it as secret (a password
    /// manager's "x-kde-passwordManagerHint" = "secret"): such content is not to be remembered.
    virtual bool clipboardMarkedSecret() { return false; }

    /// Typed keys reach the target at once, but the target handles them later: a copy or cut chord
    /// (Control+C, Control+X, Control+Insert, Shift+Delete) changes the clipboard some time after it
    /// was typed. Called before a run reads or changes the clipboard: when such a chord was typed
    /// (sendKeyString, postKey) since the last call, waits until the clipboard's owner has changed
    /// since the chord, at most kTypedCopyWait seconds; returns at once when none was typed or the
    /// owner has changed already. The windows keep painting and the clipboard is served meanwhile;
    /// user input and timers wait. (A paste chord typed while this program owns the clipboard is
    /// waited for inside sendKeyString: the keys after it are typed once the target has fetched the
    /// content, at most kPasteWait seconds later.)
    virtual void awaitTypedCopy() = 0;

    // ---------------------------------------------------------------- files, programs, pictures

    /// Loads a picture (BMP, PNG, JPEG, GIF). Throws for a missing file or an unknown format.
    virtual QImage loadPicture(const QString& path) = 0;
    /// Saves a picture as BMP. Throws when the file cannot be written.
    virtual void savePicture(const QImage& picture, const QString& path) = 0;

    /// Starts a program: the first word of `commandLine` is the program, the rest its arguments,
    /// split like a shell would but never run through one. Throws when it cannot be started.
    virtual void startProgram(const QString& commandLine) = 0;

    /// Opens a file, folder, address or program. A program is started with `parameters` as its
    /// arguments (split at blanks, quotes respected, no shell); a file, folder or address goes to the
    /// desktop's default handler. The result is not examined: a failure is not reported.
    virtual void openDocument(const QString& target, const QString& parameters) = 0;

    /// Changes the process's current directory. Throws when it does not exist.
    virtual void setCurrentDirectory(const QString& folder) = 0;

    // ---------------------------------------------------------------- dialogs and sound

    /// A modal message box; returns the button pressed. Every message box of the program goes through
    /// here, so tests can answer them in advance.
    virtual MessageResult messageBox(const QString& text, const QString& title, MessageIcon icon,
                                     MessageButtons buttons) = 0;

    /// The font dialog, starting at `initial`. False when the user cancels.
    virtual bool chooseFont(QWidget* owner, const QFont& initial, FontChoice& chosen) = 0;

    virtual void beep() = 0;

    // ---------------------------------------------------------------- time and events

    /// Runs the pending window and timer events, then returns.
    virtual void pumpEvents() = 0;

    /// Runs events as they come for at most `seconds`, sleeping while there are none; returns after
    /// the first batch of events or at the deadline. The waits of the runner are built on it, so they
    /// never spin the processor. (The fake advances its clock instead.)
    virtual void waitForEvents(double seconds) = 0;

    /// Waits `seconds` without acting on user input or timers (the waits that must not let the panel
    /// react); the windows keep painting and the clipboard is served meanwhile. Input that arrives
    /// meanwhile is handled by the next events that run.
    virtual void sleep(double seconds) = 0;

    /// Time of day in seconds with fractions; wraps to 0 at midnight.
    virtual double secondsSinceMidnight() = 0;

    /// Today's date in the user's short date form; the time in the user's long time form.
    virtual QString dateText() = 0;
    virtual QString timeText() = 0;
    /// Today's date and the time of day as numbers (year, month 1..12, day, weekday 1 = Sunday .. 7,
    /// hour, minute, second), read from the same clock as secondsSinceMidnight.
    struct DateTimeParts {
        int year = 0, month = 0, day = 0, weekday = 0, hour = 0, minute = 0, second = 0;
    };
    virtual DateTimeParts now() = 0;

private:
    std::uint64_t m_titleSerialFallback = 0;
    std::uint64_t m_clipboardSerialFallback = 0;
};

} // namespace desktop
