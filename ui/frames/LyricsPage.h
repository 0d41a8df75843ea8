#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace omx {

// What the lyrics frame asks the services for and what it keeps of their
// answers; no network, no widgets.
namespace LyricsPage {

// An item text split at its first " - ": "Two Words - Some Title" gives
// artist "Two Words" and title "Some Title". Without the separator the whole
// text is the title and the artist is empty.
struct Song {
    QString artist;
    QString title;
};
Song splitItemText(const QString& text);

// A value for a query: its UTF-8 bytes with letters, digits and "-_.~" kept,
// a space as `space` ("%20" or "+") and every other byte as "%XX", so that
// "AC/DC & Co?" can add no query key and change no path:
// "AC%2FDC%20%26%20Co%3F".
QByteArray encodeValue(const QString& value, const QByteArray& space);

// The lyrics page's path and query on the service, spaces as "%20".
QByteArray pagePath(const Song& song);
// The page where the service takes new lyrics, spaces as "+".
QByteArray editPath(const Song& song);
// The fall-back service's path and query for the same song.
QByteArray fallbackPath(const Song& song);

// The text of the page's lyrics division: what follows `<div id="lyrics">`
// less its first character, up to the first "</div>" less the character
// before it, with the page's entities and breaks written as text and each
// line feed as CR LF. Nothing when the page has no such division.
std::optional<QString> cutLyrics(const QByteArray& page);

// The field "plainLyrics" of the fall-back service's JSON answer, line feeds
// as CR LF; nothing when the answer has no such non-empty text.
std::optional<QString> plainLyrics(const QByteArray& json);

}  // namespace LyricsPage

}  // namespace omx
