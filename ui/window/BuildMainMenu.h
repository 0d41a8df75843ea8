#pragma once

class QString;

namespace omx {

class Commands;
class OmPopupMenu;

// Fills the main window's popup menu: every command of the command table
// that has a menu key is an item under that key ("kExt", "kPkLy", ...), with
// the table's caption, shortcut and check mark; the menu starts with a
// header holding `caption`.
void BuildMainMenu(OmPopupMenu& menu, const Commands& commands, const QString& caption);

}  // namespace omx
