#pragma once

// The impulse protocol shared by the host and every cell: result codes,
// impulse codes and sub-codes. An impulse is uMsg (by value), wParam (by
// value), lParam1 and lParam2 (by reference, for answers) and a result.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace omx {

// Results of ProcessImpulse. Only 1 and 2 change a broadcast: 2 ends it.
inline constexpr int32_t RESULT_NOT_PROCESSED = 0;
inline constexpr int32_t RESULT_PROCESSED = 1;
inline constexpr int32_t RESULT_SELFISH_PROCESSED = 2;
inline constexpr int32_t RESULT_ERROR = 3;

// Host and protocol.
inline constexpr int32_t IMPULSE_START = 3;
inline constexpr int32_t IMPULSE_ERROR_REPORT = 4;
inline constexpr int32_t IMPULSE_QUERY_FAMILY = 5;
inline constexpr int32_t IMPULSE_QUERY_CELL = 6;
inline constexpr int32_t IMPULSE_SHUTDOWN = 7;
inline constexpr int32_t IMPULSE_GET_HOST_PATH = 8;

// Tag cell.
inline constexpr int32_t IMPULSE_TAGS_FAMILY = 12;
inline constexpr int32_t IMPULSE_GET_TITLE = 13;
inline constexpr int32_t IMPULSE_GET_INFO_TEXT = 14;
// wParam: text, a file path. lParam1: ref text, receives the best tag's
// fields, one "key=value" line each (LF-separated), for the keys "artist",
// "title", "album", "genre", "track" (a number) and "length" (the audio's
// length in whole seconds), each only when known; line breaks inside a value
// become blanks. Result 2; untouched and 0 for a file that cannot be read.
inline constexpr int32_t IMPULSE_GET_TAG_FIELDS = 48;

// User-interface cell; its family code also carries the SUB_UI_ codes.
inline constexpr int32_t IMPULSE_UI_FAMILY = 15;

// Audio cell.
inline constexpr int32_t IMPULSE_IS_PLAYABLE = 10;
inline constexpr int32_t IMPULSE_GET_FILE_TYPES = 11;
inline constexpr int32_t IMPULSE_AUDIO_FAMILY = 25;
inline constexpr int32_t IMPULSE_PLAY_FILE = 26;
inline constexpr int32_t IMPULSE_PAUSE = 27;
inline constexpr int32_t IMPULSE_STOP = 28;
inline constexpr int32_t IMPULSE_SET_VOLUME = 29;
inline constexpr int32_t IMPULSE_SEEK = 30;
inline constexpr int32_t IMPULSE_GET_POSITION = 31;
inline constexpr int32_t IMPULSE_GET_LENGTH = 32;
inline constexpr int32_t IMPULSE_IS_ACTIVE = 33;
inline constexpr int32_t IMPULSE_GET_TIME_TEXT = 34;
inline constexpr int32_t IMPULSE_GET_LENGTH_TEXT = 35;
inline constexpr int32_t IMPULSE_GET_FREQUENCY = 36;
inline constexpr int32_t IMPULSE_GET_BITS = 37;
inline constexpr int32_t IMPULSE_GET_CHANNELS = 38;
inline constexpr int32_t IMPULSE_GET_BITRATE = 39;
inline constexpr int32_t IMPULSE_GET_SPECTRUM = 40;
inline constexpr int32_t IMPULSE_SET_TEMPO = 41;
inline constexpr int32_t IMPULSE_SET_PITCH = 42;
inline constexpr int32_t IMPULSE_SET_ECHO = 43;
inline constexpr int32_t IMPULSE_SET_REVERB = 44;
inline constexpr int32_t IMPULSE_SET_BASS = 45;
inline constexpr int32_t IMPULSE_SET_MID = 46;
inline constexpr int32_t IMPULSE_SET_TREBLE = 47;
// UI to audio: wParam, text, names the item that follows the one playing
// (empty text: none). Sent when a track starts and whenever what follows
// changes; the audio cell then plays it on without a gap. Result 1.
inline constexpr int32_t IMPULSE_SET_NEXT_ITEM = 49;
// Audio to UI: wParam, text, the item named by IMPULSE_SET_NEXT_ITEM has
// started to sound; position, length and the format queries now answer for
// it. Result 1.
inline constexpr int32_t IMPULSE_NEXT_ITEM_STARTED = 50;
// UI to audio: wParam, a number, sets each file's level by its ReplayGain
// tags: 0 not at all (the default), 1 by the track's gain, 2 by the album's.
// Heard within the device's buffer. Result 1; 3 for another number.
inline constexpr int32_t IMPULSE_SET_REPLAY_GAIN = 51;

// Sub-codes, passed in wParam with a family code.
inline constexpr int32_t SUB_QUERY_CELL = 5;
inline constexpr int32_t SUB_UI_CREATE_WINDOW = 16;
inline constexpr int32_t SUB_UI_OPEN_OR_QUIT = 17;
inline constexpr int32_t SUB_UI_MINIMIZE = 18;
inline constexpr int32_t SUB_UI_SET_SCROLL_TEXT = 19;
// With IMPULSE_AUDIO_FAMILY: lParam1, a 32-bit preset 0, receives why the
// last IMPULSE_PLAY_FILE did not start (a PLAY_ERROR_ code); result 2.
inline constexpr int32_t SUB_AUDIO_PLAY_ERROR = 26;

// Why a file or stream did not play.
inline constexpr int32_t PLAY_ERROR_NONE = 0;  // it plays, or nothing was tried
inline constexpr int32_t PLAY_ERROR_NOT_FOUND = 1;  // no such file; a server's 404
inline constexpr int32_t PLAY_ERROR_NO_ACCESS = 2;  // the file may not be read; a server's 401 or 403
inline constexpr int32_t PLAY_ERROR_FORMAT = 3;  // no decoder knows what it holds
inline constexpr int32_t PLAY_ERROR_DAMAGED = 4;  // a known format that cannot be read (an MP3 cut short)
inline constexpr int32_t PLAY_ERROR_NETWORK = 5;  // the server cannot be reached or the connection failed

// Family codes answered to IMPULSE_QUERY_FAMILY.
inline constexpr int32_t FAMILY_TAGS = IMPULSE_TAGS_FAMILY;
inline constexpr int32_t FAMILY_UI = IMPULSE_UI_FAMILY;
inline constexpr int32_t FAMILY_AUDIO = IMPULSE_AUDIO_FAMILY;

struct ImpulseName {
    std::string_view name;
    int32_t code;
};

// Every impulse code by name, for tools that read impulses as text.
inline constexpr std::array kImpulseNames {
    ImpulseName { "IMPULSE_START", IMPULSE_START },
    ImpulseName { "IMPULSE_ERROR_REPORT", IMPULSE_ERROR_REPORT },
    ImpulseName { "IMPULSE_QUERY_FAMILY", IMPULSE_QUERY_FAMILY },
    ImpulseName { "IMPULSE_QUERY_CELL", IMPULSE_QUERY_CELL },
    ImpulseName { "IMPULSE_SHUTDOWN", IMPULSE_SHUTDOWN },
    ImpulseName { "IMPULSE_GET_HOST_PATH", IMPULSE_GET_HOST_PATH },
    ImpulseName { "IMPULSE_IS_PLAYABLE", IMPULSE_IS_PLAYABLE },
    ImpulseName { "IMPULSE_GET_FILE_TYPES", IMPULSE_GET_FILE_TYPES },
    ImpulseName { "IMPULSE_TAGS_FAMILY", IMPULSE_TAGS_FAMILY },
    ImpulseName { "IMPULSE_GET_TITLE", IMPULSE_GET_TITLE },
    ImpulseName { "IMPULSE_GET_INFO_TEXT", IMPULSE_GET_INFO_TEXT },
    ImpulseName { "IMPULSE_GET_TAG_FIELDS", IMPULSE_GET_TAG_FIELDS },
    ImpulseName { "IMPULSE_UI_FAMILY", IMPULSE_UI_FAMILY },
    ImpulseName { "IMPULSE_AUDIO_FAMILY", IMPULSE_AUDIO_FAMILY },
    ImpulseName { "IMPULSE_PLAY_FILE", IMPULSE_PLAY_FILE },
    ImpulseName { "IMPULSE_PAUSE", IMPULSE_PAUSE },
    ImpulseName { "IMPULSE_STOP", IMPULSE_STOP },
    ImpulseName { "IMPULSE_SET_VOLUME", IMPULSE_SET_VOLUME },
    ImpulseName { "IMPULSE_SEEK", IMPULSE_SEEK },
    ImpulseName { "IMPULSE_GET_POSITION", IMPULSE_GET_POSITION },
    ImpulseName { "IMPULSE_GET_LENGTH", IMPULSE_GET_LENGTH },
    ImpulseName { "IMPULSE_IS_ACTIVE", IMPULSE_IS_ACTIVE },
    ImpulseName { "IMPULSE_GET_TIME_TEXT", IMPULSE_GET_TIME_TEXT },
    ImpulseName { "IMPULSE_GET_LENGTH_TEXT", IMPULSE_GET_LENGTH_TEXT },
    ImpulseName { "IMPULSE_GET_FREQUENCY", IMPULSE_GET_FREQUENCY },
    ImpulseName { "IMPULSE_GET_BITS", IMPULSE_GET_BITS },
    ImpulseName { "IMPULSE_GET_CHANNELS", IMPULSE_GET_CHANNELS },
    ImpulseName { "IMPULSE_GET_BITRATE", IMPULSE_GET_BITRATE },
    ImpulseName { "IMPULSE_GET_SPECTRUM", IMPULSE_GET_SPECTRUM },
    ImpulseName { "IMPULSE_SET_TEMPO", IMPULSE_SET_TEMPO },
    ImpulseName { "IMPULSE_SET_PITCH", IMPULSE_SET_PITCH },
    ImpulseName { "IMPULSE_SET_ECHO", IMPULSE_SET_ECHO },
    ImpulseName { "IMPULSE_SET_REVERB", IMPULSE_SET_REVERB },
    ImpulseName { "IMPULSE_SET_BASS", IMPULSE_SET_BASS },
    ImpulseName { "IMPULSE_SET_MID", IMPULSE_SET_MID },
    ImpulseName { "IMPULSE_SET_TREBLE", IMPULSE_SET_TREBLE },
    ImpulseName { "IMPULSE_SET_NEXT_ITEM", IMPULSE_SET_NEXT_ITEM },
    ImpulseName { "IMPULSE_NEXT_ITEM_STARTED", IMPULSE_NEXT_ITEM_STARTED },
    ImpulseName { "IMPULSE_SET_REPLAY_GAIN", IMPULSE_SET_REPLAY_GAIN },
};

constexpr std::optional<int32_t> impulseCodeByName(std::string_view name)
{
    for (const ImpulseName& entry : kImpulseNames) {
        if (entry.name == name)
            return entry.code;
    }
    return std::nullopt;
}

}  // namespace omx
