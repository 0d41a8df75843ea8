// An audio cell for tests of the user interface, "Test.Audio.so". It logs
// every impulse it sees as "<uMsg> <wParam>" (to OMX_TEST_CELL_LOG) and
// answers like a small audio engine: files ending in ".mp3" are playable,
// the supported types are "*.MP3;*.OGG;*.WAV", every file plays and lasts
// 200 seconds, and a title is "Title of <file name>".
#include "CellLog.h"
#include "CellObject.h"
#include "Impulses.h"
#include "Plugin.h"

#include <filesystem>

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
        case IMPULSE_PLAY_FILE:
            lParam2 = true;
            return RESULT_SELFISH_PROCESSED;
        case IMPULSE_GET_LENGTH:
            lParam1 = 200;
            return RESULT_SELFISH_PROCESSED;
        default:
            return RESULT_NOT_PROCESSED;
        }
    }
};

}  // namespace

OMX_PLUGIN_CLASS("Test.Audio", TestAudioCell)
