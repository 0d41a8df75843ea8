#pragma once

#include <QByteArray>
#include <QList>

namespace omx {

// A freedesktop "mimeapps.list" file, edited in place: every line that is not
// changed stays byte for byte, including other applications' entries, other
// groups, comments and lines that make no sense, so a hand-edited or damaged
// file loses nothing.
class MimeAppsList {
public:
    explicit MimeAppsList(const QByteArray& text);

    // Puts the desktop entry first in the "Default Applications" list of the
    // MIME type, keeping the other entries after it: "audio/mpeg=other.desktop;"
    // becomes "audio/mpeg=ours.desktop;other.desktop;".
    void setDefault(const QByteArray& mimeType, const QByteArray& desktopId);
    // Appends the desktop entry to the "Added Associations" list of the MIME
    // type unless it is listed there already.
    void addAssociation(const QByteArray& mimeType, const QByteArray& desktopId);

    QByteArray text() const;

private:
    // The entries of the key in the group, creating the line (and the group)
    // when missing; the line index is returned through line. An entry that
    // already lists what it should is not rewritten, so its spacing stays.
    QList<QByteArray> entries(const QByteArray& group, const QByteArray& key, qsizetype& line);
    void setEntries(qsizetype line, const QByteArray& key, const QList<QByteArray>& values);
    qsizetype groupEnd(qsizetype header) const;

    QList<QByteArray> m_lines;
};

}  // namespace omx
