/*
 * Loads the skins' string table from a file or from raw bytes, and answers lookups by numeric id.
 * The stored text is converted to a number, colour, flag or rectangle on every call. load reads
 * the whole file and hands the bytes to parse. parse decodes them as UTF-8 and rejects the whole
 * table at its first malformed line. All the typed accessors go through text.
 */
#include "SkinTable.h"

#include "skin/SkinRecord.h"
#include "skin/SkinTableText.h"

#include <QFile>

namespace omx::skinart {

std::optional<SkinTable> SkinTable::load(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    return parse(file.readAll(), error);
}

std::optional<SkinTable> SkinTable::parse(const QByteArray& text, QString& error)
{
    // Strict where the cell is lenient: bitmaps drawn from a half-read table
    // would be wrong without a word.
    SkinTableText parsed = SkinTableText::parse(QString::fromUtf8(text));
    // A firstMalformedLine of zero means every line was well formed. Any other value is the line
    // number quoted in the message.
    if (parsed.firstMalformedLine != 0) {
        error = QStringLiteral("line %1: expected a new id, a tab and a text").arg(parsed.firstMalformedLine);
        return std::nullopt;
    }
    SkinTable table;
    table.m_entries = std::move(parsed.entries);
    return table;
}

QString SkinTable::text(int id) const
{
    const auto entry = m_entries.find(id);
    // An absent id reads as an empty string, which integer turns into 0, colour into black and
    // flag into false.
    return entry == m_entries.end() ? QString() : entry->second;
}

int SkinTable::integer(int id) const
{
    return text(id).toInt();
}

QColor SkinTable::colour(int id) const
{
    // The low byte is red, the reverse of the usual 0xRRGGBB order. Bits above 23 are dropped, and
    // text that is not a number gives black.
    const quint32 value = text(id).toUInt();
    return { static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
        static_cast<int>((value >> 16) & 0xFF) };
}

QRect SkinTable::rect(int id) const
{
    // Each of the four values is its own entry at a SkinRecord::Rect offset from id, so a missing
    // one reads as 0 in its place.
    return { integer(id + SkinRecord::Rect::Left), integer(id + SkinRecord::Rect::Top),
        integer(id + SkinRecord::Rect::Width), integer(id + SkinRecord::Rect::Height) };
}

}  // namespace omx::skinart
