#include "SkinTable.h"

#include "skin/SkinRecord.h"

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
    SkinTable table;
    int lineNumber = 0;
    for (QByteArray line : text.split('\n')) {
        ++lineNumber;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype tab = line.indexOf('\t');
        bool isNumber = false;
        const int id = tab < 0 ? 0 : line.left(tab).toInt(&isNumber);
        if (!isNumber || table.has(id)) {
            error = QStringLiteral("line %1: expected a new id, a tab and a text").arg(lineNumber);
            return std::nullopt;
        }
        table.m_entries.emplace(id, QString::fromUtf8(line.mid(tab + 1)));
    }
    return table;
}

QString SkinTable::text(int id) const
{
    const auto entry = m_entries.find(id);
    return entry == m_entries.end() ? QString() : entry->second;
}

int SkinTable::integer(int id) const
{
    return text(id).toInt();
}

QColor SkinTable::colour(int id) const
{
    const quint32 value = text(id).toUInt();
    return { static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
        static_cast<int>((value >> 16) & 0xFF) };
}

QRect SkinTable::rect(int id) const
{
    return { integer(id + SkinRecord::Rect::Left), integer(id + SkinRecord::Rect::Top),
        integer(id + SkinRecord::Rect::Width), integer(id + SkinRecord::Rect::Height) };
}

}  // namespace omx::skinart
