#pragma once

// Where each entry of a skin sits, as an offset from the skin's base id B
// (the directory's entry k holds B of skin k). Strings and bitmaps are
// numbered apart: B + TipMiddle is a bitmap, B + TipTextColour a string,
// and both are B + 7. The player reads a skin through these, and the art
// tool draws and previews the bitmaps from the same records.
namespace omx::SkinRecord {

// Bitmaps at fixed offsets.
inline constexpr int Background = 0;
inline constexpr int MenuTile = 2;
// The file browser's item images, in the order of the list's image indexes.
inline constexpr int DriveImage = 3;
inline constexpr int FolderImage = 4;
inline constexpr int FileImage = 5;
inline constexpr int TipLeft = 6;
inline constexpr int TipMiddle = 7;
inline constexpr int TipRight = 8;

// Strings.
inline constexpr int TipTextColour = 7;
inline constexpr int SkinName = 8;

// Button and toggle records (see Button below).
inline constexpr int ButtonClose = 9;
inline constexpr int ButtonMinimise = 14;
inline constexpr int ButtonMenu = 19;
inline constexpr int ToggleAlwaysOnTop = 24;
inline constexpr int ButtonAdd = 90;
inline constexpr int ButtonRemove = 95;
inline constexpr int ButtonMisc = 100;
inline constexpr int ToggleLyrics = 105;
inline constexpr int ToggleInfo = 110;
inline constexpr int ButtonPrevious = 140;
inline constexpr int ButtonPlay = 145;
inline constexpr int ButtonPause = 150;
inline constexpr int ButtonStop = 155;
inline constexpr int ButtonNext = 160;
inline constexpr int ToggleEffects = 190;
inline constexpr int ButtonReset = 265;
inline constexpr int ButtonPlaylists = 270;

// Slider records (see Slider below).
inline constexpr int SliderSeek = 120;
inline constexpr int SliderVolume = 130;
inline constexpr int SliderLyrics = 180;
inline constexpr int SliderTempo = 195;
inline constexpr int SliderPitch = 205;
inline constexpr int SliderEcho = 215;
inline constexpr int SliderReverb = 225;
inline constexpr int SliderBass = 235;
inline constexpr int SliderMiddle = 245;
inline constexpr int SliderTreble = 255;

// Text box records (see TextBox below).
inline constexpr int ScrollText = 29;
inline constexpr int InfoDisplay = 170;

// The playlist's rectangle (see Rect below); the other lists and the frames
// take its size.
inline constexpr int ListRect = 39;
// The lists' font and colours.
inline constexpr int ListFontName = 43;
inline constexpr int ListFontSize = 44;
inline constexpr int ListFontItalic = 45;
inline constexpr int ListFontBold = 46;
inline constexpr int ListBackColour = 47;
inline constexpr int ListFocusRectColour = 48;
inline constexpr int ListSelColour1 = 49;
inline constexpr int ListSelColour2 = 50;
// The playlist's pulsing highlight runs from PulseStartColour to
// ListSelTextColour.
inline constexpr int PulseStartColour = 51;
inline constexpr int ListSelTextColour = 52;
inline constexpr int ListTextColour = 53;
inline constexpr int ListThumbBorderColour = 54;
inline constexpr int ListThumbColour1 = 55;
inline constexpr int ListThumbColour2 = 56;

// The popup menu's font, and its colours (see MenuColour below).
inline constexpr int MenuFontName = 65;
inline constexpr int MenuFontSize = 66;
inline constexpr int MenuFontItalic = 67;
inline constexpr int MenuFontBold = 68;
inline constexpr int MenuColours = 69;

// A button or toggle record: picture and mask bitmap ids, the caption (the
// tooltip's text) and the position.
namespace Button {
inline constexpr int Picture = 0;
inline constexpr int Mask = 1;
inline constexpr int Caption = 2;
inline constexpr int Left = 3;
inline constexpr int Top = 4;
inline constexpr int Size = 5;
}  // namespace Button

// A slider record: track, stick and stick mask bitmap ids, the stick's
// offset across the track, "True" when vertical, then the rectangle.
namespace Slider {
inline constexpr int Track = 0;
inline constexpr int Stick = 1;
inline constexpr int StickMask = 2;
inline constexpr int StickPosition = 3;
inline constexpr int Vertical = 4;
inline constexpr int Left = 5;
inline constexpr int Top = 6;
inline constexpr int Width = 7;
inline constexpr int Height = 8;
inline constexpr int Size = 9;
}  // namespace Slider

// Four strings: left, top, width, height.
namespace Rect {
inline constexpr int Left = 0;
inline constexpr int Top = 1;
inline constexpr int Width = 2;
inline constexpr int Height = 3;
inline constexpr int Size = 4;
}  // namespace Rect

// Four strings from a font's name on: name, size in points, italic, bold.
namespace Font {
inline constexpr int Name = 0;
inline constexpr int PointSize = 1;
inline constexpr int Italic = 2;
inline constexpr int Bold = 3;
inline constexpr int Size = 4;
}  // namespace Font

// A text box record: a Rect, the back and text colours, then a Font.
namespace TextBox {
inline constexpr int Left = Rect::Left;
inline constexpr int Top = Rect::Top;
inline constexpr int Width = Rect::Width;
inline constexpr int Height = Rect::Height;
inline constexpr int BackColour = 4;
inline constexpr int TextColour = 5;
inline constexpr int FontName = 6;
inline constexpr int FontSize = FontName + Font::PointSize;
inline constexpr int Italic = FontName + Font::Italic;
inline constexpr int Bold = FontName + Font::Bold;
inline constexpr int Size = FontName + Font::Size;
}  // namespace TextBox

// The popup menu's colours from MenuColours on, in the order the menu takes
// them.
namespace MenuColour {
inline constexpr int ItemBack = 0;
inline constexpr int ItemText = 1;
inline constexpr int DisabledLight = 2;
inline constexpr int DisabledDark = 3;
inline constexpr int SelectionLeft = 4;
inline constexpr int SelectionRight = 5;
inline constexpr int SelectionText = 6;
inline constexpr int HeaderFirst = 7;
inline constexpr int HeaderSecond = 8;
inline constexpr int HeaderText = 9;
inline constexpr int SeparatorFirst = 10;
inline constexpr int SeparatorSecond = 11;
inline constexpr int Count = 12;
}  // namespace MenuColour

// The lists' and the menu's fonts are read as a Font from their name, too.
static_assert(ListFontName + Font::Bold == ListFontBold && MenuFontName + Font::Bold == MenuFontBold);

}  // namespace omx::SkinRecord
