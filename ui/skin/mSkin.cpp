/*
 * Reads one skin's entries from a SkinTable and pushes them onto the main window's controls.
 * ApplySkin turns the skin number into a base id B, and every entry is read at B plus a SkinRecord
 * offset. It fills the background, the text surfaces, the buttons, toggles and sliders (made on
 * demand through MainControls' factories), the menu, the tooltip and the playlist, then hands on
 * to mFrames and ApplyFrameSkin for the frames. ApplyFrameSkin reads skinInUse, so it follows
 * whatever skin ApplySkin last set. An entry is applied only when the table yields it, so a
 * partial skin leaves the rest of a control as it was.
 */
#include "skin/mSkin.h"

#include "OmButton.h"
#include "OmList.h"
#include "OmPopupMenu.h"
#include "OmSlider.h"
#include "OmToogle.h"
#include "Settings.h"
#include "common/mSettings.h"
#include "skin/SkinRecord.h"
#include "skin/mFrames.h"
#include "widgets/MainControls.h"
#include "widgets/TextSurface.h"
#include "widgets/WidgetColours.h"
#include "widgets/frmTIP.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <cmath>

namespace omx::mSkin {

namespace {

// QColor::fromRgb ignores the packed value's alpha byte, so the colour is always opaque; the menu
// and pulse colours are kept as QColor rather than as the raw number.
QColor qColour(std::uint32_t rgb)
{
    return QColor::fromRgb(rgb);
}

// A text box record at R: left, top, width, height, back colour, text
// colour, font name, font size, italic, bold.
void placeTextSurface(TextSurface& surface, int R, const SkinTable& table)
{
    // The geometry is set only when all four numbers are present; only presence is tested, so a
    // zero still counts and a box can sit at 0,0.
    const auto left = table.integer(R + SkinRecord::TextBox::Left);
    const auto top = table.integer(R + SkinRecord::TextBox::Top);
    const auto width = table.integer(R + SkinRecord::TextBox::Width);
    const auto height = table.integer(R + SkinRecord::TextBox::Height);
    if (left && top && width && height)
        surface.setGeometry(*left, *top, *width, *height);
    if (const auto back = table.colour(R + SkinRecord::TextBox::BackColour))
        surface.BackColor(*back);
    if (const auto fore = table.colour(R + SkinRecord::TextBox::TextColour))
        surface.ForeColor(*fore);
    // Starts from the surface's current font, so each font entry the skin leaves out keeps its
    // earlier value; the whole font is set back once at the end.
    QFont font = surface.font();
    if (const auto name = table.text(R + SkinRecord::TextBox::FontName))
        font.setFamily(*name);
    if (const auto size = table.integer(R + SkinRecord::TextBox::FontSize))
        font.setPointSize(*size);
    // The flag's presence is tested, not its value: a stored false is applied too and turns italic
    // (or, below, bold) off.
    if (const auto italic = table.flag(R + SkinRecord::TextBox::Italic))
        font.setItalic(*italic);
    if (const auto bold = table.flag(R + SkinRecord::TextBox::Bold))
        font.setBold(*bold);
    surface.setFont(font);
}

// Buttons and toggles share one record layout, so this one template serves OmButton and OmToogle.
// The caption goes to the dynamic "Tag" property, and the control is shown even when none of its
// entries was found.
template <class Control> void loadPictureControl(Control& control, int R, const SkinTable& table)
{
    if (const auto mask = table.pictureNamedAt(R + SkinRecord::Button::Mask))
        control.MaskPicture(*mask);
    if (const auto picture = table.pictureNamedAt(R + SkinRecord::Button::Picture))
        control.Picture(*picture);
    const auto left = table.integer(R + SkinRecord::Button::Left);
    const auto top = table.integer(R + SkinRecord::Button::Top);
    // Only the position comes from the record; the control's size is left as it is.
    if (left && top)
        control.move(*left, *top);
    if (const auto caption = table.text(R + SkinRecord::Button::Caption))
        control.setProperty("Tag", *caption);
    control.setVisible(true);
}

void placeMenu(MainControls& form, int B, const SkinTable& table)
{
    // A window without a menu gets nothing from these entries; the tooltip below is skipped the
    // same way.
    if (form.menu == nullptr)
        return;
    OmPopupMenu& menu = *form.menu;
    if (const auto tile = table.picture(B + SkinRecord::MenuTile))
        menu.BackgroundPicture(QPixmap::fromImage(*tile));
    const auto name = table.text(B + SkinRecord::MenuFontName);
    const auto size = table.integer(B + SkinRecord::MenuFontSize);
    const auto italic = table.flag(B + SkinRecord::MenuFontItalic);
    // The font is set only when name, size and italic are all present; the bold entry is read
    // separately by menuFontWeight.
    if (name && size && italic)
        menu.SetFontData(*name, *size, *italic, menuFontWeight(table, B), 1);
    std::array<QColor, SkinRecord::MenuColour::Count> colours;
    // All twelve colours must be present: the first missing one returns before SetColors, leaving
    // the menu's colours unchanged while the tile and font set above stay applied.
    for (int i = 0; i < SkinRecord::MenuColour::Count; ++i) {
        const auto colour = table.colour(B + SkinRecord::MenuColours + i);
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
    if (const auto left = table.picture(B + SkinRecord::TipLeft))
        tip.imgTip1 = *left;
    if (const auto middle = table.picture(B + SkinRecord::TipMiddle))
        tip.imgTip2 = *middle;
    if (const auto right = table.picture(B + SkinRecord::TipRight))
        tip.imgTip3 = *right;
    if (const auto colour = table.colour(B + SkinRecord::TipTextColour))
        tip.ForeColor(*colour);
}

}  // namespace

// Only the exact text "True" gives 700; any other text, or a missing entry, gives 400.
int menuFontWeight(const SkinTable& table, int B)
{
    return table.text(B + SkinRecord::MenuFontBold) == QStringLiteral("True") ? 700 : 400;
}

void ApplySkin(MainControls& form, int S, const SkinTable& table)
{
    // 1. The number in use, skin 1 when S is not in the directory.
    const int count = table.skinCount();
    // With three skins, S = 0 and S = 4 both apply skin 1. The number reaches skinInUse and the
    // setting before the base is looked up, so both change even when that base entry is missing
    // and nothing else is applied.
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
    if (const auto background = table.picture(B + SkinRecord::Background)) {
        form.setBackground(*background);
        // setFixedSize pins the window to the picture's size; a skin without a background leaves
        // the size as it was.
        form.window->setFixedSize(background->size());
    }
    // 4.
    placeTextSurface(*form.scrollText, B + SkinRecord::ScrollText, table);
    // 5. Buttons 0..11, 6. toggles, 7. sliders.
    static constexpr int kButtons[][2]
        = { { 0, SkinRecord::ButtonClose }, { 1, SkinRecord::ButtonMinimise }, { 2, SkinRecord::ButtonMenu },
              { 3, SkinRecord::ButtonPrevious }, { 4, SkinRecord::ButtonPlay }, { 5, SkinRecord::ButtonPause },
              { 6, SkinRecord::ButtonStop }, { 7, SkinRecord::ButtonNext }, { 8, SkinRecord::ButtonAdd },
              { 9, SkinRecord::ButtonRemove }, { 10, SkinRecord::ButtonMisc }, { 11, SkinRecord::ButtonPlaylists } };
    // Each pair is the element number handed to makeButton and the record's offset from B.
    for (const auto& [element, offset] : kButtons)
        LoadSkinButton(form, element, B + offset, table);
    // The pairs are not in Toggle order; the element number, not the place in the list, picks the
    // control: {3, ToggleInfo} loads Toggle::Info.
    static constexpr int kToggles[][2] = { { 1, SkinRecord::ToggleLyrics }, { 3, SkinRecord::ToggleInfo },
        { 2, SkinRecord::ToggleEffects }, { 0, SkinRecord::ToggleAlwaysOnTop } };
    for (const auto& [element, offset] : kToggles)
        LoadSkinToggle(form, element, B + offset, table);
    // (The effects' sliders 3..9 and, 8., button 12 are made with their frame.)
    static constexpr int kSliders[][2]
        = { { 0, SkinRecord::SliderSeek }, { 1, SkinRecord::SliderVolume }, { 2, SkinRecord::SliderLyrics } };
    for (const auto& [element, offset] : kSliders)
        LoadSkinSlider(form, element, B + offset, table);
    // 9.
    placeTextSurface(*form.infoDisplay, B + SkinRecord::InfoDisplay, table);
    // The rectangle is in the display's own coordinates, so it starts at 0,0 whatever the skin's
    // left and top.
    form.infoDisplayRect = QRect(0, 0, form.infoDisplay->width(), form.infoDisplay->height());
    // 10., 11.
    placeMenu(form, B, table);
    loadTooltip(form, B, table);
    // 12. The playlist; the frames' lists take its rectangle and look.
    const auto left = table.integer(B + SkinRecord::ListRect + SkinRecord::Rect::Left);
    const auto top = table.integer(B + SkinRecord::ListRect + SkinRecord::Rect::Top);
    const auto width = table.integer(B + SkinRecord::ListRect + SkinRecord::Rect::Width);
    const auto height = table.integer(B + SkinRecord::ListRect + SkinRecord::Rect::Height);
    const bool hasRectangle = left && top && width && height;
    if (hasRectangle)
        form.playlist->setGeometry(*left, *top, *width, *height);
    // Styled whether or not the rectangle was found; a playlist missing any of the four numbers
    // keeps its old geometry.
    StyleSkinList(form, *form.playlist, B, table);
    // 18. and the controls of every frame made so far.
    mFrames::LayoutFrames(form, B, table);
    // All six frames are visited; ApplyFrameSkin returns at once for a frame whose controls are
    // not made yet, so only frames opened so far are restyled. The cast relies on Frame's values
    // running 0 to kFrameCount - 1.
    for (std::size_t frame = 0; frame < kFrameCount; ++frame)
        ApplyFrameSkin(form, static_cast<Frame>(frame), table);
}

void ApplyFrameSkin(MainControls& form, Frame frame, const SkinTable& table)
{
    // The base comes from skinInUse rather than a parameter, so a frame made later takes the skin
    // ApplySkin last chose.
    const auto base = table.integer(form.skinInUse);
    if (!base || !form.frameControlsMade(frame))
        return;
    const int B = *base;
    // 13., 14.
    const int w = form.playlist->width();
    const int h = form.playlist->height();
    switch (frame) {
    case Frame::Browser:
        form.browserList->setGeometry(0, 0, w, h);
        StyleSkinList(form, *form.browserList, B, table);
        break;
    case Frame::Effects: {
        static constexpr int kSliders[][2] = { { 3, SkinRecord::SliderTempo }, { 4, SkinRecord::SliderPitch },
            { 5, SkinRecord::SliderEcho }, { 6, SkinRecord::SliderReverb }, { 7, SkinRecord::SliderBass },
            { 8, SkinRecord::SliderMiddle }, { 9, SkinRecord::SliderTreble } };
        for (const auto& [element, offset] : kSliders)
            LoadSkinSlider(form, element, B + offset, table);
        // Element 12 is Button::ResetEffects; it and sliders 3 to 9 are made only with the effects
        // frame.
        LoadSkinButton(form, 12, B + SkinRecord::ButtonReset, table);
        break;
    }
    case Frame::Search: {
        form.searchResults->setGeometry(2, 0, w - 2, h);
        StyleSkinList(form, *form.searchResults, B, table);
        // 15. The search box is one line of the title's font high, plus 3 pixels.
        const int H = static_cast<int>(std::lround(QFontMetricsF(form.scrollText->font()).height() + 3));
        form.searchResults->setGeometry(0, H, w, h - H);
        StyleSkinList(form, *form.searchResults, B, table);
        // 16.
        form.searchBox->setGeometry(0, 0, w, H);
        const auto searchBack = table.colour(B + SkinRecord::ListBackColour);
        const auto searchText = table.colour(B + SkinRecord::ListTextColour);
        // Only the text colour is required; the back colour is passed as it was read, present or
        // not.
        if (searchText)
            setWidgetColours(*form.searchBox, *searchText, searchBack);
        break;
    }
    // These frames need nothing here; LayoutFrameControls below arranges their controls.
    case Frame::Lyrics:
    case Frame::FileTypes:
    case Frame::Info:
        break;
    }
    // 17. The lyrics box; and the texts inside the frames.
    mFrames::LayoutFrameControls(form, frame, B, table);
}

void LoadSkinButton(MainControls& form, int E, int R, const SkinTable& table)
{
    // makeButton creates the button on its first request, so loading a skin is what first makes
    // each of these controls.
    loadPictureControl(*form.makeButton(static_cast<Button>(E)), R, table);
}

void LoadSkinToggle(MainControls& form, int E, int R, const SkinTable& table)
{
    loadPictureControl(*form.makeToggle(static_cast<Toggle>(E)), R, table);
}

void LoadSkinSlider(MainControls& form, int E, int R, const SkinTable& table)
{
    // The element is an index into sliders: 0 to 2 the fixed sliders, 3 onward the effects in the
    // effects table's order.
    OmSlider& slider = *form.makeSlider(static_cast<std::size_t>(E));
    if (const auto track = table.pictureNamedAt(R + SkinRecord::Slider::Track))
        slider.Picture(*track);
    if (const auto mask = table.pictureNamedAt(R + SkinRecord::Slider::StickMask))
        slider.StickMaskPicture(*mask);
    if (const auto stick = table.pictureNamedAt(R + SkinRecord::Slider::Stick))
        slider.StickPicture(*stick);
    // The stored whole number is passed on as a float; a zero is still applied, since only
    // presence is tested.
    if (const auto position = table.integer(R + SkinRecord::Slider::StickPosition))
        slider.StickPosition(static_cast<float>(*position));
    if (const auto vertical = table.flag(R + SkinRecord::Slider::Vertical))
        slider.Style(*vertical);
    const auto left = table.integer(R + SkinRecord::Slider::Left);
    const auto top = table.integer(R + SkinRecord::Slider::Top);
    const auto width = table.integer(R + SkinRecord::Slider::Width);
    const auto height = table.integer(R + SkinRecord::Slider::Height);
    if (left && top && width && height)
        slider.setGeometry(*left, *top, *width, *height);
    slider.setVisible(true);
}

void StyleSkinList(MainControls& form, OmList& list, int B, const SkinTable& table)
{
    // RedrawFlag is cleared before the font and colours change and set again at the end, and the
    // list is enabled whatever entries were found.
    list.RedrawFlag(false);
    QFont font = list.ListFont();
    if (const auto name = table.text(B + SkinRecord::ListFontName))
        font.setFamily(*name);
    if (const auto size = table.integer(B + SkinRecord::ListFontSize))
        font.setPointSize(*size);
    if (const auto italic = table.flag(B + SkinRecord::ListFontItalic))
        font.setItalic(*italic);
    if (const auto bold = table.flag(B + SkinRecord::ListFontBold))
        font.setBold(*bold);
    list.ListFont(font);
    if (const auto colour = table.colour(B + SkinRecord::ListBackColour))
        list.BackColor(*colour);
    if (const auto colour = table.colour(B + SkinRecord::ListFocusRectColour))
        list.FocusRectColor(*colour);
    if (const auto colour = table.colour(B + SkinRecord::ListSelColour1))
        list.SelColor1(*colour);
    if (const auto colour = table.colour(B + SkinRecord::ListSelColour2))
        list.SelColor2(*colour);
    if (const auto colour = table.colour(B + SkinRecord::ListSelTextColour))
        list.SelTextColor(*colour);
    // The pulse colours go to the form, not the list, and are set only as a pair: the start from
    // its own entry, the end from the selection text colour entry.
    const auto pulseStart = table.colour(B + SkinRecord::PulseStartColour);
    const auto pulseEnd = table.colour(B + SkinRecord::ListSelTextColour);
    if (pulseStart && pulseEnd) {
        form.pulseStart = qColour(*pulseStart);
        form.pulseEnd = qColour(*pulseEnd);
    }
    if (const auto colour = table.colour(B + SkinRecord::ListTextColour))
        list.TextColor(*colour);
    if (const auto colour = table.colour(B + SkinRecord::ListThumbBorderColour))
        list.ThumbBorderColor(*colour);
    if (const auto colour = table.colour(B + SkinRecord::ListThumbColour1))
        list.ThumbColor1(*colour);
    if (const auto colour = table.colour(B + SkinRecord::ListThumbColour2))
        list.ThumbColor2(*colour);
    // An item that would not play is drawn in the skin's colour for disabled
    // text, the one the menu's disabled items show.
    if (const auto colour = table.colour(B + SkinRecord::MenuColours + SkinRecord::MenuColour::DisabledDark))
        list.DimmedTextColor(*colour);
    list.Enabled(true);
    list.RedrawFlag(true);
}

}  // namespace omx::mSkin
