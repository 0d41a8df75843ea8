#include "AppIcon.h"

#include <QDir>
#include <QRegularExpression>

namespace omx {

QIcon appIcon()
{
    constexpr int kLargest = 64;
    static const QRegularExpression sizedName(QStringLiteral("^ombrix-(\\d+)\\.png$"));
    QIcon icon;
    const QDir icons(QStringLiteral(":/icon"));
    for (const QString& name : icons.entryList(QDir::Files)) {
        const QRegularExpressionMatch match = sizedName.match(name);
        const int size = match.hasMatch() ? match.captured(1).toInt() : 0;
        // The size given, the file is read only when that size is drawn.
        if (size > 0 && size <= kLargest)
            icon.addFile(icons.filePath(name), QSize(size, size));
    }
    return icon;
}

}  // namespace omx
