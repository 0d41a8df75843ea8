/*
 * Holds the file as a list of lines without their line breaks and edits single lines in place.
 * setDefault and addAssociation each ask entries for the key's current values, and entries also
 * finds or creates the line that holds them. They then give the changed list to setEntries, which
 * rewrites only that line. groupEnd marks where a group's entries stop, so a key added to an
 * existing group lands after its last entry. text joins the lines back and ends each one with a
 * line break.
 */
#include "desktop/MimeAppsList.h"

namespace omx {

namespace {

// Any line whose first non-blank character is '[' starts a new group, whatever follows it.
bool isGroupHeader(const QByteArray& line)
{
    return line.trimmed().startsWith('[');
}

// The key is the trimmed text before the first '='. A line without '=' yields an empty key.
QByteArray keyOf(const QByteArray& line)
{
    const qsizetype equals = line.indexOf('=');
    return equals < 0 ? QByteArray() : line.left(equals).trimmed();
}

}  // namespace

MimeAppsList::MimeAppsList(const QByteArray& text)
{
    if (text.isEmpty())
        return;
    m_lines = text.split('\n');
    // "a\nb\n" splits into "a", "b" and an empty last piece, which text()
    // gives back as the final line break.
    if (m_lines.last().isEmpty())
        m_lines.removeLast();
}

QByteArray MimeAppsList::text() const
{
    QByteArray text;
    for (const QByteArray& line : m_lines)
        text += line + '\n';
    return text;
}

void MimeAppsList::setDefault(const QByteArray& mimeType, const QByteArray& desktopId)
{
    qsizetype line = 0;
    const QList<QByteArray> old = entries("Default Applications", mimeType, line);
    QList<QByteArray> values = old;
    // Removing the id and then prepending it leaves a single copy at the front: "a;ours;b;" gives
    // ours, a, b. When the id was already first, the list equals the old one and the line keeps
    // its spacing.
    values.removeAll(desktopId);
    values.prepend(desktopId);
    if (values != old)
        setEntries(line, mimeType, values);
}

void MimeAppsList::addAssociation(const QByteArray& mimeType, const QByteArray& desktopId)
{
    qsizetype line = 0;
    QList<QByteArray> values = entries("Added Associations", mimeType, line);
    if (!values.contains(desktopId)) {
        values.append(desktopId);
        setEntries(line, mimeType, values);
    }
}

qsizetype MimeAppsList::groupEnd(qsizetype header) const
{
    qsizetype end = header + 1;
    while (end < m_lines.size() && !isGroupHeader(m_lines[end]))
        ++end;
    // New keys go after the group's last entry, before the blank lines that
    // part it from the next group.
    while (end > header + 1 && m_lines[end - 1].trimmed().isEmpty())
        --end;
    return end;
}

QList<QByteArray> MimeAppsList::entries(const QByteArray& group, const QByteArray& key, qsizetype& line)
{
    const QByteArray header = '[' + group + ']';
    qsizetype start = 0;
    while (start < m_lines.size() && m_lines[start].trimmed() != header)
        ++start;
    if (start == m_lines.size())
        start = -1;
    if (start < 0) {
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines.append(QByteArray());
        m_lines.append(header);
        m_lines.append(key + '=');
        line = m_lines.size() - 1;
        return {};
    }
    const qsizetype end = groupEnd(start);
    for (line = start + 1; line < end; ++line) {
        if (keyOf(m_lines[line]) != key)
            continue;
        QList<QByteArray> values;
        for (const QByteArray& value : m_lines[line].mid(m_lines[line].indexOf('=') + 1).split(';')) {
            if (!value.trimmed().isEmpty())
                values.append(value.trimmed());
        }
        return values;
    }
    m_lines.insert(end, key + '=');
    line = end;
    return {};
}

void MimeAppsList::setEntries(qsizetype line, const QByteArray& key, const QList<QByteArray>& values)
{
    QByteArray text = key + '=';
    for (const QByteArray& value : values)
        text += value + ';';
    m_lines[line] = text;
}

}  // namespace omx
