#pragma once
// Picture files: read in the formats other programs write, written as the data files keep them.

#include <QImage>
#include <QString>

namespace desktop {

class Pictures {
public:
    virtual ~Pictures() = default;

    /// Loads a picture (BMP, PNG, JPEG, GIF). Throws for a missing file or an unknown format.
    virtual QImage loadPicture(const QString& path) = 0;
    /// Saves a picture as BMP. Throws when the file cannot be written.
    virtual void savePicture(const QImage& picture, const QString& path) = 0;
};

} // namespace desktop
