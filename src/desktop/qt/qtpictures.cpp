#include "qtpictures.h"

#include "desktop/picturefile.h"

namespace desktop {

QImage QtPictures::loadPicture(const QString& path) {
    return loadPictureFile(path);
}

void QtPictures::savePicture(const QImage& picture, const QString& path) {
    savePictureFile(picture, path);
}

} // namespace desktop
