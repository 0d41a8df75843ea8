#pragma once

#include <string>
#include <vector>

namespace omx {

// The order in which a folder tree enters the playlist, one step at a time so
// that a caller can stop between any two files: depth first, and inside each
// folder the files of its subfolders before its own. For the tree
//   /m/a.mp3  /m/x/b.mp3  /m/x/y/c.mp3  /m/z/d.mp3
// a recursive walk of "/m/" gives y/c, x/b, z/d, then a. Hidden files and
// folders are walked too; devices, pipes and sockets are not (opening a pipe
// to read its tag would wait for a writer for ever), nor a symbolic link that
// leads back into a folder being walked.
class FolderWalk {
public:
    struct Step {
        enum Kind { EnterFolder, File, Done };
        Kind kind = Done;
        std::string name;  // the file's name, for a file
        std::string path;  // the folder, ending in "/", or the file's full path
    };

    // folderPath ends in "/"; without `recursive` only its own files are given.
    FolderWalk(const std::string& folderPath, bool recursive);

    Step next();

    // The names of a folder's subfolders or of its files, in name order
    // ignoring letter case, with or without the hidden ones ("." names).
    enum class Entries { Folders, Files };
    static std::vector<std::string> list(const std::string& folderPath, Entries which, bool withHidden);

private:
    struct Folder {
        std::string path;
        std::string canonical;
        std::vector<std::string> subfolders;
        std::vector<std::string> files;
        std::size_t nextSubfolder = 0;
        std::size_t nextFile = 0;
        bool entered = false;
        bool filesListed = false;
    };

    bool isOnStack(const std::string& canonical) const;

    bool m_recursive;
    std::vector<Folder> m_stack;
};

}  // namespace omx
