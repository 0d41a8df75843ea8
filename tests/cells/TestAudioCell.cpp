// An audio cell for tests of the user interface, "Test.Audio.so". It logs
// every impulse it sees as "<uMsg> <wParam>" (to OMX_TEST_CELL_LOG) and
// answers like a small audio engine: files ending in ".mp3" are playable,
// the supported types are "*.MP3;*.OGG;*.WAV", every file plays and lasts
// 200 seconds, and a title is "Title of <file name>". A name with "broken"
// does not start (it is damaged) and one with "stream" has no length. While
// a file plays it tells its time ("0:12", remaining "-3:08", of "3:20"),
// 44100 Hz, 128 kb/s and 2 channels, or 1 for a name with "mono" and 6 with
// "surround". A file whose text starts with "artist=" has those lines as its
// tag fields.
#include "CellLog.h"
#include "CellObject.h"
#include "Impulses.h"
#include "Plugin.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace omx;

class TestAudioCell final : public CellObject {
protected:
    int32_t handleImpulse(int32_t uMsg, Variant& wParam, Variant& lParam1, Variant& lParam2) override
    {
        logCellEvent(std::to_string(uMsg) + " " + wParam.toTextOr("?"));
        const std::string path = wParam.toTextOr("");
        switch (uMsg) {
        case IMPULSE_IS_PLAYABLE:
            if (!path.ends_with(".mp3"))
                return RESULT_NOT_PROCESSED;
            lParam1 = true;
            return RESULT_SELFISH_PROCESSED;
        case IMPULSE_GET_FILE_TYPES:
            lParam1 = "*.MP3;*.OGG;*.WAV";
            return RESULT_PROCESSED;
        case IMPULSE_GET_TITLE:
            lParam1 = "Title of " + std::filesystem::path(path).filename().string();
            return RESULT_SELFISH_PROCESSED;
        case IMPULSE_GET_TAG_FIELDS: {
            std::ifstream file(path);
            const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            if (!text.starts_with("artist="))
                return RESULT_NOT_PROCESSED;
            lParam1 = text;
            return RESULT_SELFISH_PROCESSED;
        }
        case IMPULSE_PLAY_FILE:
            // As the real cell does, the file playing goes first.
            m_playing = lParam1.toTextOr("");
            m_broken = m_playing.find("broken") != std::string::npos;
            if (m_broken)
                m_playing.clear();
            else
                lParam2 = true;
            return RESULT_SELFISH_PROCESSED;
        case IMPULSE_AUDIO_FAMILY:
            if (wParam.toInt32Or(0) != SUB_AUDIO_PLAY_ERROR)
                return RESULT_NOT_PROCESSED;
            lParam1 = m_broken ? PLAY_ERROR_DAMAGED : PLAY_ERROR_NONE;
            return RESULT_SELFISH_PROCESSED;
        case IMPULSE_STOP:
            m_playing.clear();
            return RESULT_PROCESSED;
        case IMPULSE_GET_LENGTH:
            lParam1 = m_playing.find("stream") != std::string::npos ? 0 : 200;
            return RESULT_SELFISH_PROCESSED;
        default:
            return m_playing.empty() ? RESULT_NOT_PROCESSED : answerPlaying(uMsg, wParam, lParam1);
        }
    }

private:
    int32_t answerPlaying(int32_t uMsg, const Variant& wParam, Variant& lParam1) const
    {
        switch (uMsg) {
        case IMPULSE_GET_TIME_TEXT:
            lParam1 = wParam.toBoolOr(false) ? "-3:08" : "0:12";
            return RESULT_PROCESSED;
        case IMPULSE_GET_LENGTH_TEXT:
            lParam1 = "3:20";
            return RESULT_PROCESSED;
        case IMPULSE_GET_FREQUENCY:
            lParam1 = 44100;
            return RESULT_PROCESSED;
        case IMPULSE_GET_CHANNELS:
            lParam1 = m_playing.find("mono") != std::string::npos ? 1
                : m_playing.find("surround") != std::string::npos ? 6
                                                                  : 2;
            return RESULT_PROCESSED;
        case IMPULSE_GET_BITRATE:
            lParam1 = 128;
            return RESULT_PROCESSED;
        default:
            return RESULT_NOT_PROCESSED;
        }
    }

    std::string m_playing;
    bool m_broken = false;
};

}  // namespace

OMX_PLUGIN_CLASS("Test.Audio", TestAudioCell)
