#include "profilesdat.h"

#include "files/safefile.h"
#include "numbers.h"
#include "programpath.h"
#include "text/codepage.h"

#include <QDir>
#include <QLocale>

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

namespace store {

namespace {

// ------------------------------------------------------------------------------------------ text

constexpr QChar kCr = u'\r';
constexpr QChar kLf = u'\n';
constexpr QChar kCrStandIn = QChar(1); // a CR inside a button text is stored as byte 1

// ------------------------------------------------------------------------------------------ reading

QString nativePath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// What line n of the fixed part holds, for the error message.
QString fixedLineName(int n) {
    static const char* const profileFields[] = {"name",         "columns",    "rows",
                                                "default mark", "window top", "window left"};
    static const char* const buttonFields[] = {"caption",      "tool tip",    "left assign",
                                               "right assign", "back colour", "font colour"};
    static const char* const switches[] = {"show tool tips", "close hides", "start mode"};
    if (n == 1) return QStringLiteral("the header");
    if (n == 2) return QStringLiteral("the font name");
    if (n == 3) return QStringLiteral("the font size");
    if (n == 4) return QStringLiteral("the font's bold flag");
    if (n == 5) return QStringLiteral("the font's italic flag");
    if (n <= 65) {
        const int i = n - 6;
        return QStringLiteral("profile %1: %2").arg(i / 6 + 1).arg(QLatin1StringView(profileFields[i % 6]));
    }
    if (n <= 15065) {
        const int i = n - 66;
        return QStringLiteral("profile %1, button %2: %3")
            .arg(i / (6 * kButtonCount) + 1)
            .arg(i % (6 * kButtonCount) / 6 + 1)
            .arg(QLatin1StringView(buttonFields[i % 6]));
    }
    if (n <= 15081) return QStringLiteral("palette colour %1").arg(n - 15066 + 1);
    return QStringLiteral("the preference \"%1\"").arg(QLatin1StringView(switches[(n - 15082) % 3]));
}

QString shortened(const QString& text) {
    constexpr qsizetype limit = 40;
    return text.size() <= limit ? text : text.left(limit) + QStringLiteral("...");
}

class Reader {
public:
    Reader(QString text, QString fileName) : m_text(std::move(text)), m_fileName(std::move(fileName)) {
        const qsizetype size = m_text.size();
        qsizetype start = 0;
        m_lines.reserve(kFileLines);
        while (start < size) {
            qsizetype cr = m_text.indexOf(kCr, start);
            if (cr < 0) {
                m_lines.push_back({start, size - start}); // the last line, without a line end
                break;
            }
            m_lines.push_back({start, cr - start});
            start = cr + 1;
            if (start < size && m_text[start] == kLf) ++start;
        }
    }

    // ---- the fixed part: every failure ends the load

    QString fixedText() {
        if (m_next >= m_lines.size()) {
            const int n = lineNumber();
            throw LoadError(QStringLiteral("Input past end of file: %1 ends after line %2, but line %3 "
                                           "(%4) should follow.")
                                .arg(nativePath(m_fileName))
                                .arg(n - 1)
                                .arg(n)
                                .arg(fixedLineName(n)),
                            n);
        }
        return take();
    }

    int fixedInt() {
        const QString line = fixedText();
        const auto value = strictNumber(line);
        if (!value) throw badLine(QStringLiteral("Type mismatch"), line, QStringLiteral("is not a number"));
        const double r = roundHalfEven(*value);
        if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
            throw badLine(QStringLiteral("Overflow"), line, QStringLiteral("is out of range"));
        return static_cast<int>(r);
    }

    std::int16_t fixedFontSize() {
        const QString line = fixedText();
        const double r = roundHalfEven(leadingNumber(line));
        if (r < std::numeric_limits<std::int16_t>::min() || r > std::numeric_limits<std::int16_t>::max())
            throw badLine(QStringLiteral("Overflow"), line, QStringLiteral("is out of range"));
        return static_cast<std::int16_t>(r);
    }

    bool fixedFlag() { return fixedText() == u"1"; }

    // ---- after the fixed part: a value that cannot be read is skipped, the field keeps its value

    void tailText(QString& field) {
        if (m_next < m_lines.size()) field = take();
    }

    template <typename Int> void tailInt(Int& field) {
        if (m_next >= m_lines.size()) return;
        const auto value = strictNumber(take());
        if (!value) return;
        const double r = roundHalfEven(*value);
        if (r < std::numeric_limits<Int>::min() || r > std::numeric_limits<Int>::max()) return;
        field = static_cast<Int>(r);
    }

    void tailDelay(double& field) {
        if (m_next >= m_lines.size()) return;
        QString line = take();
        const qsizetype comma = line.indexOf(u',');
        if (comma >= 0) line[comma] = u'.';
        field = leadingNumber(line);
    }

    int lineNumber() const { return static_cast<int>(m_next) + 1; }

private:
    struct Span {
        qsizetype start;
        qsizetype length;
    };

    QString take() {
        const Span s = m_lines[m_next++];
        return m_text.mid(s.start, s.length);
    }

    LoadError badLine(const QString& reason, const QString& line, const QString& what) const {
        const int n = lineNumber() - 1;
        return LoadError(QStringLiteral("%1: line %2 of %3 (%4) holds \"%5\", which %6.")
                             .arg(reason)
                             .arg(n)
                             .arg(nativePath(m_fileName), fixedLineName(n), shortened(line), what),
                         n);
    }

    QString m_text;
    QString m_fileName;
    std::vector<Span> m_lines;
    std::size_t m_next = 0;
};

QString fromButtonText(QString line) {
    line.replace(kCrStandIn, kCr);
    return line;
}

// The version at which a section joined the file, computed like a file's own version so that a file
// of exactly that version compares equal.
double since(const char* versionText) {
    return *fileVersionOf(QString::fromLatin1(versionText));
}

// ------------------------------------------------------------------------------------------ writing

class Writer {
public:
    Writer(QChar decimalSeparator, text::Encoding encoding)
        : m_separator(decimalSeparator), m_encoding(encoding) {
        m_out.reserve(256 * 1024);
        m_out.append(text::encodingPreamble(encoding));
    }

    // A text field. Such fields come from one-line input boxes; should one ever hold a CR, it is
    // stored as byte 1 like in a button text, since a CR written as it is would end the line early and
    // shift every later value of the file.
    void text(const QString& value) {
        if (value.contains(kCr)) {
            QString copy = value;
            copy.replace(kCr, kCrStandIn);
            line(copy);
        } else {
            line(value);
        }
    }

    // A button text: every CR is stored as byte 1; the LF of a CR LF then follows byte 1 inside the line.
    void buttonText(const QString& value) { text(value); }

    void integer(long long value) {
        char digits[24];
        const auto r = std::to_chars(digits, digits + sizeof digits, value < 0 ? -value : value);
        m_out.append(value < 0 ? '-' : ' ');
        m_out.append(digits, r.ptr - digits);
        m_out.append(" \r\n");
    }

    void fontSize(int value) {
        char digits[16];
        const auto r = std::to_chars(digits, digits + sizeof digits, value < 0 ? -value : value);
        m_out.append(value < 0 ? '-' : ' ');
        m_out.append(digits, r.ptr - digits);
        m_out.append("\r\n");
    }

    void flag(bool value) { m_out.append(value ? "1\r\n" : "0\r\n"); }

    void delay(double value) {
        m_out.append(value < 0 ? '-' : ' ');
        m_out.append(decimalDigits(std::fabs(value), m_separator.toLatin1()));
        m_out.append(" \r\n");
    }

    QByteArray take() { return std::move(m_out); }
    /// False when a text had a character the encoding lacks.
    bool fits() const { return m_fits; }

private:
    void line(QStringView value) {
        if (!text::appendEncoded(m_out, value, m_encoding)) m_fits = false;
        m_out.append("\r\n");
    }

    // The shortest decimal form with at most 15 significant digits, without exponent and without a
    // zero before the separator (0.5 gives ".5"), so that the reader's leading-number rule gets every
    // value back.
    static QByteArray decimalDigits(double a, char separator) {
        if (!std::isfinite(a) || a == 0) return QByteArrayLiteral("0");
        char buf[40];
        const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 14);
        const std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf)); // d.ddddddddddddddde±x
        const std::size_t e = s.find('e');
        QByteArray digits;
        digits.append(s[0]);
        digits.append(s.data() + 2, static_cast<qsizetype>(e - 2));
        while (digits.size() > 1 && digits.endsWith('0'))
            digits.chop(1);
        int exponent = 0;
        const char* expBegin = s.data() + e + 1;
        if (*expBegin == '+') ++expBegin;
        std::from_chars(expBegin, s.data() + s.size(), exponent);
        const qsizetype whole = exponent + 1; // digits before the separator
        if (whole <= 0) return QByteArray(1, separator) + QByteArray(-whole, '0') + digits;
        if (whole >= digits.size()) return digits + QByteArray(whole - digits.size(), '0');
        return digits.left(whole) + separator + digits.mid(whole);
    }

    QByteArray m_out;
    QChar m_separator;
    text::Encoding m_encoding;
    bool m_fits = true;
};

} // namespace

// ------------------------------------------------------------------------------------------ interface

std::optional<double> fileVersionOf(const QString& versionText) {
    const qsizetype point = versionText.indexOf(u'.');
    if (point < 0) return std::nullopt;
    return 10.0 * leadingNumber(versionText.left(point)) + leadingNumber(versionText.mid(point + 1));
}

QChar systemDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    return point == u"," ? QChar(u',') : QChar(u'.');
}

namespace {

QByteArray encodeStoreAs(const ProfileStore& store, const QString& versionText, QChar decimalSeparator,
                         text::Encoding encoding, bool& fits) {
    Writer out(decimalSeparator == u',' ? QChar(u',') : QChar(u'.'), encoding);
    out.text(QStringLiteral("Plinkerpad Confdat V") + versionText);
    out.text(store.savedFont.fontName);
    out.fontSize(store.savedFont.fontSize);
    out.flag(store.savedFont.fontBold);
    out.flag(store.savedFont.fontItalic);
    for (const ProfileRecord& p : store.profiles) {
        out.text(p.name);
        out.text(p.columns);
        out.text(p.rows);
        out.text(p.isDefault);
        out.text(p.windowBottomOffset);
        out.text(p.windowLeft);
    }
    for (const auto& profileButtons : store.buttons) {
        for (const ButtonRecord& b : profileButtons) {
            out.text(b.caption);
            out.text(b.toolTip);
            out.buttonText(b.leftAssign);
            out.buttonText(b.rightAssign);
            out.buttonText(b.backColorIndex);
            out.buttonText(b.fontColorIndex);
        }
    }
    for (const std::int32_t colour : store.palette)
        out.integer(colour);
    const Preferences& prefs = store.preferences;
    out.integer(prefs.showToolTips);
    out.integer(prefs.closeHides);
    out.integer(prefs.startMode);
    out.integer(prefs.toolTipInTitle);
    for (const ProfileRecord& p : store.profiles)
        out.integer(p.buttonWidth);
    for (const ProfileRecord& p : store.profiles)
        for (const QString& title : p.autoSwitchTitles)
            out.text(title);
    out.integer(prefs.autoSwitch);
    out.integer(prefs.autoHide);
    out.integer(prefs.startBorderless);
    out.integer(prefs.clipHistoryRecording);
    out.integer(store.mouseHide.mouseHideEnabled);
    for (const int edge : store.mouseHide.hideEdges)
        out.integer(edge);
    out.delay(store.activatorDelays[0]);
    out.delay(store.activatorDelays[1]);
    out.integer(prefs.look3D);
    for (std::size_t i = 0; i < 4; ++i) {
        out.text(store.replace.replacePatterns[i]);
        out.text(store.replace.replaceTexts[i]);
        out.integer(store.replace.replaceOn[i]);
    }
    out.integer(store.replace.replaceCaseSensitive);
    out.integer(store.mouseHide.followPointer);
    out.integer(store.mouseHide.clickConfirmation);
    fits = out.fits();
    return out.take();
}

} // namespace

QByteArray encodeStore(const ProfileStore& store, const QString& versionText, QChar decimalSeparator) {
    bool fits = true;
    QByteArray bytes = encodeStoreAs(store, versionText, decimalSeparator, store.encoding, fits);
    if (fits && text::readsBackAs(bytes, store.encoding)) return bytes;
    return encodeStoreAs(store, versionText, decimalSeparator, text::Encoding::Utf8, fits);
}

void decodeStore(const QByteArray& bytes, ProfileStore& target, const QString& fileName) {
    // Read into a copy, so that a failure leaves the store as it was and values the file does not
    // hold keep what they held before.
    auto result = std::make_unique<ProfileStore>(target);
    ProfileStore& s = *result;
    Reader in(text::decodeEightBitText(bytes, &s.encoding), fileName);

    const QString header = in.fixedText();
    const std::optional<double> version = fileVersionOf(header.mid(20));
    if (!version) {
        throw LoadError(QStringLiteral("Bad file format: the header in line 1 of %1 (\"%2\") holds no "
                                       "version number with a point.")
                            .arg(nativePath(fileName), shortened(header)),
                        1);
    }
    const double v = *version;

    s.savedFont.fontName = in.fixedText();
    s.savedFont.fontSize = in.fixedFontSize();
    s.savedFont.fontBold = in.fixedFlag();
    s.savedFont.fontItalic = in.fixedFlag();
    s.activeFont = s.savedFont;

    for (ProfileRecord& p : s.profiles) {
        p.name = in.fixedText();
        p.columns = in.fixedText();
        p.rows = in.fixedText();
        p.isDefault = in.fixedText();
        p.windowBottomOffset = in.fixedText();
        p.windowLeft = in.fixedText();
    }
    for (auto& profileButtons : s.buttons) {
        for (ButtonRecord& b : profileButtons) {
            b.caption = in.fixedText();
            b.toolTip = in.fixedText();
            b.leftAssign = fromButtonText(in.fixedText());
            b.rightAssign = fromButtonText(in.fixedText());
            b.backColorIndex = fromButtonText(in.fixedText());
            b.fontColorIndex = fromButtonText(in.fixedText());
        }
    }
    for (std::int32_t& colour : s.palette)
        colour = in.fixedInt();
    Preferences& prefs = s.preferences;
    prefs.showToolTips = in.fixedInt();
    prefs.closeHides = in.fixedInt();
    prefs.startMode = in.fixedInt();

    // From here on nothing stops the load.
    if (v >= since("1.0.1")) in.tailInt(prefs.toolTipInTitle);
    if (v >= since("1.3"))
        for (ProfileRecord& p : s.profiles)
            in.tailInt(p.buttonWidth);
    if (v >= since("1.4"))
        for (ProfileRecord& p : s.profiles)
            for (QString& title : p.autoSwitchTitles)
                in.tailText(title);
    in.tailInt(prefs.autoSwitch); // read without a version test: older files end before it
    if (v >= since("1.4.2")) in.tailInt(prefs.autoHide);
    if (v >= since("2.0")) in.tailInt(prefs.startBorderless);
    if (v >= since("2.1.12")) in.tailInt(prefs.clipHistoryRecording);
    if (v >= since("2.2")) {
        in.tailInt(s.mouseHide.mouseHideEnabled);
        for (int& edge : s.mouseHide.hideEdges)
            in.tailInt(edge);
    }
    if (v >= since("2.3")) {
        in.tailDelay(s.activatorDelays[0]);
        in.tailDelay(s.activatorDelays[1]);
    }
    if (v >= since("3.2.1")) in.tailInt(prefs.look3D);
    if (v >= since("3.2.6")) {
        for (std::size_t i = 0; i < 4; ++i) {
            in.tailText(s.replace.replacePatterns[i]);
            in.tailText(s.replace.replaceTexts[i]);
            in.tailInt(s.replace.replaceOn[i]);
        }
        in.tailInt(s.replace.replaceCaseSensitive);
    } else {
        s.replace.replaceCaseSensitive = 1;
    }
    if (v >= since("3.3.5")) {
        in.tailInt(s.mouseHide.followPointer);
        in.tailInt(s.mouseHide.clickConfirmation);
    }

    target = std::move(s);
}

void loadStoreFrom(AppState& state, const QString& path) {
    QByteArray bytes;
    try {
        bytes = files::readRegularFile(path, kMaxStoreFileBytes);
    } catch (const files::FileError& e) {
        throw LoadError(e.description(), 0);
    }
    decodeStore(bytes, state.store, path);
}

void saveStoreTo(const AppState& state, const QString& path, QChar decimalSeparator) {
    try {
        // The program folder may be one the user cannot write to (an installation shared by
        // several users): a Profiles.dat the user may write is then written in place.
        files::replaceFile(path, encodeStore(state.store, state.versionText, decimalSeparator),
                           files::WhenFolderReadOnly::WriteInPlace);
    } catch (const files::FileError& e) {
        throw SaveError(e.description());
    }
}

void LoadStore(AppState& state) {
    loadStoreFrom(state, ProgramPath(QString::fromLatin1(kProfilesFile)));
}

void SaveStore(const AppState& state) {
    saveStoreTo(state, ProgramPath(QString::fromLatin1(kProfilesFile)));
}

} // namespace store
