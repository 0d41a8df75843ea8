#include "AppIcon.h"

#include <QDir>

namespace omx {

QIcon appIcon()
{
    constexpr int kLargest = 64;
    const QString prefix = QStringLiteral("ombrix-");
    const QString suffix = QStringLiteral(".png");
    QIcon icon;
    const QDir icons(QStringLiteral(":/icon"));
    for (const QString& name : icons.entryList(QDir::Files)) {
        // "ombrix-32.png" is the 32 pixel one.
        if (!name.startsWith(prefix) || !name.endsWith(suffix))
            continue;
        const int size = name.sliced(prefix.size(), name.size() - prefix.size() - suffix.size()).toInt();
        // The size given, the file is read only when that size is drawn.
        if (size > 0 && size <= kLargest)
            icon.addFile(icons.filePath(name), QSize(size, size));
    }
    return icon;
}

}  // namespace omx
