// OmxSkinArt: draws every bitmap of every skin in the skins table and writes
// them as Windows bitmaps named by id, with the table, the player's icon in
// each size ("ombrix-<size>.png") and a Qt resource list, or composes a
// review sheet of one skin, or prints the contrast of every text of every
// skin against its background.
//
//   OmxSkinArt [--table skins.txt] <outdir>
//   OmxSkinArt [--table skins.txt] --preview <skin> <file.png> [--scale <n>]
//   OmxSkinArt [--table skins.txt] --contrast
#include "AppIconArt.h"
#include "ContrastTable.h"
#include "SkinArt.h"
#include "SkinPreview.h"
#include "SkinTable.h"
#include "SkinTheme.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

namespace {

using namespace omx::skinart;

int fail(const QString& message)
{
    std::fprintf(stderr, "OmxSkinArt: %s\n", qPrintable(message));
    return 1;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// The table and every bitmap under the prefix the plug-in reads them from,
// ":/skin/skins.txt", ":/skin/<id>.bmp", and the icons as ":/icon/<name>".
QByteArray resourceList(const QStringList& files, const QStringList& icons)
{
    QByteArray qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/skin\">\n";
    for (const QString& file : files)
        qrc += "  <file>" + file.toUtf8() + "</file>\n";
    qrc += "</qresource>\n<qresource prefix=\"/icon\">\n";
    for (const QString& icon : icons)
        qrc += "  <file alias=\"" + icon.toUtf8() + "\">icons/" + icon.toUtf8() + "</file>\n";
    qrc += "</qresource>\n</RCC>\n";
    return qrc;
}

QStringList writeIcons(const QString& outDir)
{
    QStringList icons;
    if (!QDir().mkpath(outDir + "/icons"))
        return icons;
    for (const int size : kAppIconSizes) {
        const QString name = QStringLiteral("ombrix-%1.png").arg(size);
        if (appIconArt(size).save(outDir + "/icons/" + name, "PNG"))
            icons << name;
    }
    return icons;
}

int writeSkins(const SkinTable& table, const QString& tablePath, const QString& outDir)
{
    if (!QDir().mkpath(outDir))
        return fail(QStringLiteral("cannot create %1").arg(outDir));
    QStringList files { QStringLiteral("skins.txt") };
    QFile source(tablePath);
    if (!source.open(QIODevice::ReadOnly) || !writeFile(outDir + "/skins.txt", source.readAll()))
        return fail(QStringLiteral("cannot copy the table to %1").arg(outDir));
    for (int skin = 1; skin <= table.skinCount(); ++skin) {
        const std::optional<SkinTheme> theme = SkinTheme::forSkin(table, skin);
        if (!theme)
            return fail(QStringLiteral("skin %1 has no artwork in this tool").arg(skin));
        const SkinArt art(table, skin, *theme);
        for (const BitmapSlot& slot : bitmapSlots()) {
            const QString name = QStringLiteral("%1.bmp").arg(art.base() + slot.offset);
            if (!writeFile(outDir + "/" + name, art.bitmapFile(slot)))
                return fail(QStringLiteral("cannot write %1/%2").arg(outDir, name));
            files << name;
        }
    }
    const QStringList icons = writeIcons(outDir);
    if (icons.size() != static_cast<qsizetype>(kAppIconSizes.size()))
        return fail(QStringLiteral("cannot write the icons to %1/icons").arg(outDir));
    if (!writeFile(outDir + "/skins.qrc", resourceList(files, icons)))
        return fail(QStringLiteral("cannot write %1/skins.qrc").arg(outDir));
    return 0;
}

int writePreview(const SkinTable& table, int skin, const QString& path, int scale)
{
    const std::optional<SkinTheme> theme = SkinTheme::forSkin(table, skin);
    if (skin < 1 || skin > table.skinCount() || !theme)
        return fail(QStringLiteral("no skin %1").arg(skin));
    const SkinArt art(table, skin, *theme);
    QImage sheet = SkinPreview(art).render();
    if (scale > 1)
        sheet = sheet.scaled(sheet.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!sheet.save(path, "PNG"))
        return fail(QStringLiteral("cannot write %1").arg(path));
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QString tablePath = QStringLiteral(OMX_SKIN_TABLE);
    if (args.size() >= 2 && args[0] == QStringLiteral("--table")) {
        tablePath = args[1];
        args = args.mid(2);
    }
    const bool preview = !args.isEmpty() && args[0] == QStringLiteral("--preview");
    const bool scaled = args.size() == 5 && args[3] == QStringLiteral("--scale");
    const bool contrast = args == QStringList { QStringLiteral("--contrast") };
    if (!(args.size() == 1 && !preview) && !(preview && (args.size() == 3 || scaled)))
        return fail(QStringLiteral("usage: OmxSkinArt [--table skins.txt] <outdir>\n"
                                   "       OmxSkinArt [--table skins.txt] --preview <skin> <file.png> [--scale <n>]\n"
                                   "       OmxSkinArt [--table skins.txt] --contrast"));
    QString error;
    const std::optional<SkinTable> table = SkinTable::load(tablePath, error);
    if (!table)
        return fail(error);
    if (contrast) {
        std::fputs(qPrintable(contrastTable(*table)), stdout);
        return 0;
    }
    if (!preview)
        return writeSkins(*table, tablePath, args[0]);

    // Text in the sheet needs fonts, so a GUI application; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return writePreview(*table, args[1].toInt(), args[2], scaled ? args[4].toInt() : 1);
}
