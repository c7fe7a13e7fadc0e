// The program's bitmap decoder on arbitrary bytes, as a picture file someone left in picmem would be
// read: it gives a picture or refuses with a Failure, and a picture it gives is written and read back
// to the same pixels.

#include "desktop/picturefile.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes("BM" + QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    QImage picture;
    try {
        picture = desktop::decodeBmp(bytes, QStringLiteral("IMG01.BMP"));
    } catch (const desktop::Failure&) {
        return 0;
    }
    const QImage back = desktop::decodeBmp(desktop::encodeBmp(picture), QStringLiteral("IMG01.BMP"));
    if (back.convertToFormat(QImage::Format_ARGB32_Premultiplied) !=
        picture.convertToFormat(QImage::Format_ARGB32_Premultiplied))
        __builtin_trap();
    return 0;
}
