#pragma once
// QtDesktop: the real desktop's concerns that share the operating-system back end (os.h; X11 on
// Linux): keys and mouse, the windows, the screen, the clipboard and the event pumping. They are one
// object because they share its state: typing a copy chord makes the clipboard wait for the copy, a
// paste chord waits until the target has fetched what this program put on the clipboard, and the
// waits run the back end's events. The clipboard, the screen and the events come from Qt (QtGui
// only); the other concerns of the real desktop are objects of their own (qtprograms.h,
// qtpictures.h, qtclock.h, and those on Qt Widgets in desktop/widgets, composed by RealDesktop).
// Needs a QGuiApplication. Works without a display server too (QT_QPA_PLATFORM=offscreen): then the
// back end is a null one, typing and clicking fail with a description and no window is found.

#include "desktop/clipboard.h"
#include "desktop/events.h"
#include "desktop/input.h"
#include "desktop/keys/keystring.h"
#include "desktop/os.h"
#include "desktop/screen.h"
#include "desktop/windows.h"
#include "eventwaker.h"

#include <QObject>

#include <memory>
#include <optional>

class QClipboard;
class QMimeData;

namespace desktop {

class ForeignClipboard;
class ToolkitGlue;

class QtDesktop : public QObject,
                  public Input,
                  public Windows,
                  public Screen,
                  public Clipboard,
                  public Events {
    Q_OBJECT
public:
    /// The desktop with the back end of this platform, or the null back end when the platform is not
    /// X11 (offscreen) or no display can be reached.
    static std::unique_ptr<QtDesktop> create();

    /// The desktop on a given back end (null: the null back end).
    explicit QtDesktop(std::unique_ptr<os::Backend> backend, QObject* parent = nullptr);
    ~QtDesktop() override;

    /// Whether a real back end is attached (false with the null one).
    bool hasBackend() const { return m_realBackend; }

    /// Keeps one of the program's own windows above the others (or not), through the back end: what
    /// stacking (desktop/widgets) needs of it. Throws Failure.
    void setAbove(WindowId window, bool above);

    // ---- Input
    void postKey(int virtualKey, int scanCode, bool extended, KeyDirection direction) override;
    int keyToScanCode(int virtualKey) override;
    int keyToChar(int virtualKey) override;
    int isKeyDown(int virtualKey) override;
    Point getCursorPos() override;
    void setCursorPos(int x, int y) override;
    void postMouse(MouseButton button, KeyDirection direction) override;
    Point lastMessagePos() override;
    int virtualKeyOfKey(std::uint32_t nativeScanCode, std::uint32_t nativeVirtualKey) override;
    void releaseHeldInput() override;
    void releaseAbandonedInput() override;
    void sendKeyString(const QString& keys, bool wait) override;

    // ---- Windows
    WindowId foregroundWindow() override;
    void setForegroundListener(std::function<void()> changed) override;
    QString windowTitle(WindowId window) override;
    std::uint64_t titleSerial() override;
    void activateApp(const QString& title) override;
    Placement windowPlacement(WindowId window) override;
    std::optional<Point> windowPosition(WindowId window) override;

    // ---- Screen
    Size screenSize() override;
    double twipsPerPixel() override;
    Rect workArea() override;

    // ---- Clipboard
    QString clipboardText(ClipFormat format = ClipFormat::PlainText) override;
    void setClipboardText(const QString& text, ClipFormat format = ClipFormat::PlainText) override;
    void clearClipboard() override;
    bool clipboardHasFormat(ClipFormat format) override;
    QImage clipboardImage() override;
    void setClipboardImage(const QImage& picture) override;
    void awaitTypedCopy() override;
    std::uint64_t clipboardSerial() override;
    bool clipboardMarkedSecret() override;

    // ---- Events
    void pumpEvents() override;
    void waitForEvents(double seconds) override;
    void sleep(double seconds) override;

    /// The MIME names under which rich text (RTF) is offered and looked for, in order of
    /// preference. Rich text is offered as HTML (text/html) and plain text beside them, and read
    /// from HTML when no RTF is offered.
    static const QStringList& richTextFormats();

signals:
    /// The back end has events to read: emitted on the back end's thread, read on this object's.
    void backendEventsWaiting(QPrivateSignal);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool hasRtf(const QMimeData& data);
    /// The reader of what another program offers on the clipboard, while another program (or none)
    /// owns it and the glue can read it; null when the toolkit's own content is read.
    ForeignClipboard* foreignOwner();
    /// A copy of the clipboard's texts, for a picture put beside them.
    QMimeData* copyOfTexts();
    double devicePixelRatio() const;
    void readBackendEvents();

    /// Before the program takes the clipboard: the time Qt stamps its request with made current
    /// (see ToolkitGlue::requestFreshTime), at most 200 ms.
    void freshServerTime();

    /// Runs the events that keep the windows painted and the clipboard served, holding back user
    /// input and timers, until `done` holds or `seconds` have passed; sleeps while nothing comes, and
    /// looks at `done` at least every `recheck` seconds (0: only after events). True when `done` held.
    bool serveEvents(double seconds, const std::function<bool()>& done = {}, double recheck = 0);

    /// Types actions; after each paste chord while the program owns the clipboard, waits until the
    /// target has fetched the content (at most kPasteWait) before it types on.
    void typeServingPastes(const std::vector<keys::KeyAction>& actions, bool wait);
    /// Notes a copy chord that was just typed: awaitTypedCopy waits for the owner to change.
    void copyChordTyped();
    /// Puts `data` on the clipboard, noting whether it was taken from another program.
    void takeClipboard(QClipboard& board, QMimeData* data);
    /// Before a paste of what the program took from another program: when the window in front
    /// checks who owns the clipboard by asking for the list of formats (see
    /// os::Backend::foregroundChecksClipboardOwner), waits until it has asked (at most
    /// kOwnerCheckWait), or it would paste what it copied itself.
    void awaitOwnerCheck();

    std::unique_ptr<os::Backend> m_backend;
    std::unique_ptr<ToolkitGlue> m_glue;
    std::unique_ptr<ForeignClipboard> m_foreign;
    EventWaker m_waker;
    bool m_realBackend = false;
    // The clipboard's owner as the back end and as Qt last knew it when a copy chord was typed.
    struct CopyChord {
        std::uint64_t owner = 0;
        std::uint64_t qtChanges = 0;
    };
    std::optional<CopyChord> m_copyChord;
    std::uint64_t m_qtClipboardChanges = 0;
    bool m_shiftPosted = false; // held by postKey
    bool m_controlPosted = false;
    std::function<void()> m_foregroundListener;
    WindowId m_lastForeground = 0;
    bool m_haveMessagePos = false;
    Point m_messagePos;
    // Whether the HTML on the clipboard shows text; unknown until asked after the clipboard changed.
    std::optional<bool> m_htmlShowsText;
    bool m_watchingClipboard = false;
    std::uint64_t m_clipboardSerial = 1; // moved on by QClipboard::changed
    // The requests for the list of formats when the program last took the clipboard from another
    // program, until the next paste.
    std::optional<std::uint64_t> m_formatListsAtTake;
};

/// The text of rich text (RTF) read from the clipboard: UTF-8 when the bytes are valid UTF-8 beyond
/// ASCII, else the 8-bit ANSI form. encodeRichText writes 8-bit ANSI when every character fits, UTF-8
/// otherwise, so what the program puts on the clipboard reads back the same.
QString decodeRichText(const QByteArray& bytes);
QByteArray encodeRichText(const QString& text);

/// Plain text in the format named, for a program that asks for a format the clipboard's content
/// lacks: RTF for the rich-text names, HTML for "text/html"; nothing for any other format.
std::optional<QByteArray> textInFormat(const QString& text, const QString& format);

} // namespace desktop
