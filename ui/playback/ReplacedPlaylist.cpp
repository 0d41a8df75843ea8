/*
 * Moves the stored playlist file aside when a start's path replaces it, and returns a loader that
 * reads it back for undo; the rename must come before the saver writes the new list over the
 * stored path.
 */
#include "playback/ReplacedPlaylist.h"

#include "common/UiLog.h"
#include "playback/StoredPlaylist.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace omx::ReplacedPlaylist {

namespace {

std::filesystem::path asideFile(const std::filesystem::path& stored)
{
    return stored.parent_path() / "Dovide.Lumidor.replaced.omx";
}

ListEdit::Unloaded readAside(const std::filesystem::path& aside)
{
    ListItems list;
    std::error_code error;
    if (!std::filesystem::exists(aside, error))
        return {};
    if (!list.Deserialize(aside))
        qCWarning(uiLog) << "The replaced playlist could not be read back from" << aside.c_str();
    const std::int32_t current = list.ListCurrent();
    // One run from index 0 over ListCount items covers the whole list, and takeRuns fills its
    // items.
    std::vector<ListItems::Run> all(1);
    all.front() = { 0, list.ListCount(), {} };
    list.takeRuns(all);
    return { std::move(all.front().items), current };
}

}  // namespace

ListEdit::Loader setAside()
{
    const std::filesystem::path stored = StoredPlaylist::file();
    if (stored.empty())
        return [] { return ListEdit::Unloaded {}; };
    const std::filesystem::path aside = asideFile(stored);
    std::error_code error;
    bool kept = false;
    if (std::filesystem::exists(stored, error)) {
        std::filesystem::rename(stored, aside, error);
        kept = !error;
        if (!kept)
            qCWarning(uiLog) << "The replaced playlist could not be kept in" << aside.c_str()
                             << error.message().c_str();
    }
    // An older list set aside is not the one this start replaced.
    if (!kept)
        std::filesystem::remove(aside, error);
    // The loader captures only the aside path, so the file is read when an undo needs it, not now.
    return [aside] { return readAside(aside); };
}

}  // namespace omx::ReplacedPlaylist
