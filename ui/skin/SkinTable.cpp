/*
 * Reads the skins' string table and bitmaps and answers typed lookups from them. The strings are
 * parsed once into a map, and integer, flag, colour, pictureNamedAt and skinName all go through
 * text(), so a missing entry gives nothing. Pictures are decoded on first request and cached by
 * id. decodeAhead starts one background decode of a skin's whole id range. takeDecodedAhead folds
 * that result into the cache before each picture lookup and before another decode starts.
 */
#include "skin/SkinTable.h"

#include "skin/SkinRecord.h"
#include "skin/SkinTableText.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <limits>

namespace omx {

const SkinTable& SkinTable::resources()
{
    // A function-local static, so it is built on the first call only; a resource that will not
    // open gives empty text and so an empty table.
    static const SkinTable table = [] {
        QFile file(QStringLiteral(":/skin/skins.txt"));
        const QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        return fromText(text, QStringLiteral(":/skin"));
    }();
    return table;
}

SkinTable SkinTable::fromText(const QString& text, const QString& pictureFolder)
{
    SkinTable table;
    table.m_pictureFolder = pictureFolder;
    // A malformed line is skipped: every other entry stays usable.
    table.m_strings = SkinTableText::parse(text).entries;
    return table;
}

std::optional<QString> SkinTable::text(int id) const
{
    const auto entry = m_strings.find(id);
    if (entry == m_strings.end())
        return std::nullopt;
    return entry->second;
}

std::optional<int> SkinTable::integer(int id) const
{
    const auto value = text(id);
    bool isNumber = false;
    // Surrounding spaces are trimmed; a missing or non-numeric entry gives nothing.
    const int number = value ? value->trimmed().toInt(&isNumber) : 0;
    return isNumber ? std::optional<int>(number) : std::nullopt;
}

std::optional<bool> SkinTable::flag(int id) const
{
    const auto value = text(id);
    if (!value)
        return std::nullopt;
    if (value->compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (value->compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

std::optional<std::uint32_t> SkinTable::colour(int id) const
{
    const auto value = text(id);
    bool isNumber = false;
    const qlonglong number = value ? value->trimmed().toLongLong(&isNumber) : 0;
    // Only values that fit 32 bits unsigned pass, and negatives are refused; "255" passes and
    // reorders to 0xFF0000.
    if (!isNumber || number < 0 || number > 0xFFFFFFFFLL)
        return std::nullopt;
    return rgbFromTableColour(static_cast<std::uint32_t>(number));
}

QImage SkinTable::decode(const QString& file)
{
    // Named as what they are: left to guess, the reader first loads and
    // asks every image format plug-in installed (and their libraries).
    QImageReader reader(file, "bmp");
    reader.setAutoDetectImageFormat(false);
    // Converted once to the window's own pixel format: the skin's 8-bit and
    // 1-bit pictures would otherwise be converted on every paint (the
    // background alone costs 1.5 ms a paint as 8-bit, 0.03 ms as 32-bit).
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

void SkinTable::decodeAhead(int k) const
{
    const int count = skinCount();
    // A k outside 1..count falls back to skin 1.
    if (k < 1 || k > count)
        k = 1;
    const auto base = integer(k);
    // insert fails on a second call for the same k, so each skin is decoded ahead at most once; a
    // skin with no readable base is never marked.
    if (!base || !m_skinsDecodedAhead.insert(k).second)
        return;
    // Skin 1 at 100 and skin 2 at 400: skin 1's pictures are 100 to 399.
    int end = std::numeric_limits<int>::max();
    // end becomes the lowest base above this skin's, so the last skin runs up to int's maximum; a
    // base that does not read as a number counts as 0 and never bounds it.
    for (int other = 1; other <= count; ++other) {
        const int otherBase = integer(other).value_or(0);
        if (otherBase > *base)
            end = std::min(end, otherBase);
    }
    // Any earlier pending decode is folded into the cache first, so only one task is held at a
    // time.
    takeDecodedAhead();
    // The lambda captures copies of the folder and range, so the thread reads nothing of this
    // table.
    m_decodedAhead.emplace([folder = m_pictureFolder, first = *base, end] {
        std::map<int, QImage> pictures;
        for (const QString& name : QDir(folder).entryList({ QStringLiteral("*.bmp") }, QDir::Files)) {
            bool isNumber = false;
            // chopped(4) drops ".bmp", so "107.bmp" gives id 107; names that are not numbers are
            // skipped.
            const int id = name.chopped(4).toInt(&isNumber);
            if (isNumber && id >= first && id < end)
                pictures.emplace(id, decode(folder + u'/' + name));
        }
        return pictures;
    });
}

void SkinTable::takeDecodedAhead() const
{
    if (!m_decodedAhead)
        return;
    for (auto& [id, image] : m_decodedAhead->get())
        m_pictures.try_emplace(id, std::move(image));
    m_decodedAhead.reset();
}

std::optional<QImage> SkinTable::picture(int id) const
{
    takeDecodedAhead();
    auto cached = m_pictures.find(id);
    if (cached == m_pictures.end())
        cached = m_pictures.emplace(id, decode(m_pictureFolder + u'/' + QString::number(id) + QStringLiteral(".bmp")))
                     .first;
    if (cached->second.isNull())
        return std::nullopt;
    return cached->second;
}

std::optional<QImage> SkinTable::pictureNamedAt(int stringId) const
{
    const auto id = integer(stringId);
    // The string entry holds the picture's id as text.
    return id ? picture(*id) : std::nullopt;
}

std::optional<QString> SkinTable::skinName(int k) const
{
    const auto base = integer(k);
    return base ? text(*base + SkinRecord::SkinName) : std::nullopt;
}

}  // namespace omx
