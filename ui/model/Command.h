#pragma once

#include <array>
#include <cstdint>

namespace omx {

// Every action a user can take, whichever way it comes: the menu, a button
// or toggle of the skin, a key of the playlist, a system-wide hot key, the
// tray's menu or the media service.
enum class Command {
    // The system-wide keys come first, in the order they are registered.
    Quit,
    Next,
    Previous,
    Stop,
    Play,
    Pause,
    StepBack,
    StepForward,
    VolumeUp,
    VolumeDown,
    // The menu's items.
    AddFilesAndFolders,
    AddStreams,
    RemoveSelected,
    CropSelected,
    RemoveDead,
    ClearAll,
    SelectAll,
    SelectNone,
    InvertSelection,
    // The playlist's last change taken back, and put back again.
    Undo,
    Redo,
    ListManager,
    TopMost,
    HideInSystray,
    AssociateFiles,
    ShowLyrics,
    ShowEffects,
    ShowInfo,
    ShowSearch,
    ManualAdvance,
    PlayAtStartup,
    RepeatItem,
    RepeatList,
    Random,
    // Each file's level by its loudness tags: not at all, by the track's gain, by the album's.
    ReplayGainOff,
    ReplayGainTrack,
    ReplayGainAlbum,
    About,
    // Skin n of the table; the argument is n.
    Skin,
    // The interface drawn n times as large (1, 2 or 3) from the next start;
    // the argument is n.
    Zoom,
    // The rest have no item of their own.
    Minimize,
    // The whole menu (argument 0) or one of its sub-menus (a MenuPart).
    ShowMenu,
    // Plays the playlist's selected item.
    PlaySelected,
    // A step key held down: holds the track and moves it by the argument in
    // seconds; the argument 0 (the key let go) resumes it.
    HoldAndSeek,
    ResetEffects,
    // The main window shown, raised and given the focus.
    ShowWindow,
    // The track moved to the argument in seconds.
    SeekTo,
    // The volume set to the argument, 0..100.
    SetVolume,
};

// The sub-menus ShowMenu can open on their own; each opens at its header's key.
enum class MenuPart { Whole, Add, Remove, Misc, Lists, Playlist };

struct CommandEntry {
    Command command;
    // The menu item's key, caption and shortcut; null for commands that have
    // no item.
    const char* menuKey;
    const char* caption;
    const char* shortcut;
    // The system-wide key (Ctrl+Alt with the key code), by the name it is
    // registered under; null for none.
    const char* hotKeyName;
    std::int32_t hotKeyCode;
};

inline constexpr std::array<CommandEntry, 48> kCommandTable { {
    { Command::Quit, "kExt", "Exit", "Alt+F4", "Exit", 123 },  // F12
    { Command::Next, nullptr, nullptr, nullptr, "Next", 34 },  // Page Down
    { Command::Previous, nullptr, nullptr, nullptr, "Prev", 33 },  // Page Up
    { Command::Stop, nullptr, nullptr, nullptr, "Stop", 35 },  // End
    { Command::Play, nullptr, nullptr, nullptr, "Play", 45 },  // Insert
    { Command::Pause, nullptr, nullptr, nullptr, "Pause", 36 },  // Home
    { Command::StepBack, nullptr, nullptr, nullptr, "StepBack", 37 },  // Left
    { Command::StepForward, nullptr, nullptr, nullptr, "StepForw", 39 },  // Right
    { Command::VolumeUp, nullptr, nullptr, nullptr, "VolUp", 38 },  // Up
    { Command::VolumeDown, nullptr, nullptr, nullptr, "VolDown", 40 },  // Down
    { Command::AddFilesAndFolders, "kAL", "Add files, dirs", "Insert", nullptr, 0 },
    { Command::AddStreams, "kAEx", "Add streams", "Ctrl+Insert", nullptr, 0 },
    { Command::RemoveSelected, "kRS", "Remove selected", "Del", nullptr, 0 },
    { Command::CropSelected, "kRCS", "Crop selected", "Ctrl+Del", nullptr, 0 },
    { Command::RemoveDead, "kRD", "Remove dead entries", "Alt+Del", nullptr, 0 },
    { Command::ClearAll, "kRAll", "Clear all entries", "Shift+C", nullptr, 0 },
    { Command::SelectAll, "kSeA", "Select all", "Ctrl+A", nullptr, 0 },
    { Command::SelectNone, "kSeN", "Select none", nullptr, nullptr, 0 },
    { Command::InvertSelection, "kSeI", "Invert selection", nullptr, nullptr, 0 },
    { Command::Undo, "kUnd", "Undo", "Ctrl+Z", nullptr, 0 },
    { Command::Redo, "kRed", "Redo", "Ctrl+Shift+Z", nullptr, 0 },
    { Command::ListManager, "kLMgr", "List manager", "Ctrl+M", nullptr, 0 },
    { Command::TopMost, "kTMst", "Always on top", "Shift+A", nullptr, 0 },
    { Command::HideInSystray, "kHIS", "Minimize in systray", nullptr, nullptr, 0 },
    { Command::AssociateFiles, "kAsF", "Associate files", nullptr, nullptr, 0 },
    { Command::ShowLyrics, "kPkLy", "Show lyrics", "Ctrl+L", nullptr, 0 },
    { Command::ShowEffects, "kPkEFX", "Audio effects", "Ctrl+E", nullptr, 0 },
    { Command::ShowInfo, "kPkNFO", "Item information", "Ctrl+I", nullptr, 0 },
    { Command::ShowSearch, "kPkSh", "Search items", "Ctrl+F", nullptr, 0 },
    { Command::ManualAdvance, "kPMA", "Manual advance", nullptr, nullptr, 0 },
    { Command::PlayAtStartup, "kPPAS", "Play at startup", nullptr, nullptr, 0 },
    { Command::RepeatItem, "kPRpI", "Repeat single item", nullptr, nullptr, 0 },
    { Command::RepeatList, "kPRpP", "Repeat whole playlist", nullptr, nullptr, 0 },
    { Command::Random, "kPRdm", "Random playback", "Ctrl+R", nullptr, 0 },
    { Command::ReplayGainOff, "kPRG0", "Off", nullptr, nullptr, 0 },
    { Command::ReplayGainTrack, "kPRG1", "Track", nullptr, nullptr, 0 },
    { Command::ReplayGainAlbum, "kPRG2", "Album", nullptr, nullptr, 0 },
    { Command::About, "kAbt", "About", "F1", nullptr, 0 },
    { Command::Skin, "kSk", nullptr, nullptr, nullptr, 0 },
    { Command::Zoom, "kZm", "Zoom", nullptr, nullptr, 0 },
    { Command::Minimize, nullptr, nullptr, nullptr, nullptr, 0 },
    { Command::ShowMenu, nullptr, nullptr, nullptr, nullptr, 0 },
    { Command::PlaySelected, nullptr, nullptr, nullptr, nullptr, 0 },
    { Command::HoldAndSeek, nullptr, nullptr, nullptr, nullptr, 0 },
    { Command::ResetEffects, nullptr, nullptr, nullptr, nullptr, 0 },
    { Command::ShowWindow, nullptr, nullptr, nullptr, nullptr, 0 },
    { Command::SeekTo, nullptr, nullptr, nullptr, nullptr, 0 },
    { Command::SetVolume, nullptr, nullptr, nullptr, nullptr, 0 },
} };

constexpr const CommandEntry& commandEntry(Command command)
{
    return kCommandTable[static_cast<std::size_t>(command)];
}

}  // namespace omx

namespace omx {

// The table is indexed by the enumeration.
constexpr bool commandTableInOrder()
{
    for (std::size_t i = 0; i < kCommandTable.size(); ++i) {
        if (static_cast<std::size_t>(kCommandTable[i].command) != i)
            return false;
    }
    return true;
}
static_assert(commandTableInOrder());

}  // namespace omx
