#pragma once
// FakeDesktop: every concern of the desktop (desktop.h) in memory, for tests, in one object, so that
// the concerns share one journal and one virtual clock. It holds windows with titles and a foreground,
// a clipboard with formats, pointer and key state, a screen, and a virtual clock, and it records every
// effect in a journal of short text lines that a test compares against an expected list:
//
//   activate "Editor"                 activateApp (a failed one ends in " failed")
//   keys "abc" wait                   sendKeyString (with wait; " failed" when it threw,
//                                     " interrupted after 2" when made to stop midway)
//   postKey 65 30 down                postKey (virtual key, scan code, "extended", down/up)
//   cursor 50,10                      setCursorPos
//   mouse left down 50,10             postMouse, with the pointer position
//   clipboard text "abc"              setClipboardText (also: rich "...", which puts its plain text
//                                     beside it unrecorded; image 16x16, clear); a text put there
//                                     replaces everything the clipboard held. A test changes
//                                     the clipboard as another program would through clipboard().
//   message "Text" "Title" exclamation ok -> ok        messageBox with the answer given
//   font -> "Arial" 120 700 italic    chooseFont (or: font -> cancel)
//   beep
//   start "notepad a.txt"             startProgram (" failed" when made to fail)
//   open "readme.txt" ""              openDocument (target, parameters)
//   topmost "frmStop" 10,20 300x200 on   setTopmost (object name, place, on/off)
//   tray add "tip" / tray remove
//   tray message "Title" "Text"       showTrayMessage
//   chdir "/tmp"                      setCurrentDirectory (" failed" for a missing folder)
//   save picture "/tmp/a.bmp"         savePicture
//
// Texts in quotes are escaped: \\ \" \r \n \t.
//
// The clock advances only when the caller waits (waitForEvents, sleep) or pumps events (pumpStep
// per pumpEvents, so loops that pump until a deadline end), or when the test calls advance(). A test
// can run code when events are pumped (onPump, callAfter), e.g. to simulate a click during a delay.
// Pictures are real files (loadPicture, savePicture), so tests can use fixtures; the current
// directory is only recorded, never changed.

#include "desktop/desktop.h"
#include "desktop/keys/keystring.h"
#include "desktop/widgets/widgetservices.h"

#include <QDate>
#include <QSet>
#include <QStringList>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace desktop {

class FakeDesktop : public Input,
                    public Windows,
                    public Screen,
                    public Clipboard,
                    public Programs,
                    public Pictures,
                    public Sound,
                    public Clock,
                    public Events,
                    public MessageBoxes,
                    public Stacking,
                    public FontDialog,
                    public Tray {
public:
    FakeDesktop();
    ~FakeDesktop() override;

    /// Every concern is this one object: a test hands the fake wherever the concerns go together.
    operator Desktop() {
        return Desktop{*this, *this, *this, *this, *this, *this, *this, *this, *this, *this};
    }
    operator WidgetServices() { return WidgetServices{*this, *this, *this}; }

    // ================================================================ the test's side (not journaled)

    // ---- journal
    QStringList journal() const { return m_journal; }
    /// The journal so far, leaving it empty.
    QStringList takeJournal();
    void clearJournal() { m_journal.clear(); }
    /// Every action of the key strings typed so far (failed ones excluded), in order.
    const std::vector<keys::KeyAction>& typedActions() const { return m_typed; }

    // ---- windows, in stacking order (the last one is on top)
    /// Adds a top-level window on top of the others; it becomes the foreground with `foreground`.
    WindowId addWindow(const QString& title, bool foreground = false);
    void closeWindow(WindowId window);
    void setTitle(WindowId window, const QString& title);
    /// Makes a window the foreground one (0: none) and raises it, as a user's click would.
    void setForeground(WindowId window);
    void setPlacement(WindowId window, const Placement& placement);
    /// A window that refuses to become active: activateApp finds it and then fails.
    void refuseActivation(WindowId window, bool refuse = true);
    /// The windows, bottom first.
    std::vector<WindowId> windows() const;

    // ---- keys and pointer
    /// Key or mouse button state by virtual-key code; pressing also sets "pressed since last asked".
    void setKeyDown(int virtualKey, bool down);
    /// A press and release between two queries: only "pressed since last asked" is set.
    void tapKey(int virtualKey);
    void movePointer(Point position) { m_pointer = position; }
    void setLastMessagePos(Point position) { m_lastMessagePos = position; }

    /// The next `count` calls of sendKeyString throw a Failure (after the string was found valid).
    void failNextKeyStrings(int count) { m_failKeyStrings = count; }
    /// The next call of sendKeyString types its first `typed` actions and then stops with
    /// TypingInterrupted (FocusMoved), as when the user switches windows midway; journaled as
    /// `keys "abc" wait interrupted after 2`.
    void interruptNextKeyString(qsizetype typed) { m_interruptAfter = typed; }

    // ---- clipboard: set the fields to simulate another program's change
    struct Clipboard {
        std::optional<QString> plainText;
        std::optional<QString> richText;
        QImage image;              // null: none
        bool markedSecret = false; // a password manager's mark (clipboardMarkedSecret)
    };
    Clipboard& clipboard() { return m_clipboard; }
    /// A target that handles a copy chord late: from now on, each copy or cut chord typed puts `text`
    /// on the clipboard as plain text of another program (everything else gone), `seconds` of the
    /// clock after the chord. awaitTypedCopy waits for it, at most kTypedCopyWait seconds.
    void copyLater(const QString& text, double seconds) { m_lateCopy = LateCopy{text, seconds}; }
    /// How often the clipboard's text or picture has been read (clipboardText, clipboardImage).
    int clipboardReads() const { return m_clipboardReads; }

    // ---- screen (default 1024 x 768 pixels at 15 twips per pixel)
    void setScreen(Size pixels, double twipsPerPixel);
    /// The part of the screen windows may take (screen pixels); the whole screen until set.
    void setWorkArea(Rect pixels) { m_workArea = pixels; }

    // ---- stacking
    /// Whether a click gives the window the focus (setFocusOnClick; true until it said otherwise), and
    /// how often that was set.
    bool focusOnClick(const QWidget& window) const { return !m_noFocusOnClick.contains(&window); }
    int focusOnClickChanges() const { return m_focusOnClickChanges; }

    // ---- tray icon
    void setTrayAvailable(bool available) { m_trayAvailable = available; }
    bool trayShown() const { return m_trayShown; }
    QString trayTip() const { return m_trayTip; }
    /// Delivers a tray mouse message (kTrayLeftDoubleClick, kTrayRightButtonDown) to the icon's owner.
    void trayMessage(TrayEvent event);

    // ---- dialogs
    /// Answers for the coming message boxes, in order. Without one, a box is answered with its first
    /// button (OK or Yes).
    void queueAnswer(MessageResult answer) { m_answers.push_back(answer); }
    struct ShownMessage {
        QString text;
        QString title;
        MessageIcon icon;
        MessageButtons buttons;
        MessageResult answer;
        WindowId owner = 0; // the window that asked, 0 when the caller named none
    };
    const std::vector<ShownMessage>& messages() const { return m_messages; }
    /// The result of the coming font dialogs, in order (none: cancelled). Without one, cancelled.
    void queueFontChoice(std::optional<FontChoice> choice) { m_fontChoices.push_back(std::move(choice)); }

    // ---- programs, folders
    /// The next `count` calls of startProgram throw a Failure.
    void failNextStarts(int count) { m_failStarts = count; }
    /// The folder of the last successful setCurrentDirectory (empty before).
    QString currentDirectory() const { return m_currentDirectory; }

    // ---- clock (default: Friday 15 March 2024, 10:00:00)
    void setClock(const QDate& date, double secondsSinceMidnight);
    /// Lets time pass without running anything.
    void advance(double seconds);
    /// How far the clock moves per pumpEvents (default 0.01 s).
    void setPumpStep(double seconds) { m_pumpStep = seconds; }
    /// Runs `hook` at every pumpEvents and waitForEvents, after the clock moved (none: clears it).
    void onPump(std::function<void()> hook) { m_pumpHook = std::move(hook); }
    /// Runs `action` once, at the first pumpEvents or waitForEvents that reaches the time `seconds`
    /// from now; waitForEvents returns early at that time.
    void callAfter(double seconds, std::function<void()> action);
    int pumpCount() const { return m_pumpCount; }
    QDate date() const { return m_date; }
    /// Formats of dateText and timeText (QDateTime format strings; default dd.MM.yyyy, HH:mm:ss).
    void setDateTimeFormats(const QString& dateFormat, const QString& timeFormat);

    // ================================================================ the concerns of the desktop
    // ---- Input
    void postKey(int virtualKey, int scanCode, bool extended, KeyDirection direction) override;
    int keyToScanCode(int virtualKey) override;
    int keyToChar(int virtualKey) override;
    int isKeyDown(int virtualKey) override;
    Point getCursorPos() override { return m_pointer; }
    void setCursorPos(int x, int y) override;
    void postMouse(MouseButton button, KeyDirection direction) override;
    Point lastMessagePos() override { return m_lastMessagePos; }
    void sendKeyString(const QString& keys, bool wait) override;

    // ---- Windows
    WindowId foregroundWindow() override { return m_foreground; }
    void setForegroundListener(std::function<void()> changed) override {
        m_foregroundListener = std::move(changed);
    }
    QString windowTitle(WindowId window) override;
    void activateApp(const QString& title) override;
    Placement windowPlacement(WindowId window) override;

    // ---- Screen
    Size screenSize() override;
    double twipsPerPixel() override { return m_twipsPerPixel; }
    Rect workArea() override;

    // ---- Clipboard
    QString clipboardText(ClipFormat format = ClipFormat::PlainText) override;
    void setClipboardText(const QString& text, ClipFormat format = ClipFormat::PlainText) override;
    void clearClipboard() override;
    bool clipboardHasFormat(ClipFormat format) override;
    QImage clipboardImage() override;
    void setClipboardImage(const QImage& picture) override;
    void awaitTypedCopy() override;
    /// Changes with every set or clear, and when a test changed the fields since the last call.
    std::uint64_t clipboardSerial() override;
    bool clipboardMarkedSecret() override { return m_clipboard.markedSecret; }

    // ---- Programs
    void startProgram(const QString& commandLine) override;
    void openDocument(const QString& target, const QString& parameters) override;
    void setCurrentDirectory(const QString& folder) override;

    // ---- Pictures
    QImage loadPicture(const QString& path) override;
    void savePicture(const QImage& picture, const QString& path) override;

    // ---- Sound
    void beep() override;

    // ---- Clock
    double secondsSinceMidnight() override { return m_seconds; }
    QString dateText() override;
    QString timeText() override;
    DateTimeParts now() override;

    // ---- Events
    void pumpEvents() override;
    void waitForEvents(double seconds) override;
    void sleep(double seconds) override;

    // ---- MessageBoxes
    using MessageBoxes::messageBox;
    MessageResult messageBox(const QString& text, const QString& title, MessageIcon icon,
                             MessageButtons buttons, WindowId owner) override;

    // ---- Stacking, FontDialog, Tray (the parts that take widgets)
    void setTopmost(QWidget& window, const QRect& pixels, bool topmost) override;
    void setFocusOnClick(QWidget& window, bool takesFocus) override;
    bool chooseFont(QWidget* owner, const QFont& initial, FontChoice& chosen) override;
    bool trayAvailable() override { return m_trayAvailable; }
    void addTrayIcon(const QIcon& icon, const QString& tip, std::function<void(TrayEvent)> onEvent) override;
    void removeTrayIcon() override;
    void showTrayMessage(const QString& title, const QString& text) override;

private:
    struct Window {
        WindowId id = 0;
        QString title;
        Placement placement;
        bool refusesActivation = false;
    };
    struct Scheduled {
        double at = 0; // clock seconds since the fake's epoch
        std::function<void()> action;
    };

    void record(const QString& line) { m_journal << line; }
    Window* find(WindowId window);
    void raise(WindowId window);
    double elapsed() const; // seconds since the fake's epoch
    void advanceTo(double elapsedSeconds);
    void runEventsAt(); // hook, due actions, Qt's posted events
    std::optional<double> nextScheduled() const;

    QStringList m_journal;
    std::vector<keys::KeyAction> m_typed;

    std::vector<Window> m_windows; // bottom first
    WindowId m_nextId = 0x1001;
    WindowId m_foreground = 0;

    std::map<int, bool> m_keyDown;
    std::map<int, bool> m_pressedSinceAsked;
    Point m_pointer;
    Point m_lastMessagePos;
    int m_failKeyStrings = 0;
    std::optional<qsizetype> m_interruptAfter;

    Clipboard m_clipboard;
    struct LateCopy {
        QString text;
        double seconds = 0;
    };
    std::optional<LateCopy> m_lateCopy;
    std::uint64_t m_clipboardOwnerChanges = 0;
    std::optional<std::uint64_t> m_ownerAtCopyChord; // set by a copy chord, cleared by awaitTypedCopy
    bool m_shiftPosted = false;                      // held by postKey
    bool m_controlPosted = false;
    void copyChordTyped();
    Clipboard m_clipboardAtSerial; // the content when clipboardSerial was last asked
    std::uint64_t m_clipboardSerial = 1;
    int m_clipboardReads = 0;

    Size m_screenPixels{1024, 768};
    double m_twipsPerPixel = 15.0;
    std::optional<Rect> m_workArea;
    QSet<const QWidget*> m_noFocusOnClick;
    int m_focusOnClickChanges = 0;

    bool m_trayAvailable = true;
    bool m_trayShown = false;
    QString m_trayTip;
    std::function<void(TrayEvent)> m_trayCallback;
    std::function<void()> m_foregroundListener;

    std::deque<MessageResult> m_answers;
    std::vector<ShownMessage> m_messages;
    std::deque<std::optional<FontChoice>> m_fontChoices;

    int m_failStarts = 0;
    QString m_currentDirectory;

    QDate m_epochDate;
    QDate m_date;
    double m_seconds = 0; // since midnight of m_date
    double m_pumpStep = 0.01;
    std::function<void()> m_pumpHook;
    int m_hookDepth = 0;
    std::vector<Scheduled> m_scheduled;
    int m_pumpCount = 0;
    QString m_dateFormat = QStringLiteral("dd.MM.yyyy");
    QString m_timeFormat = QStringLiteral("HH:mm:ss");
};

} // namespace desktop
