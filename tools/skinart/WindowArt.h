#pragma once

#include "BitmapSlots.h"
#include "PixelShape.h"
#include "SkinTable.h"
#include "SkinTheme.h"

#include <QImage>
#include <QRect>

namespace omx::skinart {

// The main window's background: a chassis with a title band, and a recess
// under every group of controls, placed from the table's records so that the
// recesses follow the controls wherever the table puts them.
class WindowArt {
public:
    WindowArt(const SkinTable& table, int base, const SkinTheme& theme);

    QImage draw() const;

private:
    // Where the player puts a control: a button or switch record at its
    // position with its mask's size, a slider record with its width and half
    // its track's height (the slider sizes itself to that).
    QRect buttonRect(int recordOffset) const;
    QRect sliderRect(int recordOffset) const;
    QSize slotSize(int bitmapId) const;
    void paintChassis(QImage& picture, int titleBottom) const;
    void paintRecess(QImage& picture, const PixelShape& area) const;
    void paintLettering(QImage& picture, const QString& text, QPoint centreTop) const;
    void paintGrip(QImage& picture, int y, int left, int right) const;
    void paintScrew(QImage& picture, QPoint at) const;

    const SkinTable& m_table;
    int m_base;
    const SkinTheme& m_theme;
};

}  // namespace omx::skinart
