#pragma once

#include "SkinTheme.h"

#include <QImage>

namespace omx::skinart {

// The skin's pictures for other windows: the tooltip's ends and middle, the
// popup menu's background tile and the file browser's item images.
class AccessoryArt {
public:
    explicit AccessoryArt(const SkinTheme& theme);

    // The tooltip is a pill: left end, a middle slice stretched to the text's
    // width, right end, all 23 pixels tall.
    QImage tipLeft() const;
    QImage tipMiddle() const;
    QImage tipRight() const;
    // A 100 × 100 tile that repeats without a seam behind menu items.
    QImage menuTile() const;
    // 16 × 16 item images on the list's background: drive, folder, file.
    QImage drive() const;
    QImage folder() const;
    QImage file() const;

private:
    // The whole pill, 9 + 2 + 9 pixels wide: the three pieces are cut from it.
    QImage tipPill() const;
    QImage icon(const QStringList& rows, const QColor& body) const;

    const SkinTheme& m_theme;
};

}  // namespace omx::skinart
