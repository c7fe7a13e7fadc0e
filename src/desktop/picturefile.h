#pragma once
// Picture files: reading BMP, PNG, JPEG and GIF, writing Windows bitmaps (BMP). Shared by the real
// desktop and the fake, so that both read and write alike.
//
// BMP is read by the program's own decoder, which takes a file only when it is whole: a bitmap cut
// short (a full disk, a copy broken off) is refused rather than shown with rows of whatever memory
// held. Its pixels start as black and fully opaque, so that pixels a compressed bitmap skips are
// defined too.
//
// A picture is written as a 24-bit bitmap when it is opaque, the form every reader takes. A picture
// with transparency is written as a 32-bit bitmap with an alpha channel (a BITMAPV5HEADER with bit
// fields, the form Windows itself uses for bitmaps with transparency), so that it comes back as the
// user saw it, here and in the programs that read such bitmaps (Qt's reader and ImageMagick take
// its alpha channel). Its fully transparent pixels are stored white, so that a reader that ignores
// the alpha channel shows them on white rather than black.

#include "basics.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

namespace desktop {

/// The most a picture file may take (and the most pixels a picture may have, four bytes each):
/// larger files are refused rather than read.
inline constexpr qint64 kMaxPictureFileBytes = 256 * 1024 * 1024;

/// Reads a picture (BMP, PNG, JPEG, GIF; the format is taken from the content) from an ordinary
/// file. Throws Failure naming the file for a missing, empty, oversized, unreadable or not ordinary
/// file, and for a bitmap that is not whole.
QImage loadPictureFile(const QString& path);

/// The picture in the bytes of a BMP file. Throws Failure (naming `path`) for bytes that are no
/// bitmap this program reads or that end before the picture does.
QImage decodeBmp(const QByteArray& bytes, const QString& path);

/// The bytes of a BMP file of `picture` (see above). The picture must not be null.
QByteArray encodeBmp(const QImage& picture);

/// Writes a picture as BMP, whatever the file name says, replacing the file whole
/// (files::replaceFile). Throws Failure.
void savePictureFile(const QImage& picture, const QString& path);

/// One file of savePictureFiles: a null picture makes an empty file.
struct PictureFile {
    QString path;
    QImage picture;
};

/// Writes every picture as its BMP file, all or none (files::replaceFiles). Throws Failure naming
/// the file that could not be written; then none of them has changed.
void savePictureFiles(const std::vector<PictureFile>& pictures);

} // namespace desktop
