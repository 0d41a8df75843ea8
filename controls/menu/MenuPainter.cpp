/*
 * Builds the skin's QFont and base item height lazily, then measures and paints menu items with a
 * QPainter the caller supplies. setFontData and refresh only store values and mark the cached font
 * stale; measureFont, reached through baseItemHeight or drawItem, rebuilds it once per change. For
 * a menu, measureItem has to run before its items are drawn, because it records the shortcut
 * column width that drawItemText subtracts from the caption's box. drawItem picks a background and
 * text look from the item's kind and state, then paints the check or radio mark and the submenu
 * arrow over it.
 */
#include "MenuPainter.h"

#include "BandedGradient.h"
#include "MenuGlyph.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace omx {

namespace {

constexpr int textFlags = Qt::TextSingleLine | Qt::TextDontClip | Qt::AlignVCenter;

// C++ % keeps the dividend's sign, so adding the divisor and taking the remainder again lands in
// [0, divisor): -5 mod 64 gives -5, then 59. The divisor must be positive, which
// setBackgroundPicture ensures for the picture sizes.
int positiveModulo(int value, int divisor)
{
    return ((value % divisor) + divisor) % divisor;
}

}  // namespace

void MenuPainter::setFontData(const QString& fName, double fSize, bool fItalic, int fWeight)
{
    m_fontName = fName;
    m_fontSize = fSize;
    m_italic = fItalic;
    m_weight = fWeight;
    // The next measureFont rebuilds the font from these values.
    m_fontMeasured = false;
}

void MenuPainter::refresh(int dotsPerInchY)
{
    m_dotsPerInchY = dotsPerInchY;
    m_fontMeasured = false;
}

int MenuPainter::baseItemHeight() const
{
    measureFont();
    return m_baseItemHeight;
}

void MenuPainter::measureFont() const
{
    if (m_fontMeasured)
        return;
    m_fontMeasured = true;
    // The pixel size set next overrides the point size this font starts with.
    m_font = QFont(m_fontName);
    // Points to pixels of the em box, halves away from zero: 8 pt at 96 dpi is 11 px.
    m_font.setPixelSize(std::max(1, static_cast<int>(std::lround(m_fontSize * m_dotsPerInchY / 72.0))));
    m_font.setItalic(m_italic);
    // Weight 0 asks for the font's usual weight.
    if (m_weight > 0)
        m_font.setWeight(static_cast<QFont::Weight>(std::min(m_weight, 1000)));
    // Small fonts still get items tall enough for the 18-pixel marks.
    const int textHeight = QFontMetrics(m_font).size(Qt::TextSingleLine, QStringLiteral("yY")).height();
    // Text 13 px tall gives 18; text 16 px tall gives 20.
    m_baseItemHeight = textHeight < 15 ? 18 : textHeight + 4;
}

void MenuPainter::setBackgroundPicture(const QPixmap& picture)
{
    // An empty picture becomes null, so drawBackground falls back to the plain colour and
    // positiveModulo never divides by zero.
    m_picture = picture.width() > 0 && picture.height() > 0 ? picture : QPixmap();
}

QSize MenuPainter::measureItem(const MenuItems& items, std::int32_t index)
{
    const MenuItems::Item* item = items.item(index);
    if (item == nullptr)
        return {};
    // Also makes sure m_font, used further down, has been built.
    const int h = baseItemHeight();
    // A band a seventh of the base height: 18 gives 2 px.
    if (item->isSeparator())
        return { 30, h / 7 };
    // Headers are 5 px shorter and have no check mark square; other items start as a square of the
    // base height, the column their marks go in.
    QSize size = item->header ? QSize(30, h - 5) : QSize(h, h);

    const MenuItems::Item* longestCaption = nullptr;
    const MenuItems::Item* longestShortcut = nullptr;
    // The item itself is in this list, so neither pointer stays null. Length is counted in
    // characters, and ties keep the earlier item. Each call for a menu scans the same siblings, so
    // all of them get one width and the last call leaves that menu's shortcut column width behind.
    for (const std::int32_t other : items.itemsOfMenu(item->containingMenu)) {
        const MenuItems::Item* candidate = items.item(other);
        if (longestCaption == nullptr || candidate->caption.size() > longestCaption->caption.size())
            longestCaption = candidate;
        if (longestShortcut == nullptr || candidate->shortcutText.size() > longestShortcut->shortcutText.size())
            longestShortcut = candidate;
    }
    const QFontMetrics metrics(m_font);
    size.rwidth() += metrics.horizontalAdvance(longestCaption->caption);
    m_shortcutColumnWidth = metrics.horizontalAdvance(longestShortcut->shortcutText);
    // When the longest caption belongs to a header, no shortcut width is added.
    if (!longestCaption->header)
        size.rwidth() += m_shortcutColumnWidth;
    return size;
}

void MenuPainter::drawItem(QPainter& painter, const MenuItems::Item& item, const QRect& rect, ItemState state) const
{
    // Brings m_font and m_baseItemHeight up to date even when nothing was measured since the last
    // font change.
    measureFont();
    painter.setFont(m_font);
    if (item.isSeparator()) {
        fillBandedGradient(painter, rect, m_colors.cSep1, m_colors.cSep2, Qt::Horizontal);
    } else if (item.header) {
        fillBandedGradient(painter, rect, m_colors.headGrad1, m_colors.headGrad2, Qt::Vertical);
        painter.setPen(m_colors.headText);
        painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, item.caption);
    } else if (!item.enabled) {
        // A disabled item under the mouse keeps its plain look; it only shows
        // the selection when the arrow keys put it there.
        drawBackground(painter, rect, state.selected && state.keyboardSelection);
        // Engraved look: a copy offset by (1, 2) in the first colour, then the text in place in
        // the second colour over it.
        drawItemText(painter, item, rect.translated(1, 2), m_colors.cDisabled1);
        drawItemText(painter, item, rect, m_colors.cDisabled2);
    } else {
        drawBackground(painter, rect, state.selected);
        drawItemText(painter, item, rect, state.selected ? m_colors.selText : m_colors.txtColor);
    }
    if (item.checked || item.radioCheck) {
        // The same left square of base-height width that drawItemText leaves free.
        const QRect square(rect.left(), rect.top(), m_baseItemHeight, rect.height());
        drawMenuGlyph(painter, square, item.checked ? MenuGlyph::CheckMark : MenuGlyph::Bullet,
            state.selected ? m_colors.selText : m_colors.txtColor);
    }
    // The arrow sits in the margin right of the shortcut column.
    if (item.hasSubMenu() && !item.isSeparatorType()) {
        // A 7-pixel strip at the right edge; drawItemText stops 6 px short of it.
        const QRect margin(rect.right() - 6, rect.top(), 7, rect.height());
        drawMenuGlyph(painter, margin, MenuGlyph::SubmenuArrow,
            !item.enabled        ? m_colors.cDisabled2
                : state.selected ? m_colors.selText
                                 : m_colors.txtColor);
    }
}

void MenuPainter::drawBackground(QPainter& painter, const QRect& rect, bool selectedLook) const
{
    if (selectedLook) {
        fillBandedGradient(painter, rect, m_colors.selGrad1, m_colors.selGrad2, Qt::Horizontal);
        painter.setPen(QPen(m_colors.selText, 0, Qt::DotLine));
        // Ending the polyline at topLeft again closes the dotted frame.
        const QPoint frame[]
            = { rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft(), rect.topLeft() };
        painter.drawPolyline(frame, 5);
    } else if (!m_picture.isNull()) {
        // Tiles continue from item to item as one pattern anchored at the menu's corner.
        const QPoint offset(positiveModulo(rect.x(), m_picture.width()), positiveModulo(rect.y(), m_picture.height()));
        painter.drawTiledPixmap(rect, m_picture, offset);
    } else {
        painter.fillRect(rect, m_colors.bkText);
    }
}

void MenuPainter::drawItemText(
    QPainter& painter, const MenuItems::Item& item, const QRect& rect, const QColor& colour) const
{
    // Skips the check mark column less 2 px and keeps 6 px clear at the right for the arrow.
    QRect textRect = rect.adjusted(m_baseItemHeight - 2, 0, -6, 0);
    painter.setPen(colour);
    if (!item.shortcutText.isEmpty())
        painter.drawText(textRect, textFlags | Qt::AlignRight, item.shortcutText);
    // Only the caption box shrinks by the shortcut column, and it does so even when this item has
    // no shortcut, so captions line up across the menu.
    textRect.setRight(textRect.right() - m_shortcutColumnWidth);
    painter.drawText(textRect, textFlags | Qt::AlignLeft, item.caption);
}

}  // namespace omx
