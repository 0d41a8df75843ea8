#pragma once

#include <QString>

#include <string>

namespace omx {

// A file's tag fields as the tag cell answers them; empty (and 0) where the
// file carries none, or for a stream.
struct TrackTags {
    QString artist;
    QString title;
    QString album;
    QString genre;
    int track = 0;
    int lengthSeconds = 0;

    bool hasArtistAndTitle() const { return !artist.isEmpty() && !title.isEmpty(); }
};

// The tag cell's answer: "key=value" lines; unknown keys and lines without
// "=" are skipped, a number that is no number counts as 0.
TrackTags ParseTrackTags(const QString& text);

// Asks the tag cell for the fields of the file at `path`.
TrackTags ReadTrackTags(const std::string& path);

}  // namespace omx
