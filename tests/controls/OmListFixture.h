#pragma once

#include "OmList.h"

#include <QFont>
#include <QImage>
#include <QString>

#include <memory>

namespace omx::test {

// Rows 16 pixels apart whatever the font: 16-pixel item images are taller
// than a row of the small test font, so they set the pitch. Row r starts at
// 16 r; texts and bands start 4 pixels lower.
constexpr int kPitch = 16;

inline QFont testFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    // Text pixels in exactly the text colour, so they can be counted.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// A shown list of `count` items "Item 1", "Item 2", ... with data "/music/1"
// ..., `width` x `height` pixels, with distinct colours for every part.
inline std::unique_ptr<OmList> makeList(int count, int width, int height, int imageSize = kPitch)
{
    auto list = std::make_unique<OmList>();
    list->readProperties({ { QStringLiteral("ListFont"), testFont() }, { QStringLiteral("BackColor"), 0x203040u },
        { QStringLiteral("TextColor"), 0xFFFF00u }, { QStringLiteral("SelTextColor"), 0x00FFFFu },
        { QStringLiteral("SelColor1"), 0x102030u }, { QStringLiteral("SelColor2"), 0xA0B0C0u },
        { QStringLiteral("ThumbColor1"), 0xF00000u }, { QStringLiteral("ThumbColor2"), 0x0000F0u },
        { QStringLiteral("ThumbBorderColor"), 0x00FF00u }, { QStringLiteral("FocusRectColor"), 0xFF00FFu },
        { QStringLiteral("ShowNumeric"), false }, { QStringLiteral("Sorted"), false },
        { QStringLiteral("ShowItemImages"), imageSize != 0 }, { QStringLiteral("ItemImageSize"), imageSize } });
    list->resize(width, height);
    list->show();
    list->Enabled(true);  // lays the rows out for the new size
    list->RedrawFlag(false);
    for (int i = 1; i <= count; ++i)
        list->items().AddItem(("Item " + std::to_string(i)).c_str(), ("/music/" + std::to_string(i)).c_str());
    list->RedrawFlag(true);
    return list;
}

inline QImage grabbed(OmList& list)
{
    return list.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QRgb rgbOf(std::uint32_t colour)
{
    return qRgb((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

}  // namespace omx::test
