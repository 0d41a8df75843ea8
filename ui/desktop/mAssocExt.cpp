#include "desktop/mAssocExt.h"

#include "UserFolders.h"
#include "desktop/MimeAppsList.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace omx::mAssocExt {

namespace {

constexpr const char* kTypeName = "Ombrix media file";
// The icon the installation puts in the hicolor theme.
constexpr const char* kIconName = "ombrix";
// Long enough for the desktop database tool on a large applications folder,
// short enough that a hung tool does not freeze the window for long.
constexpr int kRefreshTimeoutMs = 5000;

// Writes the file only when its bytes change, in one step: a reader sees the
// old file or the new one, never a part.
void writeIfChanged(const QString& path, const QByteArray& bytes)
{
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == bytes)
        return;
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        file.commit();
}

void AssociateFolders(MimeAppsList& list)
{
    list.addAssociation("inode/directory", kDesktopId);
}

QByteArray desktopEntry(const QString& hostPath, const QStringList& mimeTypes)
{
    const QString host = execArgument(hostPath);
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nIcon=%2\n").arg(kTypeName, kIconName);
    text += QStringLiteral("Exec=%1 %f\n").arg(host);
    if (!mimeTypes.isEmpty())
        text += QStringLiteral("MimeType=%1;\n").arg(mimeTypes.join(u';'));
    text += QStringLiteral("Actions=Play;Enqueue;\n");
    text += QStringLiteral("\n[Desktop Action Play]\nName=Play with Ombrix\nExec=%1 %f\n").arg(host);
    text += QStringLiteral("\n[Desktop Action Enqueue]\nName=Enqueue in Ombrix\nExec=%1 /ADD %f\n").arg(host);
    return text.toUtf8();
}

// Tells the desktop that the associations changed: its MIME cache of the
// applications folder is rebuilt, when the tool for it is installed.
void NotifyShellAssociations(const QString& applications)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    if (tool.isEmpty())
        return;
    QProcess refresh;
    refresh.start(tool, { applications });
    if (!refresh.waitForFinished(kRefreshTimeoutMs))
        refresh.kill();
    refresh.waitForFinished(kRefreshTimeoutMs);
}

}  // namespace

QStringList audioMimeTypes(const QString& typesList)
{
    const QMimeDatabase database;
    QStringList types;
    for (const QString& extension : QString(typesList).remove(QStringLiteral("*.")).split(u';')) {
        if (extension.isEmpty() || extension.contains(u'.'))
            continue;
        for (const QMimeType& type : database.mimeTypesForFileName(QStringLiteral("x.") + extension.toLower())) {
            if (type.name().startsWith(u"audio/") && !types.contains(type.name()))
                types.append(type.name());
        }
    }
    return types;
}

QString execArgument(const QString& path)
{
    QString quoted;
    for (const QChar c : path) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted = u'"' + quoted + u'"';
    // The key's value is a string of its own: back-slashes doubled, and a
    // percent sign doubled so that it is no field code.
    return quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("%%"));
}

void AssociateFileTypes(const QString& typesList, const QString& hostPath)
{
    const auto data = userDataFolder();
    const auto config = userConfigFolder();
    if (!data || !config)
        return;
    const QString applications = QString::fromStdString((*data / "applications").string());
    const QString listPath = QString::fromStdString((*config / "mimeapps.list").string());
    QFile listFile(listPath);
    // A list that exists but cannot be read is not replaced by one that would
    // lose its entries.
    const bool listReadable = !listFile.exists() || listFile.open(QIODevice::ReadOnly);
    MimeAppsList list(listFile.isOpen() ? listFile.readAll() : QByteArray());
    listFile.close();

    const QStringList mimeTypes = audioMimeTypes(typesList);
    for (const QString& mimeType : mimeTypes)
        list.setDefault(mimeType.toUtf8(), kDesktopId);
    AssociateFolders(list);

    QDir().mkpath(applications);
    writeIfChanged(applications + u'/' + QLatin1String(kDesktopId), desktopEntry(hostPath, mimeTypes));
    if (listReadable) {
        QDir().mkpath(QString::fromStdString(config->string()));
        writeIfChanged(listPath, list.text());
    }
    NotifyShellAssociations(applications);
}

}  // namespace omx::mAssocExt
