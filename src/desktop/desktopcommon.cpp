#include "desktopcommon.h"

#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

namespace desktop {

std::optional<qsizetype> matchWindowTitle(const QStringList& titlesTopFirst, const QString& title) {
    if (title.isEmpty()) return std::nullopt;
    for (qsizetype i = 0; i < titlesTopFirst.size(); ++i)
        if (titlesTopFirst[i] == title) return i;
    for (qsizetype i = 0; i < titlesTopFirst.size(); ++i)
        if (titlesTopFirst[i].startsWith(title)) return i;
    return std::nullopt;
}

QString noWindowDescription(const QString& title) {
    if (title.isEmpty()) return QStringLiteral("No window can be activated without a title.");
    return QStringLiteral("No window with the title \"%1\" was found.").arg(title);
}

QImage loadPictureFile(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        throw Failure(QStringLiteral("The picture file \"%1\" was not found.").arg(path));
    if (info.isDir()) throw Failure(QStringLiteral("\"%1\" is a folder, not a picture file.").arg(path));
    // A pipe or a device would block the program or deliver without end: only ordinary files are read.
    if (!info.isFile())
        throw Failure(
            QStringLiteral("\"%1\" is not an ordinary file and cannot be read as a picture.").arg(path));
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QImage picture = reader.read();
    if (picture.isNull())
        throw Failure(QStringLiteral("The file \"%1\" could not be read as a picture (%2).")
                          .arg(path, reader.errorString()));
    return picture;
}

void savePictureFile(const QImage& picture, const QString& path) {
    if (picture.isNull()) throw Failure(QStringLiteral("There is no picture to save as \"%1\".").arg(path));
    QImageWriter writer(path, "bmp");
    if (!writer.write(picture))
        throw Failure(
            QStringLiteral("The picture could not be saved as \"%1\" (%2).").arg(path, writer.errorString()));
}

DateTimeParts dateTimeParts(const QDateTime& moment) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    DateTimeParts parts;
    parts.year = date.year();
    parts.month = date.month();
    parts.day = date.day();
    parts.weekday = date.dayOfWeek() % 7 + 1; // Qt: Monday 1 .. Sunday 7; here Sunday 1 .. Saturday 7
    parts.hour = time.hour();
    parts.minute = time.minute();
    parts.second = time.second();
    return parts;
}

} // namespace desktop
