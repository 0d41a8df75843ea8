/*
 * Reads a file's tags by sending the tag-field impulse to the Brain and parsing the "key=value"
 * lines it answers into a TrackTags.
 */
#include "common/TrackTags.h"

#include "Impulses.h"
#include "common/mVisualizer.h"

#include <QStringList>

namespace omx {

TrackTags ParseTrackTags(const QString& text)
{
    TrackTags tags;
    // Empty lines are skipped; the value is everything after the first "=", so "title=a=b" gives
    // the title "a=b".
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QStringView key = QStringView(line).left(equals);
        const QString value = line.mid(equals + 1);
        // Keys match only in lower case; a key that repeats keeps its last value.
        if (key == u"artist")
            tags.artist = value;
        else if (key == u"title")
            tags.title = value;
        else if (key == u"album")
            tags.album = value;
        else if (key == u"genre")
            tags.genre = value;
        else if (key == u"track")
            tags.track = value.toInt();
        else if (key == u"length")
            tags.lengthSeconds = value.toInt();
    }
    return tags;
}

TrackTags ReadTrackTags(const std::string& path)
{
    // An empty path answers empty tags without asking the Brain.
    if (path.empty())
        return {};
    Variant fields = "";
    Variant none = 0;
    // Before the start impulse nothing is sent, so the fields stay empty and every tag is empty or
    // 0.
    mVisualizer::sendBrainImpulse(IMPULSE_GET_TAG_FIELDS, path, fields, none);
    return ParseTrackTags(QString::fromStdString(fields.toTextOr("")));
}

}  // namespace omx
