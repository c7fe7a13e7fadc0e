#include "plxfile.h"

#include "files/safefile.h"
#include "store/numbers.h"
#include "store/profilesdat.h"
#include "text/codepage.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

namespace profiles {

namespace {

constexpr QChar kCr = u'\r';
constexpr QChar kLf = u'\n';
constexpr QChar kCrStandIn = QChar(1); // a CR inside a button field is stored as byte 1

constexpr int kProfileFields = 6;
constexpr int kButtonFields = 6;

/// The lines of a text: each ends at a CR, an LF right after the CR belongs to the line end, and a
/// last line without a line end counts too.
std::vector<QStringView> splitLines(const QString& text) {
    std::vector<QStringView> lines;
    lines.reserve(kPlxLines);
    const qsizetype size = text.size();
    qsizetype start = 0;
    while (start < size) {
        const qsizetype cr = text.indexOf(kCr, start);
        if (cr < 0) {
            lines.push_back(QStringView(text).mid(start));
            break;
        }
        lines.push_back(QStringView(text).mid(start, cr - start));
        start = cr + 1;
        if (start < size && text[start] == kLf) ++start;
    }
    return lines;
}

/// What line n (1-based, up to 1506) of a .plx file holds, for the error message.
QString lineName(int n) {
    static const char* const profileFields[] = {"the profile name",   "the columns",
                                                "the rows",           "the default mark",
                                                "the window's place", "the window's left edge"};
    static const char* const buttonFields[] = {"caption",      "tool tip",    "left assign",
                                               "right assign", "back colour", "font colour"};
    if (n <= kProfileFields) return QLatin1StringView(profileFields[n - 1]).toString();
    const int i = n - kProfileFields - 1;
    return QStringLiteral("button %1: %2")
        .arg(i / kButtonFields + 1)
        .arg(QLatin1StringView(buttonFields[i % kButtonFields]));
}

QString fromButtonText(QStringView line) {
    QString text = line.toString();
    text.replace(kCrStandIn, kCr);
    return text;
}

/// Appends one line; false when the text has a character the encoding lacks.
bool appendLine(QByteArray& out, const QString& value, text::Encoding encoding) {
    // A CR written as it is would end the line early and shift every later value, so any field that
    // holds one stores it as byte 1 (the button fields 2 to 5 always hold their line breaks so).
    bool fits = true;
    if (value.contains(kCr)) {
        QString copy = value;
        copy.replace(kCr, kCrStandIn);
        fits = text::appendEncoded(out, copy, encoding);
    } else {
        fits = text::appendEncoded(out, value, encoding);
    }
    out.append("\r\n");
    return fits;
}

/// Whether line n (1-based, up to 1506) holds a number in the format, and whether it may be empty.
/// The matrix must be numbers (the panel is laid out by them); the default mark, the place and the
/// colour indexes are numbers or empty.
enum class NumberRule { None, Required, OrEmpty };
NumberRule numberRule(int n) {
    if (n == 2 || n == 3) return NumberRule::Required;
    if (n >= 4 && n <= kProfileFields) return NumberRule::OrEmpty;
    if (n > kProfileFields && (n - kProfileFields - 1) % kButtonFields >= 4) return NumberRule::OrEmpty;
    return NumberRule::None;
}

QString shortened(QStringView text) {
    constexpr qsizetype limit = 40;
    return text.size() <= limit ? text.toString() : text.left(limit).toString() + QStringLiteral("...");
}

QString& buttonField(store::ButtonRecord& b, int f) {
    switch (f) {
    case 0:
        return b.caption;
    case 1:
        return b.toolTip;
    case 2:
        return b.leftAssign;
    case 3:
        return b.rightAssign;
    case 4:
        return b.backColorIndex;
    default:
        return b.fontColorIndex;
    }
}

QString& profileField(store::ProfileRecord& r, int f) {
    switch (f) {
    case 0:
        return r.name;
    case 1:
        return r.columns;
    case 2:
        return r.rows;
    case 3:
        return r.isDefault;
    case 4:
        return r.windowBottomOffset;
    default:
        return r.windowLeft;
    }
}

} // namespace

PlxError::PlxError(QString description, int line)
    : m_description(std::move(description)), m_utf8(m_description.toUtf8()), m_line(line) {}

PlxProfile readPlx(const QByteArray& bytes, const QString& fileName) {
    const QString file = fileName.isEmpty() ? QStringLiteral("The file") : QDir::toNativeSeparators(fileName);
    const auto foreign = [&](int n, const QString& what) {
        return PlxError(
            QStringLiteral("Bad file format: line %1 of %2 (%3) %4. It is no exported profile, "
                           "and nothing of it was imported.")
                .arg(n)
                .arg(file, n <= kPlxRequiredLines ? lineName(n) : QStringLiteral("a setting"), what),
            n);
    };
    // A NUL byte has no place in a text file; one would go on into Profiles.dat.
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0)
        throw foreign(static_cast<int>(QByteArrayView(bytes).first(nul).count('\r')) + 1,
                      QStringLiteral("holds a NUL byte"));

    const QString text = text::decodeEightBitText(bytes);
    const std::vector<QStringView> lines = splitLines(text);
    const int count = static_cast<int>(lines.size());
    if (count < kPlxRequiredLines) {
        const int missing = count + 1;
        throw PlxError(QStringLiteral("Input past end of file: %1 ends after line %2, but line %3 (%4) "
                                      "should follow. A profile file has %5 lines.")
                           .arg(file)
                           .arg(count)
                           .arg(missing)
                           .arg(lineName(missing))
                           .arg(kPlxLines),
                       missing);
    }

    PlxProfile plx;
    for (int n = 1; n <= kPlxRequiredLines; ++n) {
        const QStringView line = lines[static_cast<std::size_t>(n - 1)];
        const NumberRule rule = numberRule(n);
        if (rule != NumberRule::None && !(rule == NumberRule::OrEmpty && line.trimmed().isEmpty()) &&
            !store::strictNumber(line.toString()))
            throw foreign(n, QStringLiteral("holds \"%1\", which is not a number").arg(shortened(line)));
        if (n <= kProfileFields) {
            profileField(plx.profile, n - 1) = line.toString();
        } else {
            const int i = n - kProfileFields - 1;
            const int f = i % kButtonFields;
            QString& field = buttonField(plx.buttons[static_cast<std::size_t>(i / kButtonFields)], f);
            field = f >= 2 ? fromButtonText(line) : line.toString();
        }
    }

    // The settings added later: read as far as the file has them.
    if (count <= kPlxRequiredLines) return plx;
    const std::optional<double> width = store::strictNumber(lines[kPlxRequiredLines].toString());
    if (!width) return plx;
    const double rounded = store::roundHalfEven(*width);
    if (!(rounded >= std::numeric_limits<std::int16_t>::min() &&
          rounded <= std::numeric_limits<std::int16_t>::max()))
        return plx;
    plx.buttonWidth = static_cast<std::int16_t>(rounded);
    for (int k = 0; k < 3 && kPlxRequiredLines + 1 + k < count; ++k)
        plx.autoSwitchTitles[static_cast<std::size_t>(k)] =
            lines[static_cast<std::size_t>(kPlxRequiredLines + 1 + k)].toString();
    return plx;
}

void applyPlx(const PlxProfile& plx, store::ProfileStore& store, int p) {
    store::ProfileRecord& target = store.profile(p);
    PlxProfile source = plx; // the field accessors take non-const records
    for (int n = 1; n <= kPlxRequiredLines; ++n) {
        if (n <= kProfileFields) {
            profileField(target, n - 1) = profileField(source.profile, n - 1);
        } else {
            const int i = n - kProfileFields - 1;
            const int b = i / kButtonFields;
            const int f = i % kButtonFields;
            buttonField(store.button(p, b), f) = buttonField(source.buttons[static_cast<std::size_t>(b)], f);
        }
    }
    // An imported profile is never the default.
    target.isDefault = QStringLiteral("0");
    if (plx.buttonWidth) target.buttonWidth = *plx.buttonWidth;
    for (std::size_t k = 0; k < 3; ++k)
        if (plx.autoSwitchTitles[k]) target.autoSwitchTitles[k] = *plx.autoSwitchTitles[k];
}

namespace {

QByteArray writePlxAs(const store::ProfileStore& store, int p, text::Encoding encoding, bool& fits) {
    QByteArray out = text::encodingPreamble(encoding);
    out.reserve(64 * 1024);
    fits = true;
    const store::ProfileRecord& r = store.profile(p);
    for (const QString* field :
         {&r.name, &r.columns, &r.rows, &r.isDefault, &r.windowBottomOffset, &r.windowLeft})
        fits = appendLine(out, *field, encoding) && fits;
    for (int b = 0; b < store::kButtonCount; ++b) {
        const store::ButtonRecord& button = store.button(p, b);
        for (const QString* field : {&button.caption, &button.toolTip, &button.leftAssign,
                                     &button.rightAssign, &button.backColorIndex, &button.fontColorIndex})
            fits = appendLine(out, *field, encoding) && fits;
    }
    // The print form of an integer: a blank (or the minus sign), the digits, a blank.
    const int width = r.buttonWidth;
    out.append(width < 0 ? '-' : ' ');
    out.append(QByteArray::number(std::abs(width)));
    out.append(" \r\n");
    for (const QString& title : r.autoSwitchTitles)
        fits = appendLine(out, title, encoding) && fits;
    return out;
}

} // namespace

QByteArray writePlx(const store::ProfileStore& store, int p) {
    bool fits = true;
    QByteArray bytes = writePlxAs(store, p, store.encoding, fits);
    if (fits && text::readsBackAs(bytes, store.encoding)) return bytes;
    return writePlxAs(store, p, text::Encoding::Utf8, fits);
}

// ------------------------------------------------------------------------------------------ files

std::optional<QString> exportPathFor(const QString& programFolder, const QString& name) {
    // The name becomes a file name: a separator of either platform (a pasted name can hold one) or a
    // NUL could put the file anywhere, so such names are refused; the folder test below catches
    // whatever else would end outside Profiles.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.contains(QChar(0)))
        return std::nullopt;
    const QString folder = QDir::cleanPath(programFolder + QStringLiteral("/Profiles"));
    const QString path = folder + u'/' + name + QStringLiteral(".plx");
    if (QDir::cleanPath(QFileInfo(path).absolutePath()) !=
        QDir::cleanPath(QFileInfo(folder).absoluteFilePath()))
        return std::nullopt;
    return path;
}

void exportProfile(const store::ProfileStore& store, int p, const QString& path) {
    try {
        files::replaceFile(path, writePlx(store, p));
    } catch (const files::FileError& e) {
        throw store::SaveError(e.description());
    }
}

PlxProfile readPlxFile(const QString& path) {
    QByteArray bytes;
    try {
        bytes = files::readRegularFile(path, store::kMaxProfileBytes);
    } catch (const files::FileError& e) {
        throw PlxError(e.description(), 0);
    }
    return readPlx(bytes, path);
}

} // namespace profiles
