#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace omx::audio {

// Which of a file's loudness tags sets its level: none (as the file is),
// the track's own, or the album's, so that an album keeps its quiet and
// loud songs.
enum class ReplayGainMode { Off, Track, Album };

// What a file's tags say of its loudness: gains in dB to bring it to the
// reference level, and the highest sample (1.0 is full scale).
struct ReplayGain {
    std::optional<double> trackGain;
    std::optional<double> trackPeak;
    std::optional<double> albumGain;
    std::optional<double> albumPeak;
};

// Reads the tags by name (REPLAYGAIN_TRACK_GAIN "-6.50 dB", REPLAYGAIN_TRACK_PEAK
// "0.98", the album's alike; Opus files' R128_TRACK_GAIN and R128_ALBUM_GAIN
// in 1/256 dB to -23 LUFS, 5 dB below the others' reference). A value that
// does not read as a number in a sane range counts as missing.
ReplayGain replayGainOf(const std::function<std::optional<std::string_view>(std::string_view name)>& tag);

// The factor the samples are multiplied by: 1 when off or without a gain;
// the album's gain falls back on the track's and the other way round. The
// peak holds it down so that the loudest sample stays within full scale.
float gainFactorOf(const ReplayGain& gain, ReplayGainMode mode);

}  // namespace omx::audio
