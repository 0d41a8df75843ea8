/*
 * Builds the request paths for the lyrics page, its edit page and the fall-back API from a song's
 * artist and title, and turns the answers into lyrics text. encodeValue percent-encodes each
 * value, with the caller choosing what stands for a space. cutLyrics takes the text of an HTML
 * page's lyrics division and undoes its entities. plainLyrics takes the plainLyrics string of a
 * JSON object. Both give nullopt when there are no lyrics, and otherwise text with CR LF line
 * breaks.
 */
#include "frames/LyricsPage.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace omx::LyricsPage {

namespace {

const QString kOpeningTag = QStringLiteral("<div id=\"lyrics\">");
const QString kClosingTag = QStringLiteral("</div>");

QByteArray query(
    const char* path, const char* artistKey, const char* titleKey, const Song& song, const QByteArray& space)
{
    return QByteArray(path) + artistKey + encodeValue(song.artist, space) + titleKey + encodeValue(song.title, space);
}

QString withWindowsBreaks(QString text)
{
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

}  // namespace

Song splitItemText(const QString& text)
{
    // Split at the first " - " only: "A - B - C" gives artist "A" and title "B - C", and text
    // without the separator becomes the title with an empty artist.
    const qsizetype separator = text.indexOf(QStringLiteral(" - "));
    if (separator < 0)
        return { QString(), text };
    return { text.left(separator), text.mid(separator + 3) };
}

QByteArray encodeValue(const QString& value, const QByteArray& space)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    QByteArray encoded;
    // Works on the UTF-8 bytes: with "%20" for spaces, "Ça va" gives "%C3%87a%20va".
    for (const char c : value.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        const bool kept = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')
            || byte == '-' || byte == '_' || byte == '.' || byte == '~';
        if (kept)
            encoded += c;
        else if (byte == ' ')
            encoded += space;
        else
            encoded.append('%').append(kHex[byte >> 4]).append(kHex[byte & 0x0F]);
    }
    return encoded;
}

QByteArray pagePath(const Song& song)
{
    return query("/winamp03/plugin/", "?artist=", "&title=", song, "%20");
}

QByteArray editPath(const Song& song)
{
    // Unlike the other two paths, the edit path writes spaces as '+' and adds new=1.
    return query("/winamp03/edit/", "?artist=", "&title=", song, "+") + "&new=1";
}

QByteArray fallbackPath(const Song& song)
{
    return query("/api/get", "?artist_name=", "&track_name=", song, "%20");
}

std::optional<QString> cutLyrics(const QByteArray& page)
{
    const QString text = QString::fromUtf8(page);
    const qsizetype opening = text.indexOf(kOpeningTag, 0, Qt::CaseInsensitive);
    if (opening < 0)
        return std::nullopt;
    // The tag is followed by the line feed that starts the division, and the
    // closing tag is preceded by the one that ends its last line: neither
    // belongs to the lyrics.
    QString lyrics = text.mid(opening + kOpeningTag.size() + 1);
    const qsizetype closing = lyrics.indexOf(kClosingTag, 0, Qt::CaseInsensitive);
    if (closing >= 0)
        lyrics.truncate(std::max<qsizetype>(closing - 1, 0));
    // In this order: "&amp;quot;" is a quote once both have run.
    lyrics.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    lyrics.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    lyrics.replace(QStringLiteral("\u00E2\u20AC\u2122"), QStringLiteral("'"));
    lyrics.replace(QStringLiteral("\u00E2\u20AC\u02DC"), QStringLiteral("'"));
    lyrics.replace(QStringLiteral("<br />"), QString());
    lyrics.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    return withWindowsBreaks(lyrics);
}

std::optional<QString> plainLyrics(const QByteArray& json)
{
    const QJsonValue field = QJsonDocument::fromJson(json).object().value(QStringLiteral("plainLyrics"));
    // A missing field, a value that is not a string or is blank, and JSON that does not parse to
    // an object all give nullopt, since object() of such a document is empty.
    if (!field.isString() || field.toString().trimmed().isEmpty())
        return std::nullopt;
    return withWindowsBreaks(field.toString());
}

}  // namespace omx::LyricsPage
