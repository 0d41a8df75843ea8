/*
 * Turns the table text into entries by id, one line at a time, and notes the first line that is
 * malformed. Lines with no tab or no numeric id are not stored, and a repeated id replaces the
 * earlier text.
 */
#include "skin/SkinTableText.h"

#include <QStringList>

namespace omx {

SkinTableText SkinTableText::parse(const QString& text)
{
    SkinTableText table;
    int lineNumber = 0;
    for (QString line : text.split(u'\n')) {
        ++lineNumber;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype tab = line.indexOf(u'\t');
        bool isNumber = false;
        // With no tab, isNumber stays false, so the line is counted as malformed and nothing is
        // stored.
        const int id = tab < 0 ? 0 : line.left(tab).toInt(&isNumber);
        // The duplicate check runs before the insert; after it, the later text replaces the
        // earlier one.
        const bool known = isNumber && table.entries.count(id) != 0;
        if ((!isNumber || known) && table.firstMalformedLine == 0)
            table.firstMalformedLine = lineNumber;
        if (isNumber)
            table.entries.insert_or_assign(id, line.mid(tab + 1));
    }
    return table;
}

}  // namespace omx
