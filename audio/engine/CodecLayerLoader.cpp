#include "CodecLayerLoader.h"

#include "AudioLog.h"
#include "Library.h"

#include <string>

namespace omx::audio {

namespace {

CodecLayer* load(const std::filesystem::path& file)
{
    std::string error;
    auto library = Library::load(file, &error);
    if (!library) {
        qCWarning(audioLog, "The codecs cannot be loaded from %s: %s", file.c_str(), error.c_str());
        return nullptr;
    }
    const auto entry = library->function<decltype(OmxCodecLayer)>(kCodecLayerEntryPoint);
    if (entry == nullptr) {
        qCWarning(audioLog, "%s has no entry point %s", file.c_str(), kCodecLayerEntryPoint);
        return nullptr;
    }
    // Sources, sinks and tempo processors of the layer may live until the
    // process ends.
    library->keepLoaded();
    return entry();
}

}  // namespace

CodecLayerLoader::CodecLayerLoader(std::filesystem::path file)
    : m_layer(std::async(std::launch::async, [file = std::move(file)] { return load(file); }).share())
{
}

CodecLayer* CodecLayerLoader::get() const
{
    return m_layer.get();
}

}  // namespace omx::audio
