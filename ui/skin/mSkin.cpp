#include "skin/mSkin.h"

#include "OmButton.h"
#include "OmList.h"
#include "OmPopupMenu.h"
#include "OmSlider.h"
#include "OmToogle.h"
#include "Settings.h"
#include "common/mSettings.h"
#include "desktop/frmTIP.h"
#include "skin/mFrames.h"
#include "widgets/MainControls.h"
#include "widgets/TextSurface.h"
#include "widgets/WidgetColours.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <cmath>

namespace omx::mSkin {

namespace {

QColor qColour(std::uint32_t rgb)
{
    return QColor::fromRgb(rgb);
}

// A text box record at R: left, top, width, height, back colour, text
// colour, font name, font size, italic, bold.
void placeTextSurface(TextSurface& surface, int R, const SkinTable& table)
{
    const auto left = table.integer(R);
    const auto top = table.integer(R + 1);
    const auto width = table.integer(R + 2);
    const auto height = table.integer(R + 3);
    if (left && top && width && height)
        surface.setGeometry(*left, *top, *width, *height);
    if (const auto back = table.colour(R + 4))
        surface.BackColor(*back);
    if (const auto fore = table.colour(R + 5))
        surface.ForeColor(*fore);
    QFont font = surface.font();
    if (const auto name = table.text(R + 6))
        font.setFamily(*name);
    if (const auto size = table.integer(R + 7))
        font.setPointSize(*size);
    if (const auto italic = table.flag(R + 8))
        font.setItalic(*italic);
    if (const auto bold = table.flag(R + 9))
        font.setBold(*bold);
    surface.setFont(font);
}

template <class Control> void loadPictureControl(Control& control, int R, const SkinTable& table)
{
    if (const auto mask = table.pictureNamedAt(R + 1))
        control.MaskPicture(*mask);
    if (const auto picture = table.pictureNamedAt(R))
        control.Picture(*picture);
    const auto left = table.integer(R + 3);
    const auto top = table.integer(R + 4);
    if (left && top)
        control.move(*left, *top);
    if (const auto caption = table.text(R + 2))
        control.setProperty("Tag", *caption);
    control.setVisible(true);
}

void placeMenu(MainControls& form, int B, const SkinTable& table)
{
    if (form.menu == nullptr)
        return;
    OmPopupMenu& menu = *form.menu;
    if (const auto tile = table.picture(B + 2))
        menu.BackgroundPicture(QPixmap::fromImage(*tile));
    const auto name = table.text(B + 65);
    const auto size = table.integer(B + 66);
    const auto italic = table.flag(B + 67);
    if (name && size && italic)
        menu.SetFontData(*name, *size, *italic, menuFontWeight(table, B), 1);
    std::array<QColor, 12> colours;
    for (int i = 0; i < 12; ++i) {
        const auto colour = table.colour(B + 69 + i);
        if (!colour)
            return;
        colours[static_cast<std::size_t>(i)] = qColour(*colour);
    }
    menu.SetColors(colours[0], colours[1], colours[2], colours[3], colours[4], colours[5], colours[6], colours[7],
        colours[8], colours[9], colours[10], colours[11]);
}

void loadTooltip(MainControls& form, int B, const SkinTable& table)
{
    if (form.tip == nullptr)
        return;
    frmTIP& tip = *form.tip;
    if (const auto left = table.picture(B + 6))
        tip.imgTip1 = *left;
    if (const auto middle = table.picture(B + 7))
        tip.imgTip2 = *middle;
    if (const auto right = table.picture(B + 8))
        tip.imgTip3 = *right;
    if (const auto colour = table.colour(B + 7))
        tip.ForeColor(*colour);
}

}  // namespace

int menuFontWeight(const SkinTable& table, int B)
{
    return table.text(B + 68) == QStringLiteral("True") ? 700 : 400;
}

void ApplySkin(MainControls& form, int S, const SkinTable& table)
{
    // 1. The number in use, skin 1 when S is not in the directory.
    const int count = table.skinCount();
    if (S < 1 || S > count)
        S = 1;
    form.skinInUse = S;
    mSettings::WriteSetting("Skin", integerToSetting(S));
    // 2. The base id: every entry of the skin is B + a fixed offset.
    const auto base = table.integer(S);
    if (!base)
        return;
    const int B = *base;
    // 3. The background gives the window its size, at the same place.
    if (const auto background = table.picture(B)) {
        form.setBackground(*background);
        form.window->setFixedSize(background->size());
    }
    // 4.
    placeTextSurface(*form.scrollText, B + 29, table);
    // 5. Buttons 0..11, 6. toggles, 7. sliders, 8. button 12.
    static constexpr int kButtons[][2] = { { 0, 9 }, { 1, 14 }, { 2, 19 }, { 3, 140 }, { 4, 145 }, { 5, 150 },
        { 6, 155 }, { 7, 160 }, { 8, 90 }, { 9, 95 }, { 10, 100 }, { 11, 270 } };
    for (const auto& [element, offset] : kButtons)
        LoadSkinButton(form, element, B + offset, table);
    static constexpr int kToggles[][2] = { { 1, 105 }, { 3, 110 }, { 2, 190 }, { 0, 24 } };
    for (const auto& [element, offset] : kToggles)
        LoadSkinToggle(form, element, B + offset, table);
    static constexpr int kSliders[][2] = { { 0, 120 }, { 1, 130 }, { 2, 180 }, { 3, 195 }, { 4, 205 }, { 5, 215 },
        { 6, 225 }, { 7, 235 }, { 8, 245 }, { 9, 255 } };
    for (const auto& [element, offset] : kSliders)
        LoadSkinSlider(form, element, B + offset, table);
    LoadSkinButton(form, 12, B + 265, table);
    // 9.
    placeTextSurface(*form.infoDisplay, B + 170, table);
    form.infoDisplayRect = QRect(0, 0, form.infoDisplay->width(), form.infoDisplay->height());
    // 10., 11.
    placeMenu(form, B, table);
    loadTooltip(form, B, table);
    // 12. to 14. The three lists share the playlist's rectangle and look.
    const auto left = table.integer(B + 39);
    const auto top = table.integer(B + 40);
    const auto width = table.integer(B + 41);
    const auto height = table.integer(B + 42);
    const bool hasRectangle = left && top && width && height;
    if (hasRectangle)
        form.playlist->setGeometry(*left, *top, *width, *height);
    StyleSkinList(form, *form.playlist, B, table);
    const int w = form.playlist->width();
    const int h = form.playlist->height();
    form.browserList->setGeometry(0, 0, w, h);
    StyleSkinList(form, *form.browserList, B, table);
    form.searchResults->setGeometry(2, 0, w - 2, h);
    StyleSkinList(form, *form.searchResults, B, table);
    // 15. The search box is one line of the title's font high, plus 3 pixels.
    const int H = static_cast<int>(std::lround(QFontMetricsF(form.scrollText->font()).height() + 3));
    form.searchResults->setGeometry(0, H, w, h - H);
    StyleSkinList(form, *form.searchResults, B, table);
    // 16.
    form.searchBox->setGeometry(0, 0, w, H);
    const auto searchBack = table.colour(B + 47);
    const auto searchText = table.colour(B + 53);
    if (searchText)
        setWidgetColours(*form.searchBox, *searchText, searchBack);
    // 17. (Its font and colours, too: they follow the playlist's.)
    mFrames::PlaceLyricsBox(form);
    // 18.
    mFrames::LayoutFrames(form, B, table);
}

void LoadSkinButton(MainControls& form, int E, int R, const SkinTable& table)
{
    loadPictureControl(*form.makeButton(static_cast<Button>(E)), R, table);
}

void LoadSkinToggle(MainControls& form, int E, int R, const SkinTable& table)
{
    loadPictureControl(*form.makeToggle(static_cast<Toggle>(E)), R, table);
}

void LoadSkinSlider(MainControls& form, int E, int R, const SkinTable& table)
{
    OmSlider& slider = *form.makeSlider(static_cast<std::size_t>(E));
    if (const auto track = table.pictureNamedAt(R))
        slider.Picture(*track);
    if (const auto mask = table.pictureNamedAt(R + 2))
        slider.StickMaskPicture(*mask);
    if (const auto stick = table.pictureNamedAt(R + 1))
        slider.StickPicture(*stick);
    if (const auto position = table.integer(R + 3))
        slider.StickPosition(static_cast<float>(*position));
    if (const auto vertical = table.flag(R + 4))
        slider.Style(*vertical);
    const auto left = table.integer(R + 5);
    const auto top = table.integer(R + 6);
    const auto width = table.integer(R + 7);
    const auto height = table.integer(R + 8);
    if (left && top && width && height)
        slider.setGeometry(*left, *top, *width, *height);
    slider.setVisible(true);
}

void StyleSkinList(MainControls& form, OmList& list, int B, const SkinTable& table)
{
    list.RedrawFlag(false);
    QFont font = list.ListFont();
    if (const auto name = table.text(B + 43))
        font.setFamily(*name);
    if (const auto size = table.integer(B + 44))
        font.setPointSize(*size);
    if (const auto italic = table.flag(B + 45))
        font.setItalic(*italic);
    if (const auto bold = table.flag(B + 46))
        font.setBold(*bold);
    list.ListFont(font);
    if (const auto colour = table.colour(B + 47))
        list.BackColor(*colour);
    if (const auto colour = table.colour(B + 48))
        list.FocusRectColor(*colour);
    if (const auto colour = table.colour(B + 49))
        list.SelColor1(*colour);
    if (const auto colour = table.colour(B + 50))
        list.SelColor2(*colour);
    if (const auto colour = table.colour(B + 52))
        list.SelTextColor(*colour);
    const auto pulseStart = table.colour(B + 51);
    const auto pulseEnd = table.colour(B + 52);
    if (pulseStart && pulseEnd) {
        form.pulseStart = qColour(*pulseStart);
        form.pulseEnd = qColour(*pulseEnd);
    }
    if (const auto colour = table.colour(B + 53))
        list.TextColor(*colour);
    if (const auto colour = table.colour(B + 54))
        list.ThumbBorderColor(*colour);
    if (const auto colour = table.colour(B + 55))
        list.ThumbColor1(*colour);
    if (const auto colour = table.colour(B + 56))
        list.ThumbColor2(*colour);
    list.Enabled(true);
    list.RedrawFlag(true);
}

}  // namespace omx::mSkin
