#pragma once
// QtPictures: the real desktop's picture files, read and written with Qt's image formats.

#include "desktop/pictures.h"

namespace desktop {

class QtPictures : public Pictures {
public:
    QImage loadPicture(const QString& path) override;
    void savePicture(const QImage& picture, const QString& path) override;
};

} // namespace desktop
