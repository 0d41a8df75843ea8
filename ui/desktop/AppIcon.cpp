#include "AppIcon.h"

#include <QDir>

namespace omx {

QIcon appIcon()
{
    QIcon icon;
    const QDir icons(QStringLiteral(":/icon"));
    for (const QString& name : icons.entryList(QDir::Files))
        icon.addFile(icons.filePath(name));
    return icon;
}

}  // namespace omx
