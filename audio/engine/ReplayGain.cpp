/*
 * Turns loudness tag strings into checked decibel and peak values, and those into one sample
 * factor. Each value is trimmed and parsed with an optional leading plus and an optional unit,
 * then dropped when out of range. R128 gains, whole 1/256 dB steps shifted by 5 dB, are read only
 * where the ReplayGain gain is missing. gainFactorOf picks album or track values by mode, turns dB
 * into amplitude and caps it by the peak.
 */
#include "ReplayGain.h"

#include <charconv>
#include <cmath>
#include <string>

namespace omx::audio {

namespace {

// Gains beyond this are no loudness correction but a broken tag.
constexpr double kMaxGainDecibels = 60.0;
constexpr double kMaxPeak = 1000.0;
// R128 gains aim at -23 LUFS, ReplayGain's at about -18.
constexpr double kR128ToReplayGain = 5.0;

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    // Trailing NUL bytes count as blanks at the end, so "0.98\0" parses as 0.98.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\0'))
        text.remove_suffix(1);
    return text;
}

// A number, then nothing but an optional unit ("-6.50 dB", "+3", "0.988").
std::optional<double> numberIn(std::string_view text, std::string_view unit)
{
    text = trimmed(text);
    // std::from_chars accepts a minus but no plus, so "+3" has its plus skipped here and reads as
    // 3.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || !std::isfinite(value))
        return std::nullopt;
    // What follows the number, lowercased, must be empty or the unit: "-6.50 DB" passes with "db",
    // "0.988 x" fails.
    std::string rest(trimmed(std::string_view(end, static_cast<size_t>(text.data() + text.size() - end))));
    for (char& c : rest)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!rest.empty() && rest != unit)
        return std::nullopt;
    return value;
}

std::optional<double> gainIn(std::optional<std::string_view> text)
{
    const std::optional<double> gain = text ? numberIn(*text, "db") : std::nullopt;
    if (!gain || std::abs(*gain) > kMaxGainDecibels)
        return std::nullopt;
    return gain;
}

std::optional<double> peakIn(std::optional<std::string_view> text)
{
    const std::optional<double> peak = text ? numberIn(*text, "") : std::nullopt;
    if (!peak || *peak <= 0 || *peak > kMaxPeak)
        return std::nullopt;
    return peak;
}

// A whole number of 1/256 dB, as a signed 16-bit value.
std::optional<double> r128GainIn(std::optional<std::string_view> text)
{
    if (!text)
        return std::nullopt;
    const std::string_view digits = trimmed(*text);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Unlike numberIn, any text after the digits fails, as does a value outside the int16 range.
    if (error != std::errc() || end != digits.data() + digits.size() || value < -32768 || value > 32767)
        return std::nullopt;
    // For example -1280 gives -5 dB, plus 5 is 0 dB.
    const double gain = value / 256.0 + kR128ToReplayGain;
    if (std::abs(gain) > kMaxGainDecibels)
        return std::nullopt;
    return gain;
}

}  // namespace

ReplayGain replayGainOf(const std::function<std::optional<std::string_view>(std::string_view name)>& tag)
{
    ReplayGain gain;
    gain.trackGain = gainIn(tag("REPLAYGAIN_TRACK_GAIN"));
    gain.trackPeak = peakIn(tag("REPLAYGAIN_TRACK_PEAK"));
    gain.albumGain = gainIn(tag("REPLAYGAIN_ALBUM_GAIN"));
    gain.albumPeak = peakIn(tag("REPLAYGAIN_ALBUM_PEAK"));
    if (!gain.trackGain)
        gain.trackGain = r128GainIn(tag("R128_TRACK_GAIN"));
    if (!gain.albumGain)
        gain.albumGain = r128GainIn(tag("R128_ALBUM_GAIN"));
    return gain;
}

float gainFactorOf(const ReplayGain& gain, ReplayGainMode mode)
{
    if (mode == ReplayGainMode::Off)
        return 1.0F;
    // In Track mode with only an album gain, album comes out true and the album's gain and peak
    // are used.
    const bool album = mode == ReplayGainMode::Album ? gain.albumGain.has_value() : !gain.trackGain.has_value();
    const std::optional<double> decibels = album ? gain.albumGain : gain.trackGain;
    if (!decibels)
        return 1.0F;
    // -6 dB gives about 0.501; +6 dB gives about 1.995, which a peak of 0.98 holds down to about
    // 1.020.
    double factor = std::pow(10.0, *decibels / 20.0);
    if (const std::optional<double> peak = album ? gain.albumPeak : gain.trackPeak)
        factor = std::min(factor, 1.0 / *peak);
    return static_cast<float>(factor);
}

}  // namespace omx::audio
