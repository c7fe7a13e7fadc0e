// Picture files: the bitmaps the program writes read back alike, here and in Qt's own reader (so in
// the other programs that read bitmaps), transparency included; the bitmaps other programs write
// (palettes, run-length compression, bit fields, top-down rows, the old OS/2 header) are read; and
// a bitmap that is not whole is refused instead of shown with rows of whatever memory held.

#include "desktop/picturefile.h"

#include <QBuffer>
#include <QTest>

using desktop::decodeBmp;
using desktop::encodeBmp;

namespace {

QImage premultiplied(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QByteArray le(quint32 value, int bytes) {
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
    return out;
}

/// A bitmap made by hand: a BITMAPINFOHEADER (or the 12-byte OS/2 one) with the given fields, then
/// `extra` (masks or a palette) and the pixel bytes.
QByteArray bitmap(int width, int height, int bits, quint32 compression, const QByteArray& extra,
                  const QByteArray& pixels, bool os2 = false, quint32 colours = 0) {
    QByteArray header;
    if (os2) {
        header = le(12, 4) + le(quint32(width), 2) + le(quint32(height), 2) + le(1, 2) + le(quint32(bits), 2);
    } else {
        header = le(40, 4) + le(quint32(width), 4) + le(quint32(height), 4) + le(1, 2) +
                 le(quint32(bits), 2) + le(compression, 4) + le(quint32(pixels.size()), 4) + le(2835, 4) +
                 le(2835, 4) + le(colours, 4) + le(0, 4);
    }
    const quint32 offset = quint32(14 + header.size() + extra.size());
    return "BM" + le(offset + quint32(pixels.size()), 4) + le(0, 4) + le(offset, 4) + header + extra + pixels;
}

QByteArray palette(std::initializer_list<QRgb> colours, int entry = 4) {
    QByteArray out;
    for (const QRgb c : colours) {
        out.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
        if (entry == 4) out.append('\0');
    }
    return out;
}

QImage rows(const std::vector<std::vector<QRgb>>& pixels) {
    QImage image(int(pixels[0].size()), int(pixels.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, pixels[std::size_t(y)][std::size_t(x)]);
    return image;
}

QByteArray qtBitmap(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

QImage sample() {
    QImage image(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            image.setPixel(x, y, qRgb(x * 30, y * 50, 200));
    return image;
}

const QRgb R = qRgb(255, 0, 0);
const QRgb G = qRgb(0, 255, 0);
const QRgb B = qRgb(0, 0, 255);
const QRgb K = qRgb(0, 0, 0); // black: what a compressed bitmap skips

} // namespace

class tst_PictureFiles : public QObject {
    Q_OBJECT
private slots:
    void writtenBitmapsReadBackHereAndInQt_data() {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<int>("bits");
        QImage clear(4, 3, QImage::Format_ARGB32);
        clear.fill(Qt::transparent);
        clear.setPixel(0, 0, qRgba(200, 10, 10, 255));
        clear.setPixel(1, 0, qRgba(10, 10, 200, 128));
        QImage opaqueAlpha = sample().convertToFormat(QImage::Format_ARGB32);
        QTest::newRow("opaque") << sample() << 24;
        QTest::newRow("opaque, with an alpha channel") << opaqueAlpha << 24;
        QTest::newRow("a palette") << sample().convertToFormat(QImage::Format_Indexed8) << 24;
        QTest::newRow("transparency") << clear << 32;
    }
    void writtenBitmapsReadBackHereAndInQt() {
        QFETCH(QImage, picture);
        QFETCH(int, bits);
        const QByteArray bytes = encodeBmp(picture);
        QCOMPARE(int(bytes[28]), bits);
        QCOMPARE(premultiplied(decodeBmp(bytes, QStringLiteral("a.bmp"))), premultiplied(picture));
        QCOMPARE(premultiplied(QImage::fromData(bytes, "BMP")), premultiplied(picture));
        if (bits == 32) {
            // The bottom row is written first: its last pixel is fully transparent, stored white.
            QCOMPARE(bytes.right(4), QByteArray("\xff\xff\xff\x00", 4));
        }
    }

    void readsTheBitmapsOtherProgramsWrite_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QImage>("expected");
        for (const auto& [name, format] :
             {std::pair{"1 bit", QImage::Format_Mono}, std::pair{"8 bits", QImage::Format_Indexed8},
              std::pair{"24 bits", QImage::Format_RGB32}}) {
            const QImage image = sample().convertToFormat(format);
            QTest::newRow(name) << qtBitmap(image) << image.convertToFormat(QImage::Format_RGB32);
        }
        QList<QRgb> table;
        for (int i = 0; i < 16; ++i)
            table << qRgb(i * 16, 255 - i * 16, i % 2 ? 255 : 0);
        const QImage sixteen =
            sample().convertToFormat(QImage::Format_Indexed8, table); // written with 4 bits
        QTest::newRow("4 bits") << qtBitmap(sixteen) << sixteen.convertToFormat(QImage::Format_RGB32);

        // 3 x 2, rows bottom first, each padded to four bytes.
        QTest::newRow("1 bit, old OS/2 header")
            << bitmap(3, 2, 1, 0, palette({R, B}, 3), QByteArray("\xa0\x00\x00\x00\x40\x00\x00\x00", 8), true)
            << rows({{R, B, R}, {B, R, B}});
        QTest::newRow("top-down rows")
            << bitmap(2, -2, 24, 0, {},
                      QByteArray("\x00\x00\xff\x00\xff\x00\x00\x00\xff\x00\x00\x00\x00\x00\x00\x00", 16))
            << rows({{R, G}, {B, K}});
        QTest::newRow("16 bits, 5-6-5 bit fields")
            << bitmap(2, 1, 16, 3, le(0xF800, 4) + le(0x07E0, 4) + le(0x001F, 4),
                      le(0xF800, 2) + le(0x001F, 2))
            << rows({{R, B}});
        // Run-length compressed: a run, the end of a row, a move that skips a pixel, pixels as they are
        // (one beyond the palette), the end.
        QTest::newRow("8 bits, run-length")
            << bitmap(4, 2, 8, 1, palette({R, G, B}),
                      QByteArray("\x02\x01\x00\x00\x00\x02\x01\x00\x00\x03\x02\x03\x00\x00\x00\x01", 16),
                      false, 3)
            << rows({{K, B, K, R}, {G, G, K, K}});
        QTest::newRow("4 bits, run-length")
            << bitmap(3, 1, 4, 2, palette({R, G, B}), QByteArray("\x03\x12\x00\x01", 4), false, 3)
            << rows({{G, B, G}});
    }
    void readsTheBitmapsOtherProgramsWrite() {
        QFETCH(QByteArray, bytes);
        QFETCH(QImage, expected);
        QCOMPARE(decodeBmp(bytes, QStringLiteral("a.bmp")).convertToFormat(QImage::Format_RGB32),
                 expected.convertToFormat(QImage::Format_RGB32));
    }

    void aBitmapThatIsNotWholeIsRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("says");
        const QByteArray whole = encodeBmp(QImage(100, 100, QImage::Format_RGB32));
        QTest::newRow("in the file header") << whole.left(10) << "cut short";
        QTest::newRow("in the info header") << whole.left(30) << "cut short";
        QTest::newRow("no pixels") << whole.left(54) << "cut short";
        QTest::newRow("the last pixel") << whole.chopped(1) << "cut short";
        QTest::newRow("in the palette")
            << qtBitmap(sample().convertToFormat(QImage::Format_Indexed8)).left(100) << "cut short";
        QTest::newRow("run-length without its end")
            << bitmap(4, 2, 8, 1, palette({R, G, B}), QByteArray("\x02\x01\x00\x00", 4), false, 3)
            << "cut short";
        QTest::newRow("a header with a huge size")
            << bitmap(60000, 60000, 24, 0, {}, QByteArray(16, '\0')) << "too many pixels";
        QTest::newRow("an unknown compression")
            << bitmap(2, 2, 24, 4, {}, QByteArray(16, '\0')) << "does not read";
    }
    void aBitmapThatIsNotWholeIsRefused() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, says);
        try {
            decodeBmp(bytes, QStringLiteral("/p/picmem/IMG01.BMP"));
            QFAIL("read");
        } catch (const desktop::Failure& e) {
            QVERIFY2(e.description().contains(QStringLiteral("/p/picmem/IMG01.BMP")) &&
                         e.description().contains(says),
                     qPrintable(e.description()));
        }
    }
};

QTEST_MAIN(tst_PictureFiles)
#include "tst_picturefiles.moc"
