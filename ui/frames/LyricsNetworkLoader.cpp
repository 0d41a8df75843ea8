#include "frames/LyricsNetwork.h"

#include "Library.h"

#include <QLoggingCategory>

#include <string>

namespace omx {

namespace {

Q_LOGGING_CATEGORY(lcLyrics, "ombrix.lyrics")

const int kAddressInCell = 0;

LyricsNetwork* load()
{
    const auto cell = libraryContaining(&kAddressInCell);
    if (!cell)
        return nullptr;
    const std::filesystem::path file = cell->parent_path() / kLyricsNetworkFileName;
    std::string error;
    auto library = Library::load(file, &error);
    if (!library) {
        qCWarning(lcLyrics, "lyrics cannot be fetched: %s", error.c_str());
        return nullptr;
    }
    const auto entry = library->function<decltype(OmxLyricsNetwork)>(kLyricsNetworkEntryPoint);
    if (entry == nullptr) {
        qCWarning(lcLyrics, "%s has no entry point %s", file.c_str(), kLyricsNetworkEntryPoint);
        return nullptr;
    }
    // Its sources and Qt's network state may live until the process ends.
    library->keepLoaded();
    return entry();
}

}  // namespace

LyricsNetwork* lyricsNetwork()
{
    // Tried once: a library that is missing or broken stays so.
    static LyricsNetwork* const network = load();
    return network;
}

}  // namespace omx
