/*
 * Renders a preview sheet of one skin. It shows the main window with its text boxes, playlist,
 * buttons, switches and sliders placed from the skin table's records, together with a tooltip, a
 * menu, a file browser, the effects and lyrics frames, and a contact sheet of every control strip.
 * The constructor encodes each slot to a bitmap file and decodes it again once; every paint helper
 * reads from that cache, and control bands are cut by their decoded masks. render paints
 * everything in a fixed order onto a large canvas and crops it to the painted extent.
 */
#include "SkinPreview.h"

#include "Colours.h"
#include "WindowArt.h"
#include "skin/SkinRecord.h"

#include <QFontMetrics>

namespace omx::skinart {

namespace {

// Space around the whole sheet.
constexpr int kMargin = 12;
// Space between panels on the sheet.
constexpr int kGap = 6;
// Width reserved at the right of the playlist for the scroll bar; rows stop short of it.
constexpr int kScrollBarWidth = 12;
// The records of the controls on the window, and of the effects frame's sliders.
constexpr int kWindowButtons[]
    = { SkinRecord::ButtonClose, SkinRecord::ButtonMinimise, SkinRecord::ButtonMenu, SkinRecord::ButtonPrevious,
          SkinRecord::ButtonPlay, SkinRecord::ButtonPause, SkinRecord::ButtonStop, SkinRecord::ButtonNext,
          SkinRecord::ButtonAdd, SkinRecord::ButtonRemove, SkinRecord::ButtonMisc, SkinRecord::ButtonPlaylists };
// Switches are placed with the same record layout as buttons, so paintButtonRecord draws both.
constexpr int kWindowSwitches[]
    = { SkinRecord::ToggleAlwaysOnTop, SkinRecord::ToggleLyrics, SkinRecord::ToggleInfo, SkinRecord::ToggleEffects };
// The order must match labels and values in paintEffectsFrame, which index all three arrays by the
// same k.
constexpr int kEffectSliders[] = { SkinRecord::SliderTempo, SkinRecord::SliderPitch, SkinRecord::SliderEcho,
    SkinRecord::SliderReverb, SkinRecord::SliderBass, SkinRecord::SliderMiddle, SkinRecord::SliderTreble };

// Background of the whole preview sheet.
const QColor kSheet(0xE4, 0xE4, 0xE8);
// Pen colour for the contact sheet's row names.
const QColor kCaption(0x30, 0x30, 0x38);

QFont captionFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    return font;
}

void dottedFrame(QPainter& painter, const QRect& r, const QColor& colour)
{
    painter.save();
    QPen pen(colour);
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Shrinking by one pixel keeps the one-pixel pen inside r instead of on its right and bottom
    // neighbours.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    painter.restore();
}

void horizontalGradient(QPainter& painter, const QRect& r, const QColor& left, const QColor& right)
{
    // One column per pixel, going from 0 at the left column to 1 at the right. A 5-wide rect gets
    // 0, .25, .5, .75 and 1; a 1-wide rect gets only the left colour.
    for (int x = r.left(); x <= r.right(); ++x)
        painter.fillRect(QRect(x, r.top(), 1, r.height()),
            mix(left, right, r.width() > 1 ? double(x - r.left()) / (r.width() - 1) : 0));
}

void verticalGradient(QPainter& painter, const QRect& r, const QColor& top, const QColor& bottom)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        painter.fillRect(QRect(r.left(), y, r.width(), 1),
            mix(top, bottom, r.height() > 1 ? double(y - r.top()) / (r.height() - 1) : 0));
}

// Which picture a record's picture id names.
Art artOf(const SkinArt& art, int bitmapId)
{
    // Linear search over all slots; an id that matches no slot falls back to Background.
    for (const BitmapSlot& slot : bitmapSlots())
        if (art.base() + slot.offset == bitmapId)
            return slot.art;
    return Art::Background;
}

}  // namespace

// Every slot is decoded once here, and the conversion to RGB32 lets paintBand compare mask pixels
// as plain qRgb values.
SkinPreview::SkinPreview(const SkinArt& art)
    : m_art(art)
{
    // The pictures as the player gets them: written and read back as files.
    for (const BitmapSlot& slot : bitmapSlots())
        m_pictures.emplace(
            slot.art, QImage::fromData(art.bitmapFile(slot), "BMP").convertToFormat(QImage::Format_RGB32));
}

const QImage& SkinPreview::picture(Art art) const
{
    // at throws std::out_of_range for an art that has no slot in the cache.
    return m_pictures.at(art);
}

// nameId is the id of a font record; its name, point size, italic and bold are read at fixed
// offsets from it.
QFont SkinPreview::tableFont(int nameId) const
{
    const SkinTable& table = m_art.table();
    QFont font(table.text(nameId + SkinRecord::Font::Name));
    font.setPointSizeF(table.text(nameId + SkinRecord::Font::PointSize).toDouble());
    font.setItalic(table.flag(nameId + SkinRecord::Font::Italic));
    font.setBold(table.flag(nameId + SkinRecord::Font::Bold));
    return font;
}

void SkinPreview::paintBand(QPainter& painter, QPoint at, Art art, int band, int bands) const
{
    const QImage& strip = picture(art);
    // Bands are stacked vertically in equal heights; a 72-pixel strip with 3 bands gives 24-pixel
    // bands, and band 2 starts at y=48.
    const int height = strip.height() / bands;
    const QImage piece = strip.copy(0, band * height, strip.width(), height);
    // Cut by the mask bitmap itself, exactly as the player cuts it.
    const QImage mask = picture(*slotOf(art).mask);
    for (int y = 0; y < piece.height(); ++y)
        for (int x = 0; x < piece.width(); ++x)
            if (mask.pixel(x, y) != qRgb(255, 255, 255))
                painter.fillRect(QRect(at.x() + x, at.y() + y, 1, 1), piece.pixelColor(x, y));
}

void SkinPreview::paintButtonRecord(QPainter& painter, QPoint origin, int recordOffset, int band) const
{
    const SkinTable& table = m_art.table();
    const int record = m_art.base() + recordOffset;
    const Art art = artOf(m_art, table.integer(record + SkinRecord::Button::Picture));
    // The band count is the picture height over the mask height; a 120-pixel switch strip with a
    // 20-pixel mask gives 6.
    const int bands
        = picture(art).height() / picture(artOf(m_art, table.integer(record + SkinRecord::Button::Mask))).height();
    paintBand(painter,
        origin
            + QPoint(table.integer(record + SkinRecord::Button::Left), table.integer(record + SkinRecord::Button::Top)),
        art, band, bands);
}

void SkinPreview::paintSliderRecord(
    QPainter& painter, QPoint origin, int recordOffset, double value, int width, int height) const
{
    const SkinTable& table = m_art.table();
    const int record = m_art.base() + recordOffset;
    const QImage& track = picture(artOf(m_art, table.integer(record + SkinRecord::Slider::Track)));
    const bool vertical = table.flag(record + SkinRecord::Slider::Vertical);
    // A vertical slider is half the track's width wide and the given height tall. A horizontal one
    // takes the given width, or the record's width when that is 0, and half the track's height.
    const QRect area(origin
            + QPoint(table.integer(record + SkinRecord::Slider::Left), table.integer(record + SkinRecord::Slider::Top)),
        vertical ? QSize(track.width() / 2, height)
                 : QSize(width ? width : table.integer(record + SkinRecord::Slider::Width), track.height() / 2));
    const QRect band
        = vertical ? QRect(0, 0, track.width() / 2, track.height()) : QRect(0, 0, track.width(), track.height() / 2);
    painter.drawImage(area, track, band);
    const QSize stick = slotOf(Art::StickMask).size;
    // value runs from 0 to 1 across the free length. In an area 200 wide with a 12-wide stick,
    // 0.35 gives 188*0.35 = 65.8, so the stick sits 66 pixels in.
    const QPoint at = vertical ? QPoint(area.left(), area.top() + qRound((area.height() - stick.height()) * value))
                               : QPoint(area.left() + qRound((area.width() - stick.width()) * value), area.top());
    // Band 0 of the three-band stick strip is the one shown on sliders.
    paintBand(painter, at, Art::Stick, 0, 3);
}

void SkinPreview::paintTextBox(
    QPainter& painter, QPoint origin, int recordOffset, const QString& text, bool centred) const
{
    const SkinTable& table = m_art.table();
    const int record = m_art.base() + recordOffset;
    // The rectangle is read from the ids starting at the record's Left entry and moved into window
    // coordinates.
    const QRect box = table.rect(record + SkinRecord::TextBox::Left).translated(origin);
    painter.fillRect(box, table.colour(record + SkinRecord::TextBox::BackColour));
    painter.save();
    // Clipping keeps text longer than the box from spilling over the window art.
    painter.setClipRect(box);
    painter.setFont(tableFont(record + SkinRecord::TextBox::FontName));
    painter.setPen(table.colour(record + SkinRecord::TextBox::TextColour));
    painter.drawText(box, (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop | Qt::TextSingleLine, text);
    painter.restore();
}

void SkinPreview::paintPlaylist(QPainter& painter, QRect area) const
{
    const SkinTable& table = m_art.table();
    const int b = m_art.base();
    painter.fillRect(area, table.colour(b + SkinRecord::ListBackColour));
    const QFont font = tableFont(b + SkinRecord::ListFontName);
    painter.setFont(font);
    // Rows are two pixels taller than the font's line height.
    const int rowHeight = QFontMetrics(font).height() + 2;
    const QStringList titles {
        "Nightdrive Collective - Neon Harbour",
        "Ada Lune - Paper Satellites",
        "The Quiet Engines - Low Tide Signal",
        "Marlo & Finch - Sunday Static",
        "Kestrel Park - Glasshouse (Live)",
        "Velvet Orbit - Slow Carousel",
        "Juno Reyes - Tangerine Hours",
        "Brightwater - Northern Lights",
        "Copper Fields - Dust and Radio",
        "Ilse Varga - Seven Rooms",
        "Loam - Undertow",
        "Pale Semaphore - Field Recording 3",
        "Sorrel - Amber Frequencies",
        "The Lanterns - Harbour Song",
    };
    const int barLeft = area.right() + 1 - kScrollBarWidth;
    painter.save();
    painter.setClipRect(area);
    // Rows are drawn until the area is full, with the last one clipped; titles repeat once the
    // list runs out.
    for (int i = 0; i * rowHeight < area.height(); ++i) {
        const QRect row(area.left(), area.top() + i * rowHeight, area.width() - kScrollBarWidth, rowHeight);
        // The fourth and fifth rows are shown as selected, and the fifth also as current, with a
        // focus frame.
        const bool selected = i == 3 || i == 4;
        const bool current = i == 4;
        if (selected)
            horizontalGradient(painter, row, table.colour(b + SkinRecord::ListSelColour1),
                table.colour(b + SkinRecord::ListSelColour2));
        painter.setPen(selected || current ? table.colour(b + SkinRecord::ListSelTextColour)
                                           : table.colour(b + SkinRecord::ListTextColour));
        painter.drawText(row.adjusted(2, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
            QStringLiteral("%1. %2").arg(i + 1).arg(titles[i % titles.size()]));
        if (current)
            dottedFrame(painter, row, table.colour(b + SkinRecord::ListFocusRectColour));
    }
    // The thumb has a fixed place and size; its gradient runs from the second colour on the left
    // to the first on the right.
    const QRect thumb(barLeft, area.top() + 30, kScrollBarWidth, 46);
    horizontalGradient(
        painter, thumb, table.colour(b + SkinRecord::ListThumbColour2), table.colour(b + SkinRecord::ListThumbColour1));
    painter.setPen(table.colour(b + SkinRecord::ListThumbBorderColour));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(thumb.adjusted(0, 0, -1, -1));
    painter.restore();
}

void SkinPreview::paintWindow(QPainter& painter, QPoint origin) const
{
    // The background goes first, because every later element is painted over it.
    painter.drawImage(origin, picture(Art::Background));
    paintTextBox(painter, origin, SkinRecord::ScrollText,
        QStringLiteral("1. Nightdrive Collective - Neon Harbour  ---  1. Night"), false);
    paintTextBox(painter, origin, SkinRecord::InfoDisplay, QStringLiteral("1:42 | 4:07"), true);
    paintPlaylist(painter, m_art.table().rect(m_art.base() + SkinRecord::ListRect).translated(origin));
    for (const int record : kWindowButtons)
        paintButtonRecord(painter, origin, record);
    for (const int record : kWindowSwitches)
        paintButtonRecord(painter, origin, record);
    // The seek stick is placed at 35% and the volume stick at 80% of their travel.
    paintSliderRecord(painter, origin, SkinRecord::SliderSeek, 0.35);
    paintSliderRecord(painter, origin, SkinRecord::SliderVolume, 0.8);
}

void SkinPreview::paintEffectsFrame(QPainter& painter, QRect area) const
{
    const SkinTable& table = m_art.table();
    const int b = m_art.base();
    painter.fillRect(area, table.colour(b + SkinRecord::ListBackColour));
    const QFont font = tableFont(b + SkinRecord::ListFontName);
    painter.setFont(font);
    painter.setPen(table.colour(b + SkinRecord::ListTextColour));
    const QStringList labels { "Tempo = 0", "Pitch = 0", "Echo = 2", "Reverb = 0", "Bass = 4", "Middle = 0",
        "Treble = -3" };
    // Stick positions, from 0 to 1, for the seven sliders in kEffectSliders order.
    const double values[] = { 0.5, 0.5, 0.33, 0.0, 0.63, 0.5, 0.4 };
    for (int k = 0; k < 7; ++k) {
        const int record = b + kEffectSliders[k];
        const int top = table.integer(record + SkinRecord::Slider::Top);
        const int left = table.integer(record + SkinRecord::Slider::Left);
        // Each label is right-aligned in the space left of its slider, ending 10 pixels before the
        // slider's left edge.
        painter.drawText(QRect(area.left(), area.top() + top, left - 10, QFontMetrics(font).height()),
            Qt::AlignRight | Qt::AlignTop, labels[k]);
        // Slider records are relative to the frame, so the frame's top-left corner serves as their
        // origin.
        paintSliderRecord(painter, area.topLeft(), kEffectSliders[k], values[k]);
    }
    paintButtonRecord(painter, area.topLeft(), SkinRecord::ButtonReset);
}

void SkinPreview::paintLyricsFrame(QPainter& painter, QRect area) const
{
    const SkinTable& table = m_art.table();
    const int b = m_art.base();
    painter.fillRect(area, table.colour(b + SkinRecord::ListBackColour));
    painter.setFont(tableFont(b + SkinRecord::ListFontName));
    painter.setPen(table.colour(b + SkinRecord::ListTextColour));
    painter.drawText(area.adjusted(4, 2, -16, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
        QStringLiteral("Neon harbour, lights on the water\nengines humming under the pier\n\n"
                       "we drove all night to find the morning\nand the radio kept us near"));
    // The scroll track holds two bands side by side, so one band is half its width; the slider
    // sits flush right and spans the frame's full height.
    const int sliderWidth = picture(Art::ScrollTrack).width() / 2;
    paintSliderRecord(painter, area.topLeft() + QPoint(area.width() - sliderWidth, 0), SkinRecord::SliderLyrics, 0.2, 0,
        area.height());
}

void SkinPreview::paintBrowser(QPainter& painter, QRect area) const
{
    const SkinTable& table = m_art.table();
    const int b = m_art.base();
    painter.fillRect(area, table.colour(b + SkinRecord::ListBackColour));
    const QFont font = tableFont(b + SkinRecord::ListFontName);
    painter.setFont(font);
    // Rows are at least 17 pixels so the 16-pixel icons fit, and they are centred by
    // (rowHeight-16)/2.
    const int rowHeight = std::max(QFontMetrics(font).height() + 2, 17);
    const QList<QPair<Art, QString>> rows { { Art::DriveImage, "[.]" }, { Art::FolderImage, "[..]" },
        { Art::FolderImage, "[Albums]" }, { Art::FolderImage, "[Singles]" }, { Art::FileImage, "Neon Harbour.mp3" },
        { Art::FileImage, "Undertow.ogg" }, { Art::DriveImage, "[/media/usb Music]" } };
    for (int i = 0; i < rows.size(); ++i) {
        const QRect row(area.left(), area.top() + i * rowHeight, area.width(), rowHeight);
        // Only the second row is selected, and its gradient starts 20 pixels in, leaving the icon
        // column plain.
        if (i == 1)
            horizontalGradient(painter, row.adjusted(20, 0, 0, 0), table.colour(b + SkinRecord::ListSelColour1),
                table.colour(b + SkinRecord::ListSelColour2));
        painter.drawImage(row.left() + 2, row.top() + (rowHeight - 16) / 2, picture(rows[i].first));
        painter.setPen(
            i == 1 ? table.colour(b + SkinRecord::ListSelTextColour) : table.colour(b + SkinRecord::ListTextColour));
        painter.drawText(row.adjusted(22, 1, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, rows[i].second);
    }
}

void SkinPreview::paintTooltip(QPainter& painter, QPoint at, const QString& text) const
{
    // The tooltip's font is fixed here rather than read from the skin table; only its text colour
    // comes from the table.
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    const int textWidth = QFontMetrics(font).horizontalAdvance(text);
    const QImage& left = picture(Art::TipLeft);
    const QImage& right = picture(Art::TipRight);
    // The width is left cap + text + right cap; the height is the left cap's height.
    const QRect whole(at, QSize(left.width() + textWidth + right.width(), left.height()));
    painter.save();
    painter.setClipRect(whole);
    // The middle piece is stretched from after the left cap and clipped at the right; both caps
    // are painted afterwards so they cover its ends.
    painter.drawImage(QRect(at.x() + left.width(), at.y(), whole.width(), left.height()), picture(Art::TipMiddle));
    painter.drawImage(at, left);
    // Placing it at whole.right()+1-width puts the right cap flush with the tooltip's right edge.
    painter.drawImage(whole.right() + 1 - right.width(), at.y(), right);
    painter.setFont(font);
    painter.setPen(m_art.table().colour(m_art.base() + SkinRecord::TipTextColour));
    painter.drawText(whole, Qt::AlignCenter, text);
    painter.restore();
}

// Returns the menu's total height so that render can place the browser below it.
int SkinPreview::paintMenu(QPainter& painter, QPoint at) const
{
    const SkinTable& table = m_art.table();
    const int c = m_art.base() + SkinRecord::MenuColours;
    // The menu's colours are read at fixed offsets from the MenuColours record.
    const auto colour = [&](int i) { return table.colour(c + i); };
    const QFont font = tableFont(m_art.base() + SkinRecord::MenuFontName);
    painter.setFont(font);
    const int h = 18;
    const int width = 170;
    struct Item {
        QString text;
        QString shortcut;
        enum { Normal, Header, Selected, Disabled, Separator } kind;
    };
    const QList<Item> items { { "Ombrix", "", Item::Header }, { "Play", "X", Item::Normal },
        { "Pause", "C", Item::Selected }, { "Stop", "V", Item::Normal }, { "", "", Item::Separator },
        { "Edit lyrics", "", Item::Disabled }, { "Skins", "", Item::Normal }, { "Exit", "Alt+F4", Item::Normal } };
    int y = at.y();
    const QImage& tile = picture(Art::MenuTile);
    for (const Item& item : items) {
        // With integer division, separators are 18/7 = 2 pixels, the header is 13 and other items
        // 18.
        const int height = item.kind == Item::Separator ? h / 7 : item.kind == Item::Header ? h - 5 : h;
        const QRect r(at.x(), y, width, height);
        if (item.kind == Item::Header) {
            verticalGradient(
                painter, r, colour(SkinRecord::MenuColour::HeaderFirst), colour(SkinRecord::MenuColour::HeaderSecond));
            painter.setPen(colour(SkinRecord::MenuColour::HeaderText));
            painter.drawText(r, Qt::AlignCenter, item.text);
        } else if (item.kind == Item::Separator) {
            horizontalGradient(painter, r, colour(SkinRecord::MenuColour::SeparatorFirst),
                colour(SkinRecord::MenuColour::SeparatorSecond));
        } else {
            // The tile is aligned to the menu's origin, as the menu lays it.
            painter.drawTiledPixmap(r, QPixmap::fromImage(tile), QPoint(0, y - at.y()));
            // Text starts h-2 = 16 pixels in, leaving a gutter on the left, and shortcuts stop 6
            // pixels short of the right edge.
            const QRect text = r.adjusted(h - 2, 0, -6, 0);
            if (item.kind == Item::Selected) {
                horizontalGradient(painter, r, colour(SkinRecord::MenuColour::SelectionLeft),
                    colour(SkinRecord::MenuColour::SelectionRight));
                dottedFrame(painter, r, colour(SkinRecord::MenuColour::SelectionText));
            }
            if (item.kind == Item::Disabled) {
                painter.setPen(colour(SkinRecord::MenuColour::DisabledLight));
                // Disabled text is drawn twice: a light copy offset by (1,2), then the dark copy
                // at its normal place below.
                painter.drawText(text.translated(1, 2), Qt::AlignLeft | Qt::AlignVCenter, item.text);
                painter.setPen(colour(SkinRecord::MenuColour::DisabledDark));
            } else {
                painter.setPen(item.kind == Item::Selected ? colour(SkinRecord::MenuColour::SelectionText)
                                                           : colour(SkinRecord::MenuColour::ItemText));
            }
            painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, item.text);
            painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, item.shortcut);
        }
        y += height;
    }
    // For these items this is 13 + 6*18 + 2 = 123.
    return y - at.y();
}

QSize SkinPreview::paintContactSheet(QPainter& painter, QPoint at) const
{
    struct Row {
        QString name;
        Art art;
        int bands;
    };
    const QList<Row> rows {
        { "menu", Art::MenuButton, 3 },
        { "on top", Art::PinSwitch, 6 },
        { "minimise", Art::MinimiseButton, 3 },
        { "close", Art::CloseButton, 3 },
        { "previous", Art::PreviousButton, 3 },
        { "play", Art::PlayButton, 3 },
        { "pause", Art::PauseButton, 3 },
        { "stop", Art::StopButton, 3 },
        { "next", Art::NextButton, 3 },
        { "add", Art::AddButton, 3 },
        { "remove", Art::RemoveButton, 3 },
        { "misc", Art::MiscButton, 3 },
        { "playlists", Art::PlaylistsButton, 3 },
        { "effects", Art::EffectsSwitch, 6 },
        { "file info", Art::InfoSwitch, 6 },
        { "lyrics", Art::LyricsSwitch, 6 },
        { "reset", Art::ResetButton, 3 },
        { "stick", Art::Stick, 3 },
    };
    const QColor ground = m_art.theme().bodyTop;
    painter.setFont(captionFont());
    int y = at.y();
    int right = at.x();
    for (const Row& row : rows) {
        const QImage& strip = picture(row.art);
        // Buttons have 3 bands and switches 6, as listed in rows.
        const int bandHeight = strip.height() / row.bands;
        painter.setPen(kCaption);
        painter.drawText(QRect(at.x(), y, 60, bandHeight + 4), Qt::AlignLeft | Qt::AlignVCenter, row.name);
        int x = at.x() + 62;
        for (int band = 0; band < row.bands; ++band) {
            // Each band sits on the theme's body colour with a 2-pixel border, so transparent mask
            // pixels show that colour.
            painter.fillRect(QRect(x, y, strip.width() + 4, bandHeight + 4), ground);
            paintBand(painter, QPoint(x + 2, y + 2), row.art, band, row.bands);
            // After the third band the spacing grows from 2 to 8, splitting a switch's six bands
            // into two groups of three.
            x += strip.width() + 4 + (band == 2 ? 8 : 2);
        }
        right = std::max(right, x);
        // Each row advances by its band height plus 4 padding and 3 spacing.
        y += bandHeight + 4 + 3;
    }
    // The tracks, both bands.
    for (const Art art : { Art::VolumeTrack, Art::SeekTrack }) {
        painter.setPen(kCaption);
        painter.drawText(
            QRect(at.x(), y, 60, 26), Qt::AlignLeft | Qt::AlignVCenter, art == Art::SeekTrack ? "seek" : "volume");
        // Tracks are drawn whole, so both bands show.
        painter.drawImage(at.x() + 62, y, picture(art));
        right = std::max(right, at.x() + 62 + picture(art).width());
        y += picture(art).height() + 4;
    }
    // The size is measured from at, covering the widest row and all rows painted.
    return { right - at.x(), y - at.y() };
}

QImage SkinPreview::render() const
{
    const QSize window = picture(Art::Background).size();
    const QRect playlist = m_art.table().rect(m_art.base() + SkinRecord::ListRect);
    // Painted on a generous canvas, then cut to what was painted.
    QImage sheet(1600, 1200, QImage::Format_RGB32);
    sheet.fill(kSheet);
    QPainter painter(&sheet);
    paintWindow(painter, QPoint(kMargin, kMargin));

    // To the right of the window: a tooltip, a menu and the file browser.
    const int right = kMargin + window.width() + kGap * 2;
    paintTooltip(painter, QPoint(right, kMargin), QStringLiteral("Always on top"));
    // The menu starts 34 pixels down, below the tooltip.
    const int menuHeight = paintMenu(painter, QPoint(right, kMargin + 34));
    // The browser is sized for its 7 rows at the 17-pixel minimum row height.
    paintBrowser(painter, QRect(right, kMargin + 34 + menuHeight + kGap, 180, 7 * 17));

    // Below: the effects and lyrics frames over the playlist's rectangle.
    const int framesTop = kMargin + window.height() + kGap;
    paintEffectsFrame(painter, QRect(QPoint(kMargin, framesTop), playlist.size()));
    paintLyricsFrame(painter, QRect(QPoint(kMargin + playlist.width() + kGap, framesTop), playlist.size()));

    // The contact sheet starts to the right of the two frames, which are each as wide as the
    // playlist.
    const QPoint sheetAt(kMargin + 2 * (playlist.width() + kGap) + kGap, kMargin);
    const QSize contacts = paintContactSheet(painter, sheetAt);
    // The painter is ended before copying, so the image is no longer being painted on.
    painter.end();
    // The crop reaches the contact sheet's right edge plus a margin, and the lower of the frames'
    // bottom and the contact sheet's bottom plus a margin.
    return sheet.copy(0, 0, sheetAt.x() + contacts.width() + kMargin,
        std::max(framesTop + playlist.height(), sheetAt.y() + contacts.height()) + kMargin);
}

}  // namespace omx::skinart
