#pragma once
// The clipboard: its texts (plain and rich), its picture, whether it changed, and the handshake with
// a target that copies late.

#include "basics.h"

#include <QImage>
#include <QString>

#include <cstdint>

namespace desktop {

enum class ClipFormat {
    PlainText, // text/plain
    RichText,  // RTF: text/rtf and the other names programs use for it; also read from HTML
    Bitmap,    // a picture
};

/// The longest wait for a typed copy chord to change the clipboard (awaitTypedCopy).
inline constexpr double kTypedCopyWait = 1.0;

class Clipboard {
public:
    virtual ~Clipboard() = default;

    /// The clipboard's text in that format (PlainText or RichText), empty when none. Rich text is
    /// RTF: formatted text that another program offers in another form (HTML) is read as RTF.
    virtual QString clipboardText(ClipFormat format = ClipFormat::PlainText) = 0;
    /// Puts exactly this text on the clipboard, in place of everything it held: plain text alone, so
    /// that a program that reads formatted text first pastes this text too; or rich text (RTF), which
    /// comes with its own plain text and with the forms in which the platform's programs read
    /// formatted text (HTML). Throws for Bitmap and when there is no clipboard.
    virtual void setClipboardText(const QString& text, ClipFormat format = ClipFormat::PlainText) = 0;
    /// Empties the clipboard.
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
    /// (Input::sendKeyString, Input::postKey) since the last call, waits until the clipboard's owner
    /// has changed since the chord, at most kTypedCopyWait seconds; returns at once when none was
    /// typed or the owner has changed already. The windows keep painting and the clipboard is served
    /// meanwhile; user input and timers wait. (A paste chord typed while this program owns the
    /// clipboard is waited for inside sendKeyString: the keys after it are typed once the target has
    /// fetched the content, at most kPasteWait seconds later.)
    virtual void awaitTypedCopy() = 0;

private:
    std::uint64_t m_clipboardSerialFallback = 0;
};

} // namespace desktop
