#include "foreignclipboard.h"

#include "desktop/failures.h"

#include <QStringDecoder>

#include <string>
#include <vector>

namespace desktop {

namespace {

// The formats the program reads, in the order it prefers them.
const QStringList& textFormats() {
    static const QStringList names{QStringLiteral("text/plain;charset=utf-8"), QStringLiteral("UTF8_STRING"),
                                   QStringLiteral("text/plain"), QStringLiteral("STRING")};
    return names;
}

const QStringList& imageFormats() {
    static const QStringList names{QStringLiteral("image/png"),   QStringLiteral("image/bmp"),
                                   QStringLiteral("image/x-bmp"), QStringLiteral("image/x-MS-bmp"),
                                   QStringLiteral("image/jpeg"),  QStringLiteral("image/gif"),
                                   QStringLiteral("image/tiff"),  QStringLiteral("image/webp")};
    return names;
}

const QString& htmlFormat() {
    static const QString name = QStringLiteral("text/html");
    return name;
}

const QString& secretHint() {
    static const QString name = QStringLiteral("x-kde-passwordManagerHint");
    return name;
}

/// Every format the program may read: looked for in the owner's list at once.
const std::vector<std::string>& knownFormats() {
    static const std::vector<std::string> names = [] {
        QStringList all = textFormats();
        all << QStringLiteral("text/rtf") << QStringLiteral("application/rtf")
            << QStringLiteral("text/richtext") << htmlFormat() << secretHint() << imageFormats();
        std::vector<std::string> list;
        for (const QString& name : all)
            list.push_back(name.toStdString());
        return list;
    }();
    return names;
}

} // namespace

QString decodeClipboardText(const QByteArray& bytes, const QString& format) {
    if (format == QLatin1String("STRING")) return QString::fromLatin1(bytes);
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff")) {
        QStringDecoder utf16(QStringDecoder::Utf16);
        return utf16(bytes);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

ForeignClipboard::ForeignClipboard(ToolkitGlue& glue, ToolkitGlue::ServeUntil serve)
    : m_glue(glue), m_serve(std::move(serve)) {}

void ForeignClipboard::changed() {
    m_unresponsive = false;
    m_offered.reset();
    m_read.clear();
    m_image.reset();
}

void ForeignClipboard::follow() {
    const std::uint64_t owner = m_glue.clipboardOwner();
    if (owner == m_owner) return;
    m_owner = owner;
    changed();
}

bool ForeignClipboard::noteOutcome(ToolkitGlue::ReadResult::Outcome outcome) {
    using Outcome = ToolkitGlue::ReadResult::Outcome;
    if (outcome == Outcome::NoAnswer) {
        qCWarning(lcDesktop,
                  "The clipboard's owner (window 0x%llx) did not answer in time: its content "
                  "is taken as empty until the clipboard changes",
                  static_cast<unsigned long long>(m_owner));
        m_unresponsive = true;
    }
    if (outcome == Outcome::TooLarge)
        qCWarning(lcDesktop, "The clipboard's content is larger than %zu bytes: it is not read", kMaxBytes);
    // A read from within another one's wait is not an answer of the owner: asked again later.
    return outcome != Outcome::Busy;
}

const QStringList& ForeignClipboard::offered() {
    static const QStringList none;
    // An owner that did not answer offers nothing, whatever it listed before.
    if (m_unresponsive) return none;
    if (m_offered) return *m_offered;
    std::vector<std::string> found;
    const ToolkitGlue::ReadResult result = m_glue.offeredFormats(
        knownFormats(), {ForeignClipboard::kAnswerWait, ForeignClipboard::kTotalWait, kMaxFormatListBytes},
        m_serve, found);
    QStringList names;
    for (const std::string& name : found)
        names << QString::fromStdString(name);
    if (!noteOutcome(result.outcome)) return none;
    m_offered = names;
    return *m_offered;
}

std::optional<QByteArray> ForeignClipboard::read(const QString& format) {
    if (m_unresponsive || !offered().contains(format)) return std::nullopt;
    const auto known = m_read.find(format);
    if (known != m_read.end()) return known->second;
    const ToolkitGlue::ReadResult result =
        m_glue.readClipboard(format.toStdString(), {kAnswerWait, kTotalWait, kMaxBytes}, m_serve);
    std::optional<QByteArray> bytes;
    if (result.outcome == ToolkitGlue::ReadResult::Outcome::Content)
        bytes = QByteArray(result.bytes.data(), static_cast<qsizetype>(result.bytes.size()));
    if (noteOutcome(result.outcome)) m_read[format] = bytes;
    return bytes;
}

bool ForeignClipboard::hasText() {
    follow();
    for (const QString& name : textFormats())
        if (offered().contains(name)) return true;
    return false;
}

QString ForeignClipboard::text() {
    follow();
    // The first form the owner gives: one it lists may still be refused.
    for (const QString& name : textFormats())
        if (const std::optional<QByteArray> bytes = read(name)) return decodeClipboardText(*bytes, name);
    return {};
}

QString ForeignClipboard::offeredOf(const QStringList& names) {
    follow();
    for (const QString& name : names)
        if (offered().contains(name)) return name;
    return {};
}

QByteArray ForeignClipboard::data(const QString& format) {
    follow();
    return read(format).value_or(QByteArray());
}

bool ForeignClipboard::hasHtml() {
    follow();
    return offered().contains(htmlFormat());
}

QString ForeignClipboard::html() {
    follow();
    const std::optional<QByteArray> bytes = read(htmlFormat());
    return bytes ? decodeClipboardText(*bytes, htmlFormat()) : QString();
}

bool ForeignClipboard::hasImage() {
    follow();
    for (const QString& name : imageFormats())
        if (offered().contains(name)) return true;
    return false;
}

QImage ForeignClipboard::image() {
    follow();
    if (m_image) return *m_image;
    QImage picture;
    for (const QString& name : imageFormats()) {
        const std::optional<QByteArray> bytes = read(name);
        if (bytes) picture = QImage::fromData(*bytes);
        if (!picture.isNull()) break;
    }
    m_image = picture;
    return picture;
}

bool ForeignClipboard::markedSecret() {
    follow();
    const std::optional<QByteArray> hint = read(secretHint());
    return hint && hint->trimmed() == "secret";
}

} // namespace desktop
