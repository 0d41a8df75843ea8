#include "LyricsNetwork.h"

#include "Library.h"

#include <QLoggingCategory>

#include <optional>

namespace omx {

namespace {

Q_LOGGING_CATEGORY(lcLyrics, "ombrix.lyrics")

const int kAddressInCell = 0;

}  // namespace

LyricsNetwork* lyricsNetwork()
{
    // Tried once: a library that is missing or broken stays so.
    static std::optional<Library> library;
    static LyricsNetwork* network = []() -> LyricsNetwork* {
        const auto cell = libraryContaining(&kAddressInCell);
        if (!cell)
            return nullptr;
        std::string error;
        library = Library::load(cell->parent_path() / kLyricsNetworkFileName, &error);
        if (!library) {
            qCWarning(lcLyrics, "lyrics cannot be fetched: %s", error.c_str());
            return nullptr;
        }
        const auto entry = reinterpret_cast<LyricsNetwork* (*)()>(library->symbol(kLyricsNetworkEntryPoint));
        return entry != nullptr ? entry() : nullptr;
    }();
    return network;
}

}  // namespace omx
