#include "AudioEngine.h"

namespace {

// The engine is linked into the audio tests, so the codec layer does not lie
// beside it; the cell the Brain loads finds its own.
[[maybe_unused]] const bool kCodecFolderSet = [] {
    omx::audio::AudioEngine::setCodecFolder(OMX_BIN_DIR "/Sonell");
    return true;
}();

}  // namespace
