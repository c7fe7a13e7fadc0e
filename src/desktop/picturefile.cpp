#include "picturefile.h"

#include "files/safefile.h"

#include <QBuffer>
#include <QImageReader>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace desktop {

namespace {

constexpr qint64 kFileHeader = 14;
constexpr quint32 kCoreHeader = 12; // OS/2 1.x: 16-bit sizes, 3-byte palette entries
constexpr quint32 kInfoHeader = 40; // BITMAPINFOHEADER
constexpr quint32 kV5Header = 124;  // BITMAPV5HEADER
constexpr quint32 kRgb = 0;         // compressions
constexpr quint32 kRle8 = 1;
constexpr quint32 kRle4 = 2;
constexpr quint32 kBitFields = 3;
constexpr quint32 kAlphaBitFields = 6;
constexpr qint64 kMaxPixels = kMaxPictureFileBytes / 4;
constexpr QRgb kUnset = 0xFF000000;        // black, opaque
constexpr int kDefaultDotsPerMeter = 2835; // 72 dots per inch

quint16 u16(const uchar* p) {
    return static_cast<quint16>(p[0] | (p[1] << 8));
}
quint32 u32(const uchar* p) {
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

/// One colour channel of a pixel with bit fields: where its bits are and how many.
struct Channel {
    quint32 mask = 0;
    int shift = 0;
    quint64 maximum = 0;

    explicit Channel(quint32 m = 0) : mask(m) {
        if (!m) return;
        shift = std::countr_zero(m);
        const int bits = 32 - std::countl_zero(m) - shift;
        maximum = (quint64(1) << bits) - 1;
    }
    /// The channel's value in 0..255.
    int of(quint32 pixel) const {
        const quint64 v = (pixel & mask) >> shift;
        return static_cast<int>((v * 255 + maximum / 2) / maximum);
    }
};

class BmpDecoder {
public:
    BmpDecoder(const QByteArray& bytes, const QString& path)
        : m_d(reinterpret_cast<const uchar*>(bytes.constData())), m_size(bytes.size()), m_path(path) {}

    QImage decode() {
        if (m_size < kFileHeader + 4) throw cutShort(kFileHeader + 4);
        const qint64 offBits = u32(m_d + 10);
        const quint32 header = u32(m_d + 14);
        if (header < kCoreHeader || header > 4096) throw unreadable(QStringLiteral("an unknown header"));
        if (kFileHeader + header > m_size) throw cutShort(kFileHeader + header);
        const uchar* h = m_d + kFileHeader;
        const bool core = header == kCoreHeader;
        // OS/2 2.x headers (16 to 64 bytes, but not the Windows sizes) give 3 and 4 other meanings.
        const bool os2 = !core && header != kInfoHeader && header != 52 && header != 56 && header < 108;
        qint64 width = 0;
        qint64 height = 0;
        quint32 compression = kRgb;
        quint32 colorsUsed = 0;
        if (core) {
            width = u16(h + 4);
            height = u16(h + 6);
            m_bits = u16(h + 10);
        } else {
            if (header < 16) throw unreadable(QStringLiteral("an unknown header"));
            width = static_cast<qint32>(u32(h + 4));
            height = static_cast<qint32>(u32(h + 8));
            m_bits = u16(h + 14);
            if (header >= 20) compression = u32(h + 16);
            if (header >= 36) colorsUsed = u32(h + 32);
        }
        const bool topDown = height < 0;
        height = std::abs(height);
        if (width <= 0 || height <= 0) throw unreadable(QStringLiteral("a picture without pixels"));
        if (width * height > kMaxPixels) throw unreadable(QStringLiteral("too many pixels"));
        m_width = static_cast<int>(width);
        m_height = static_cast<int>(height);

        qint64 at = kFileHeader + header;
        const bool bitFields = !os2 && (compression == kBitFields || compression == kAlphaBitFields);
        if (bitFields) {
            if (m_bits != 16 && m_bits != 32) throw unsupported();
            // The masks lie in the larger headers, after the smallest one.
            quint32 masks[4] = {0, 0, 0, 0};
            const int count = compression == kAlphaBitFields || header >= 56 ? 4 : 3;
            const uchar* m = h + kInfoHeader;
            if (header == kInfoHeader) {
                if (at + 4 * count > m_size) throw cutShort(at + 4 * count);
                at += 4 * count;
            }
            for (int i = 0; i < count; ++i)
                masks[i] = u32(m + 4 * i);
            m_red = Channel(masks[0]);
            m_green = Channel(masks[1]);
            m_blue = Channel(masks[2]);
            m_alpha = Channel(masks[3]);
        } else if (compression == kRgb) {
            if (m_bits == 16) {
                m_red = Channel(0x7C00);
                m_green = Channel(0x03E0);
                m_blue = Channel(0x001F);
            } else if (m_bits == 24 || m_bits == 32) {
                m_red = Channel(0x00FF0000);
                m_green = Channel(0x0000FF00);
                m_blue = Channel(0x000000FF);
            } else if (m_bits != 1 && m_bits != 4 && m_bits != 8) {
                throw unsupported();
            }
        } else if (!((compression == kRle8 && m_bits == 8) || (compression == kRle4 && m_bits == 4)) ||
                   topDown) {
            throw unsupported();
        }

        if (m_bits <= 8) {
            const qint64 entry = core ? 3 : 4;
            qint64 count = colorsUsed ? colorsUsed : qint64(1) << m_bits;
            count = std::min<qint64>(count, 256);
            if (at + entry * count > m_size) throw cutShort(at + entry * count);
            m_palette.resize(static_cast<std::size_t>(count));
            for (qint64 i = 0; i < count; ++i) {
                const uchar* e = m_d + at + entry * i;
                m_palette[static_cast<std::size_t>(i)] = qRgb(e[2], e[1], e[0]);
            }
            at += entry * count;
        }
        // The pixels start where the file header says; a value pointing into the headers is taken
        // as pointing right after them.
        const qint64 start = offBits >= at ? offBits : at;

        const bool rle = compression == kRle8 || compression == kRle4;
        // An uncompressed bitmap shows whether it is whole before any memory is taken for it.
        const qint64 stride = (qint64(m_width) * m_bits + 31) / 32 * 4;
        if (!rle && start + stride * m_height > m_size) throw cutShort(start + stride * m_height);

        m_image = QImage(m_width, m_height, m_alpha.mask ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        if (m_image.isNull()) throw unreadable(QStringLiteral("too many pixels for the memory"));
        m_image.fill(kUnset);
        if (rle)
            decodeRle(start, compression == kRle4);
        else
            decodeRows(start, stride, topDown);
        if (m_alpha.mask) keepVisible();
        return m_image;
    }

private:
    Failure unreadable(const QString& why) const {
        return Failure(
            QStringLiteral("The file \"%1\" could not be read as a picture (%2).").arg(m_path, why));
    }
    Failure unsupported() const {
        return unreadable(QStringLiteral("a kind of bitmap this program does not read"));
    }
    Failure cutShort(qint64 needed) const {
        return unreadable(QStringLiteral("the bitmap is cut short: it needs %1, the file holds %2")
                              .arg(files::byteCount(needed), files::byteCount(m_size)));
    }

    QRgb indexed(unsigned index) const { return index < m_palette.size() ? m_palette[index] : kUnset; }

    void decodeRows(qint64 start, qint64 stride, bool topDown) {
        for (int r = 0; r < m_height; ++r) {
            const uchar* row = m_d + start + stride * r;
            auto* out = reinterpret_cast<QRgb*>(m_image.scanLine(topDown ? r : m_height - 1 - r));
            for (int x = 0; x < m_width; ++x) {
                switch (m_bits) {
                case 1:
                    out[x] = indexed((row[x / 8] >> (7 - x % 8)) & 1);
                    break;
                case 4:
                    out[x] = indexed(x % 2 ? row[x / 2] & 0x0F : row[x / 2] >> 4);
                    break;
                case 8:
                    out[x] = indexed(row[x]);
                    break;
                case 16:
                    out[x] = masked(u16(row + 2 * x));
                    break;
                case 24: {
                    const uchar* p = row + 3 * x;
                    out[x] = qRgb(p[2], p[1], p[0]);
                    break;
                }
                default:
                    out[x] = masked(u32(row + 4 * x));
                }
            }
        }
    }

    QRgb masked(quint32 pixel) const {
        return qRgba(m_red.mask ? m_red.of(pixel) : 0, m_green.mask ? m_green.of(pixel) : 0,
                     m_blue.mask ? m_blue.of(pixel) : 0, m_alpha.mask ? m_alpha.of(pixel) : 255);
    }

    // Run-length compressed rows, bottom row first. Pixels the runs skip stay black.
    void decodeRle(qint64 at, bool four) {
        int x = 0;
        int y = 0; // counted from the bottom
        const auto put = [&](unsigned index) {
            if (x < m_width && y < m_height)
                reinterpret_cast<QRgb*>(m_image.scanLine(m_height - 1 - y))[x] = indexed(index);
            ++x;
        };
        for (;;) {
            if (y >= m_height) return;
            if (at + 2 > m_size) throw rleCutShort();
            const int count = m_d[at];
            const int value = m_d[at + 1];
            at += 2;
            if (count > 0) {
                for (int i = 0; i < count && x < m_width; ++i)
                    put(four ? (i % 2 ? value & 0x0F : value >> 4) : unsigned(value));
                continue;
            }
            if (value == 0) { // end of the row
                x = 0;
                ++y;
            } else if (value == 1) { // end of the picture
                return;
            } else if (value == 2) { // move right and up
                if (at + 2 > m_size) throw rleCutShort();
                x += m_d[at];
                y += m_d[at + 1];
                at += 2;
            } else { // `value` pixels as they are, padded to an even number of bytes
                const qint64 bytes = four ? (value + 1) / 2 : value;
                if (at + bytes > m_size) throw rleCutShort();
                for (int i = 0; i < value; ++i) {
                    const uchar b = m_d[at + (four ? i / 2 : i)];
                    put(four ? (i % 2 ? b & 0x0F : b >> 4) : b);
                }
                at += bytes + (bytes & 1);
            }
        }
    }

    Failure rleCutShort() const {
        return unreadable(
            QStringLiteral("the bitmap is cut short: its compressed pixels end before the picture"));
    }

    // A bitmap whose alpha channel is zero everywhere was written by a program that left the byte
    // unused: shown as transparent it would be invisible, so it is opaque.
    void keepVisible() {
        for (int y = 0; y < m_height; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
            for (int x = 0; x < m_width; ++x)
                if (qAlpha(row[x]) != 0) return;
        }
        for (int y = 0; y < m_height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(m_image.scanLine(y));
            for (int x = 0; x < m_width; ++x)
                row[x] |= 0xFF000000;
        }
        m_image.reinterpretAsFormat(QImage::Format_RGB32);
    }

    const uchar* m_d;
    qint64 m_size;
    QString m_path;
    int m_bits = 0;
    int m_width = 0;
    int m_height = 0;
    Channel m_red, m_green, m_blue, m_alpha;
    std::vector<QRgb> m_palette;
    QImage m_image;
};

bool opaque(const QImage& picture) {
    if (!picture.hasAlphaChannel()) return true;
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(row[x]) != 255) return false;
    }
    return true;
}

void put16(QByteArray& out, quint16 v) {
    out.append(char(v & 0xFF)).append(char(v >> 8));
}
void put32(QByteArray& out, quint32 v) {
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

} // namespace

QImage decodeBmp(const QByteArray& bytes, const QString& path) {
    if (!bytes.startsWith("BM"))
        throw Failure(
            QStringLiteral("The file \"%1\" could not be read as a picture (no bitmap).").arg(path));
    return BmpDecoder(bytes, path).decode();
}

QImage loadPictureFile(const QString& path) {
    QByteArray bytes;
    try {
        bytes = files::readRegularFile(path, kMaxPictureFileBytes);
    } catch (const files::FileError& e) {
        if (e.kind() == files::FileError::Kind::Missing)
            throw Failure(QStringLiteral("The picture file \"%1\" was not found.").arg(path));
        throw Failure(e.description());
    }
    if (bytes.isEmpty()) throw Failure(QStringLiteral("The file \"%1\" is empty, not a picture.").arg(path));
    if (bytes.startsWith("BM")) return decodeBmp(bytes, path);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    QImage picture = reader.read();
    if (picture.isNull())
        throw Failure(QStringLiteral("The file \"%1\" could not be read as a picture (%2).")
                          .arg(path, reader.errorString()));
    return picture;
}

QByteArray encodeBmp(const QImage& picture) {
    const bool alpha = !opaque(picture);
    const QImage image = picture.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    const quint32 stride = alpha ? quint32(w) * 4 : (quint32(w) * 3 + 3) & ~3u;
    const quint32 header = alpha ? kV5Header : kInfoHeader;
    const quint32 offBits = quint32(kFileHeader) + header;
    const quint32 dataSize = stride * quint32(h);
    QByteArray out;
    out.reserve(static_cast<qsizetype>(offBits + dataSize));
    out.append("BM");
    put32(out, offBits + dataSize);
    put32(out, 0);
    put32(out, offBits);
    put32(out, header);
    put32(out, quint32(w));
    put32(out, quint32(h)); // positive: the bottom row first
    put16(out, 1);
    put16(out, alpha ? 32 : 24);
    put32(out, alpha ? kBitFields : kRgb);
    put32(out, dataSize);
    put32(out, quint32(image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : kDefaultDotsPerMeter));
    put32(out, quint32(image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : kDefaultDotsPerMeter));
    put32(out, 0); // colours used
    put32(out, 0); // colours important
    if (alpha) {
        put32(out, 0x00FF0000);
        put32(out, 0x0000FF00);
        put32(out, 0x000000FF);
        put32(out, 0xFF000000);
        put32(out, 0x73524742);                // 'sRGB'
        out.append(QByteArray(36 + 12, '\0')); // end points and gamma, unused with sRGB
        put32(out, 4);                         // rendering intent: pictures
        put32(out, 0);                         // no profile
        put32(out, 0);
        put32(out, 0);
    }
    QByteArray row(static_cast<qsizetype>(stride), '\0');
    for (int y = h - 1; y >= 0; --y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        char* p = row.data();
        for (int x = 0; x < w; ++x) {
            const QRgb c = in[x];
            const bool clear = alpha && qAlpha(c) == 0;
            *p++ = char(clear ? 255 : qBlue(c));
            *p++ = char(clear ? 255 : qGreen(c));
            *p++ = char(clear ? 255 : qRed(c));
            if (alpha) *p++ = char(qAlpha(c));
        }
        out.append(row);
    }
    return out;
}

void savePictureFile(const QImage& picture, const QString& path) {
    if (picture.isNull()) throw Failure(QStringLiteral("There is no picture to save as \"%1\".").arg(path));
    try {
        files::replaceFile(path, encodeBmp(picture));
    } catch (const files::FileError& e) {
        throw Failure(e.description());
    }
}

void savePictureFiles(const std::vector<PictureFile>& pictures) {
    std::vector<files::FileContent> set;
    set.reserve(pictures.size());
    for (const PictureFile& p : pictures)
        set.push_back({p.path, p.picture.isNull() ? QByteArray() : encodeBmp(p.picture)});
    try {
        files::replaceFiles(set);
    } catch (const files::FileError& e) {
        throw Failure(e.description());
    }
}

} // namespace desktop
