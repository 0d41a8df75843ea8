/*
 * Walks a folder tree with a stack of Folder records, each remembering where it stopped in its
 * subfolder and file lists, so next() can return after any single step and resume there. A folder
 * is reported on entry, and its subfolders are pushed and drained before its own files are listed.
 * A folder is popped once both lists are used up. Canonical paths on the stack keep a link from
 * re-entering a folder that is still being walked.
 */
#include "playback/FolderWalk.h"

#include <QString>

#include <algorithm>
#include <filesystem>

namespace omx {

namespace {

namespace fs = std::filesystem;

std::string canonicalOf(const std::string& path)
{
    std::error_code error;
    const fs::path canonical = fs::canonical(path, error);
    // If resolving fails, the path as given is compared instead.
    return error ? path : canonical.string();
}

}  // namespace

FolderWalk::FolderWalk(const std::string& folderPath, bool recursive)
    : m_recursive(recursive)
{
    m_stack.push_back(Folder { folderPath, canonicalOf(folderPath), {}, {}, 0, 0, false, false });
}

std::vector<std::string> FolderWalk::list(const std::string& folderPath, Entries which, bool withHidden)
{
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator entries(folderPath, error);
    // A folder that cannot be opened gives an empty list rather than an error.
    if (error)
        return names;
    for (const fs::directory_entry& entry : entries) {
        std::string name = entry.path().filename().string();
        if (!withHidden && name.starts_with('.'))
            continue;
        // The type the listing reports costs no further call; only a symbolic
        // link is followed to what it names (a link to a folder is a folder).
        const bool wanted = which == Entries::Folders ? entry.is_directory(error) : entry.is_regular_file(error);
        // An entry whose type cannot be read is skipped.
        if (!error && wanted)
            names.push_back(std::move(name));
    }
    // The file system's own order on Linux is its hash order; names are what
    // a user scans for.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int order = QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive);
        // Names equal but for case fall back to byte order, so "A.mp3" comes before "a.mp3" every
        // time.
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

bool FolderWalk::isOnStack(const std::string& canonical) const
{
    return std::any_of(
        m_stack.begin(), m_stack.end(), [&](const Folder& folder) { return folder.canonical == canonical; });
}

FolderWalk::Step FolderWalk::next()
{
    while (!m_stack.empty()) {
        Folder& top = m_stack.back();
        if (!top.entered) {
            top.entered = true;
            // Subfolders are listed only for a recursive walk; otherwise the list stays empty and
            // the files come next.
            if (m_recursive)
                top.subfolders = list(top.path, Entries::Folders, true);
            return Step { Step::EnterFolder, {}, top.path };
        }
        if (top.nextSubfolder < top.subfolders.size()) {
            // top.path ends in "/", so "/m/" and "x" give "/m/x/".
            std::string path = top.path + top.subfolders[top.nextSubfolder++] + '/';
            std::string canonical = canonicalOf(path);
            // push_back can move the stack's records, which leaves top unusable; continue makes
            // the loop fetch the new top afresh.
            if (!isOnStack(canonical))
                m_stack.push_back(Folder { std::move(path), std::move(canonical), {}, {}, 0, 0, false, false });
            continue;
        }
        if (!top.filesListed) {
            top.filesListed = true;
            // Files are listed only once every subfolder is drained, which puts a folder's own
            // files after those of its subfolders.
            top.files = list(top.path, Entries::Files, true);
        }
        if (top.nextFile < top.files.size()) {
            const std::string& name = top.files[top.nextFile++];
            return Step { Step::File, name, top.path + name };
        }
        // Both lists are used up, so the folder is done and its parent resumes where it stopped.
        m_stack.pop_back();
    }
    // An empty stack gives a default Step, whose kind is Done.
    return Step {};
}

}  // namespace omx
