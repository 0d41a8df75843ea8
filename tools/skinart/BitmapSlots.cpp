/*
 * Lists every picture the skin file carries: the record or picture id it sits at, which Art fills
 * it, its size in pixels, a number that is 1 for every mask, a flag, and for a control the mask
 * picture it pairs with. A control's height is a whole multiple of its mask's: the close button's
 * 36 is 3 × 12 and the pin switch's 72 is 6 × 12, the switches six frames to the buttons' three.
 * Each mask id is one above the first control of its group, as 41 after 40, and later controls in
 * the group share it.
 */
#include "BitmapSlots.h"

#include "skin/SkinRecord.h"

#include <algorithm>

namespace omx::skinart {

const std::vector<BitmapSlot>& bitmapSlots()
{
    // Built once on the first call, with thread-safe initialisation of the static; every call
    // returns the same vector.
    static const std::vector<BitmapSlot> catalogue {
        { SkinRecord::Background, Art::Background, { 293, 277 }, 8, true },
        { SkinRecord::MenuTile, Art::MenuTile, { 100, 100 }, 4, false },
        { SkinRecord::DriveImage, Art::DriveImage, { 16, 16 }, 24, false },
        { SkinRecord::FolderImage, Art::FolderImage, { 16, 16 }, 24, false },
        { SkinRecord::FileImage, Art::FileImage, { 16, 16 }, 24, false },
        { SkinRecord::TipLeft, Art::TipLeft, { 9, 23 }, 8, false },
        { SkinRecord::TipMiddle, Art::TipMiddle, { 2, 23 }, 8, false },
        { SkinRecord::TipRight, Art::TipRight, { 9, 23 }, 8, false },
        // The controls' pictures, at the ids the table's records name, which
        // are not the records' offsets: the record at ButtonPrevious names
        // the picture at B + 40.
        { 9, Art::CloseButton, { 22, 36 }, 8, false, Art::TitleMask },
        { 10, Art::TitleMask, { 22, 12 }, 1, false },
        { 14, Art::MinimiseButton, { 22, 36 }, 8, false, Art::TitleMask },
        { 19, Art::MenuButton, { 22, 36 }, 8, false, Art::TitleMask },
        { 24, Art::PinSwitch, { 22, 72 }, 8, false, Art::TitleMask },
        { 40, Art::PreviousButton, { 21, 63 }, 8, false, Art::TransportMask },
        { 41, Art::TransportMask, { 21, 21 }, 1, false },
        { 45, Art::PlayButton, { 21, 63 }, 8, false, Art::TransportMask },
        { 50, Art::PauseButton, { 21, 63 }, 8, false, Art::TransportMask },
        { 55, Art::StopButton, { 21, 63 }, 8, false, Art::TransportMask },
        { 60, Art::NextButton, { 21, 63 }, 8, false, Art::TransportMask },
        { 90, Art::AddButton, { 37, 51 }, 8, false, Art::ListButtonMask },
        { 91, Art::ListButtonMask, { 37, 17 }, 1, false },
        { 95, Art::RemoveButton, { 37, 51 }, 8, false, Art::ListButtonMask },
        { 100, Art::MiscButton, { 37, 51 }, 8, false, Art::ListButtonMask },
        { 105, Art::LyricsSwitch, { 49, 102 }, 8, true, Art::LyricsMask },
        { 106, Art::LyricsMask, { 49, 17 }, 1, false },
        { 110, Art::InfoSwitch, { 37, 102 }, 8, true, Art::InfoMask },
        { 111, Art::InfoMask, { 37, 17 }, 1, false },
        { 120, Art::SeekTrack, { 270, 26 }, 4, false },
        { 121, Art::Stick, { 13, 39 }, 8, false, Art::StickMask },
        { 122, Art::StickMask, { 13, 13 }, 1, false },
        { 130, Art::VolumeTrack, { 85, 26 }, 4, false },
        { 180, Art::ScrollTrack, { 26, 181 }, 4, false },
        { 190, Art::EffectsSwitch, { 30, 102 }, 8, true, Art::EffectsMask },
        { 191, Art::EffectsMask, { 30, 17 }, 1, false },
        { 265, Art::ResetButton, { 45, 51 }, 8, false, Art::ResetMask },
        { 266, Art::ResetMask, { 45, 17 }, 1, false },
        { 270, Art::PlaylistsButton, { 42, 51 }, 8, false, Art::PlaylistsMask },
        { 271, Art::PlaylistsMask, { 42, 17 }, 1, false },
    };
    return catalogue;
}

const BitmapSlot& slotOf(Art art)
{
    const auto& catalogue = bitmapSlots();
    // A linear search returning the first slot with this art; the art must appear in the
    // catalogue, because the end iterator is dereferenced unchecked.
    return *std::find_if(catalogue.begin(), catalogue.end(), [art](const BitmapSlot& slot) { return slot.art == art; });
}

}  // namespace omx::skinart
