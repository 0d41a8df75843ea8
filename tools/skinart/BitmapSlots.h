#pragma once

#include <QSize>

#include <optional>
#include <vector>

namespace omx::skinart {

// What a bitmap of a skin shows.
enum class Art {
    Background,
    MenuTile,
    DriveImage,
    FolderImage,
    FileImage,
    TipLeft,
    TipMiddle,
    TipRight,
    CloseButton,
    MinimiseButton,
    MenuButton,
    TitleMask,
    PinSwitch,
    PreviousButton,
    PlayButton,
    PauseButton,
    StopButton,
    NextButton,
    TransportMask,
    AddButton,
    RemoveButton,
    MiscButton,
    ListButtonMask,
    LyricsSwitch,
    LyricsMask,
    InfoSwitch,
    InfoMask,
    SeekTrack,
    Stick,
    StickMask,
    VolumeTrack,
    ScrollTrack,
    EffectsSwitch,
    EffectsMask,
    ResetButton,
    ResetMask,
    PlaylistsButton,
    PlaylistsMask,
};

// One bitmap of a skin: its id is the skin's base id plus `offset`; size and
// depth are what the player's controls are built for. A control's strip
// names its mask, and holds 3 or 6 bands of the mask's size.
struct BitmapSlot {
    int offset;
    Art art;
    QSize size;
    int bitsPerPixel;
    bool runLength;
    std::optional<Art> mask = std::nullopt;
};

const std::vector<BitmapSlot>& bitmapSlots();
const BitmapSlot& slotOf(Art art);

}  // namespace omx::skinart
