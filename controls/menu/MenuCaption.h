#pragma once

#include <QString>

#include <cstdint>

namespace omx {

// A caption as AddItem receives it, taken apart: "-" alone is a separator,
// a leading "-" makes a header, and the text after the first "#" is the
// shortcut ("Copy#Ctrl+C" shows "Copy" with "Ctrl+C" at the right).
struct MenuCaption {
    QString caption;
    QString shortcutText;
    bool header = false;
    // Shift 1, Ctrl 2, Alt 4, as in the key events' Shift argument.
    std::int16_t shortcutModifiers = 0;
    // The virtual-key code of the shortcut key (see VirtualKeys.h); 0 for none.
    std::int16_t shortcutKey = 0;
};

MenuCaption parseMenuCaption(const QString& sCaption);

}  // namespace omx
