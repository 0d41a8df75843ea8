#pragma once

#include "MenuColors.h"
#include "MenuItems.h"

#include <QFont>
#include <QPixmap>
#include <QSize>

class QPainter;

namespace omx {

// Measures and draws the items of a menu, without a window of its own: the
// skin's font, colours and tiled background picture, gradients for the
// selected item, headers and separators, engraved disabled text, right-aligned
// shortcuts and the check and radio marks.
class MenuPainter {
public:
    struct ItemState {
        bool selected = false;
        // Selected with the arrow keys rather than the mouse; only then does a
        // disabled item show the selection.
        bool keyboardSelection = false;
    };

    void setFontData(const QString& fName, double fSize, bool fItalic, int fWeight);
    // Takes the pixels per inch of the device the menu shows on. The font and
    // the base item height follow when first needed: finding and measuring a
    // font is the slowest part of making a menu, and most menus are made
    // long before they are first shown.
    void refresh(int dotsPerInchY);
    int baseItemHeight() const;

    void setColors(const MenuColors& colors) { m_colors = colors; }
    // A null or empty picture leaves the items without one.
    void setBackgroundPicture(const QPixmap& picture);
    void clearBackgroundPicture() { m_picture = QPixmap(); }

    // Every item of a menu gets the same width: the base height, the longest
    // caption of the menu and the widest shortcut.
    QSize measureItem(const MenuItems& items, std::int32_t index);
    // rect is in the coordinates of the whole menu, to which the background
    // picture's tiles are aligned.
    void drawItem(QPainter& painter, const MenuItems::Item& item, const QRect& rect, ItemState state) const;

private:
    void drawBackground(QPainter& painter, const QRect& rect, bool selectedLook) const;
    void measureFont() const;
    void drawItemText(QPainter& painter, const MenuItems::Item& item, const QRect& rect, const QColor& colour) const;

    QString m_fontName = QStringLiteral("Tahoma");
    double m_fontSize = 8;
    bool m_italic = false;
    int m_weight = 400;
    int m_dotsPerInchY = 96;
    mutable bool m_fontMeasured = false;
    mutable QFont m_font;
    mutable int m_baseItemHeight = 18;
    // Of the menu measured last; the caption's text box ends where it starts.
    int m_shortcutColumnWidth = 0;
    MenuColors m_colors;
    QPixmap m_picture;
};

}  // namespace omx
