#pragma once
// What another program offers on the clipboard, read through the toolkit glue's own reads
// (ToolkitGlue::readClipboard) instead of the toolkit's: each read waits at most a second for the
// owner's answer (and for each further part of a long one, five seconds in all), the program's events
// run meanwhile (it paints and serves its own clipboard), and only the formats the program reads are
// looked for in the owner's list, however long it is. What was read is kept until the clipboard
// changes; an owner that did not answer in time is not asked again for the same content, so that a
// hung owner costs one wait, not one per read (the Image Memory asks ten times a second). A read that
// came to nothing gives no text and no picture.

#include "glue/toolkitglue.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>

namespace desktop {

class ForeignClipboard {
public:
    /// The limits of one read: how long the owner may take to answer, and how much it may send.
    static constexpr double kAnswerWait = 1.0;
    static constexpr double kTotalWait = 5.0;
    static constexpr std::size_t kMaxBytes = 64u << 20;
    /// The owner's list of formats is read this far (in bytes: four million formats; comparing them
    /// with the program's takes milliseconds, it is looking up their names that would take long).
    static constexpr std::size_t kMaxFormatListBytes = 16u << 20;

    ForeignClipboard(ToolkitGlue& glue, ToolkitGlue::ServeUntil serve);

    /// The clipboard has changed: nothing read so far counts.
    void changed();

    bool hasText();
    QString text();
    /// The first of `names` (RTF under its names) that the owner offers, empty when none.
    QString offeredOf(const QStringList& names);
    QByteArray data(const QString& format);
    bool hasHtml();
    QString html();
    bool hasImage();
    QImage image();
    bool markedSecret();
    /// Whether the last owner asked gave no answer in time (and is not asked again for this content).
    bool ownerUnresponsive() const { return m_unresponsive; }

private:
    /// Starts afresh when another window owns the clipboard than at the last read.
    void follow();
    const QStringList& offered();
    std::optional<QByteArray> read(const QString& format);
    bool noteOutcome(ToolkitGlue::ReadResult::Outcome outcome);

    ToolkitGlue& m_glue;
    ToolkitGlue::ServeUntil m_serve;
    std::uint64_t m_owner = 0;
    bool m_unresponsive = false;
    std::optional<QStringList> m_offered;
    std::map<QString, std::optional<QByteArray>> m_read;
    std::optional<QImage> m_image; // decoded once (the Image Memory asks ten times a second)
};

/// The text of the bytes of a text format: Latin-1 for "STRING", else UTF-8 (UTF-16 with a byte
/// order mark, as browsers write HTML), Latin-1 where the bytes are no UTF-8.
QString decodeClipboardText(const QByteArray& bytes, const QString& format);

} // namespace desktop
