#pragma once

#include "skin/SkinTable.h"

namespace omx {

class OmList;
struct MainControls;
enum class Frame;

// The skin loader: reads one skin of the table and applies it to the main
// window's controls. Every step and every assignment is skipped on its own when its
// entry, picture or control is missing.
namespace mSkin {

// Applies skin S, or skin 1 when S is not one of the table's 1..N, and
// stores the number applied under "Skin".
void ApplySkin(MainControls& form, int S, const SkinTable& table = SkinTable::resources());
// Applies the skin in use to one frame's controls, once they are made.
void ApplyFrameSkin(MainControls& form, Frame frame, const SkinTable& table = SkinTable::resources());

// Button and toggle records: picture, mask, caption, left, top at R..R+4.
void LoadSkinButton(MainControls& form, int E, int R, const SkinTable& table);
void LoadSkinToggle(MainControls& form, int E, int R, const SkinTable& table);
// Slider records: track, stick, stick mask, stick position, vertical, left,
// top, width, height at R..R+8.
void LoadSkinSlider(MainControls& form, int E, int R, const SkinTable& table);
// A list's font and colours from B+43..B+56.
void StyleSkinList(MainControls& form, OmList& list, int B, const SkinTable& table);

// The menu font weight a skin's bold flag (B+68) asks for.
int menuFontWeight(const SkinTable& table, int B);

}  // namespace mSkin

}  // namespace omx
