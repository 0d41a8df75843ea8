#pragma once

class QWidget;

namespace omx {

class OmPopupMenu;

// Fills menu with one item of every kind, for trying the menu out: a header,
// separators, a checked item, a radio group, disabled items, shortcuts and a
// submenu two levels deep, in blue skin colours over a tiled striped picture.
// Sets owner first, since setting an owner clears the menu. Show it with
// menu.ShowPopup(); the items' keys ("kPlay", "kTop", ...) tell the Click
// handler what was chosen.
void buildDemoMenu(OmPopupMenu& menu, QWidget* owner);

}  // namespace omx
