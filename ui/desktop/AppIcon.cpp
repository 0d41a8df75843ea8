#include "desktop/AppIcon.h"

#include <QDir>
#include <QImageReader>
#include <QPixmap>

namespace omx {

std::vector<QImage> appIconPictures(int largest)
{
    const QString prefix = QStringLiteral("ombrix-");
    const QString suffix = QStringLiteral(".png");
    std::vector<QImage> pictures;
    const QDir icons(QStringLiteral(":/icon"));
    for (const QString& name : icons.entryList(QDir::Files)) {
        // "ombrix-32.png" is the 32 pixel one.
        if (!name.startsWith(prefix) || !name.endsWith(suffix))
            continue;
        const int size = name.sliced(prefix.size(), name.size() - prefix.size() - suffix.size()).toInt();
        if (size <= 0 || size > largest)
            continue;
        // Read now as what it is: every size goes to the X server with the
        // window anyway, and a file left to QIcon is read by a reader that
        // first asks every image format plug-in installed whether it knows
        // the file, loading each one and its libraries (about 4 ms).
        QImageReader reader(icons.filePath(name), "png");
        reader.setAutoDetectImageFormat(false);
        QImage image = reader.read();
        if (!image.isNull())
            pictures.push_back(std::move(image));
    }
    return pictures;
}

QIcon appIcon(const std::vector<QImage>& pictures)
{
    QIcon icon;
    for (const QImage& picture : pictures)
        icon.addPixmap(QPixmap::fromImage(picture));
    return icon;
}

}  // namespace omx
