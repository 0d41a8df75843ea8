/*
 * Draws a ListItems store into an off-screen picture (m_surface) and copies that picture to the
 * widget in paintEvent. The store reports its changes through the repaint hook, which leads to
 * DisplayList, a background fill or HighlightCurrent. DisplayList redraws every visible row plus
 * the scroll bar, and RepaintBatch defers it until the outermost batch ends. DisplayMarkedRows
 * patches only the selected and current rows, keeps their rendered pixels in m_pulseFrames keyed
 * by colours, and tries m_writer before falling back to update. Whenever drawsNow is false,
 * drawing only marks the surface stale; showEvent or paintEvent draws it later.
 */
#include "OmList.h"

#include "FocusFrame.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QRegion>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

namespace omx {

namespace {

// Copies `height` whole pixel rows, as wide as the narrower picture, from
// one picture of 32-bit pixels to another.
void copyRows(const QImage& from, int fromTop, QImage& to, int toTop, int height)
{
    // Four bytes per pixel, so both pictures must use 32-bit formats.
    const auto bytes = static_cast<std::size_t>(std::min(from.width(), to.width())) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(to.scanLine(toTop + y), from.constScanLine(fromTop + y), bytes);
}

// A colour value with this bit set names a system colour by its low byte; others are 0xRRGGBB.
constexpr std::uint32_t kSystemColourFlag = 0x80000000u;

QColor rgb(std::uint32_t value)
{
    // 0x606060 gives (96, 96, 96); the top byte, the flag included, is ignored.
    return QColor((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

// The desktop's colour for a system colour index; white (every channel 255)
// for an index that names none.
QColor systemColour(std::uint32_t index)
{
    // The index is searched linearly among these 18 pairs; any index not listed falls through to
    // white.
    static constexpr std::array<std::pair<std::uint32_t, QPalette::ColorRole>, 18> roles = { {
        { 0, QPalette::Button },
        { 1, QPalette::Window },
        { 2, QPalette::Highlight },
        { 4, QPalette::Window },
        { 5, QPalette::Base },
        { 6, QPalette::Dark },
        { 7, QPalette::WindowText },
        { 8, QPalette::Text },
        { 9, QPalette::HighlightedText },
        { 13, QPalette::Highlight },
        { 14, QPalette::HighlightedText },
        { 15, QPalette::Button },
        { 16, QPalette::Dark },
        { 18, QPalette::ButtonText },
        { 20, QPalette::Light },
        { 21, QPalette::Shadow },
        { 22, QPalette::Midlight },
        { 24, QPalette::ToolTipBase },
    } };
    for (const auto& [known, role] : roles)
        if (known == index)
            return QApplication::palette().color(role);
    return QColor(255, 255, 255);
}

// n columns from `left` to `right`, every row alike: column x gets
// left + (right - left) * x / (n - 1) per channel, truncated toward zero.
QImage horizontalGradient(int n, int height, const QColor& left, const QColor& right)
{
    QImage image(std::max(n, 0), std::max(height, 0), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    // For n = 5 between red 96 and 224, column 2 gets 96 + 128 * 2 / 4 = 160. A single column
    // takes half of each end, 48 + 112 = 160, which avoids dividing by zero.
    const auto channel = [n](int l, int r, int x) { return n == 1 ? l / 2 + r / 2 : l + (r - l) * x / (n - 1); };
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(0));
    for (int x = 0; x < n; ++x)
        row[x] = qRgb(channel(left.red(), right.red(), x), channel(left.green(), right.green(), x),
            channel(left.blue(), right.blue(), x));
    // Only the first row is computed; the others are copies of it.
    for (int y = 1; y < height; ++y)
        std::copy_n(row, n, reinterpret_cast<QRgb*>(image.scanLine(y)));
    return image;
}

// The gradient stretched or squeezed to `width` columns so that its first and
// last columns land on the first and last pixel whatever the width.
QImage stretchedColumns(const QImage& source, int width)
{
    if (source.isNull() || width <= 0)
        return {};
    QImage out(width, source.height(), QImage::Format_RGB32);
    const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(0));
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(0));
    const std::int64_t last = source.width() - 1;
    for (int x = 0; x < width; ++x)
        row[x] = from[width == 1 ? 0 : x * last / (width - 1)];
    for (int y = 1; y < out.height(); ++y)
        std::copy_n(row, width, reinterpret_cast<QRgb*>(out.scanLine(y)));
    return out;
}

// A one-pixel outline of every other pixel, the pattern fixed to the surface
// so that neighbouring frames line up.
void dottedFrame(QPainter& painter, QRect frame, const QColor& colour)
{
    QList<QPoint> dots;
    const auto dot = [&dots](int x, int y) {
        // The parity of x + y ties the dots to surface coordinates rather than to the frame's
        // corner.
        if ((x + y) % 2 == 0)
            dots.append(QPoint(x, y));
    };
    for (int x = frame.left(); x <= frame.right(); ++x) {
        dot(x, frame.top());
        dot(x, frame.bottom());
    }
    // The sides skip the top and bottom rows, whose pixels the loop above already took.
    for (int y = frame.top() + 1; y < frame.bottom(); ++y) {
        dot(frame.left(), y);
        dot(frame.right(), y);
    }
    painter.setPen(colour);
    painter.drawPoints(dots.constData(), static_cast<int>(dots.size()));
}

std::uint32_t colourProperty(const StoredProperties& properties, const char* key, std::uint32_t fallback)
{
    const QVariant value = properties.value(QString::fromLatin1(key));
    if (!value.isValid())
        return fallback;
    bool ok = false;
    std::uint32_t colour = 0;
    // Numbers are taken as they are. A string is read as hex after dropping a leading "0x" or "&H"
    // and a trailing "&", so "&H606060&" gives 0x606060. Unreadable text gives the fallback.
    if (value.typeId() != QMetaType::QString) {
        colour = value.toUInt(&ok);
    } else {
        // Hexadecimal text: "606060", "0x606060" or "&H606060&".
        QString text = value.toString().trimmed();
        if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
            || text.startsWith(QLatin1String("&H"), Qt::CaseInsensitive))
            text.remove(0, 2);
        if (text.endsWith(QLatin1Char('&')))
            text.chop(1);
        colour = text.toUInt(&ok, 16);
    }
    return ok ? colour : fallback;
}

bool booleanProperty(const StoredProperties& properties, const char* key, bool fallback)
{
    const QVariant value = properties.value(QString::fromLatin1(key));
    // Only a missing key gives the fallback; any stored value goes through QVariant::toBool.
    return value.isValid() ? value.toBool() : fallback;
}

std::int32_t integerProperty(const StoredProperties& properties, const char* key, std::int32_t fallback)
{
    bool ok = false;
    // A missing key yields an invalid variant, so ok stays false and the fallback is returned, as
    // it is for any non-integer value.
    const std::int32_t value = properties.value(QString::fromLatin1(key)).toInt(&ok);
    return ok ? value : fallback;
}

}  // namespace

OmList::OmList(QWidget* parent)
    : QWidget(parent)
{
    // paintEvent covers every rectangle it is asked for from the surface, so Qt need not erase
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    m_items.setRepaintHook([this](ListItems::Repaint what) { onStoreRepaint(what); });
    // Key repeat fires once per start; the edge-scroll and thumb-drag timers repeat at their
    // intervals.
    m_repeatTimer.setSingleShot(true);
    connect(&m_repeatTimer, &QTimer::timeout, this, &OmList::repeatTick);
    m_edgeTimer.setInterval(kEdgeScrollMs);
    connect(&m_edgeTimer, &QTimer::timeout, this, &OmList::edgeScrollTick);
    m_thumbTimer.setInterval(kThumbStepMs);
    connect(&m_thumbTimer, &QTimer::timeout, this, &OmList::thumbDragTick);
    // An empty property set gives every field below its default and lays out the rows.
    readProperties({});
}

void OmList::readProperties(const StoredProperties& properties)
{
    const QVariant storedFont = properties.value(QStringLiteral("ListFont"));
    // The font is taken either as a stored QFont or as text that QFont::fromString accepts;
    // anything else leaves the current font.
    if (storedFont.canConvert<QFont>() && storedFont.typeId() == QMetaType::QFont)
        setFont(storedFont.value<QFont>());
    else if (QFont parsed; storedFont.isValid() && parsed.fromString(storedFont.toString()))
        setFont(parsed);
    m_backColor = colourProperty(properties, "BackColor", 0x606060);
    m_dragEnabled = booleanProperty(properties, "DragEnabled", false);
    setEnabled(booleanProperty(properties, "Enabled", true));
    m_focusRectColor = colourProperty(properties, "FocusRectColor", 0);
    m_itemImageSize = integerProperty(properties, "ItemImageSize", 0);
    m_items.ListCurrent(integerProperty(properties, "ListCurrent", -1));
    m_items.newIndex(integerProperty(properties, "NewIndex", -1));
    m_items.RedrawFlag(booleanProperty(properties, "RedrawFlag", true));
    m_selColor1 = colourProperty(properties, "SelColor1", 0x606060);
    m_selColor2 = colourProperty(properties, "SelColor2", 0xE0E0E0);
    m_selTextColor = colourProperty(properties, "SelTextColor", 0);
    m_showItemImages = booleanProperty(properties, "ShowItemImages", false);
    m_showSelectRect = booleanProperty(properties, "ShowSelectRect", true);
    m_showNumeric = booleanProperty(properties, "ShowNumeric", true);
    // Sets the sorted flags without sorting the items.
    m_items.restoreSorted(booleanProperty(properties, "Sorted", true));
    m_textColor = colourProperty(properties, "TextColor", 0);
    m_thumbBorderColor = colourProperty(properties, "ThumbBorderColor", 0xE0E0E0);
    m_thumbColor1 = colourProperty(properties, "ThumbColor1", 0);
    m_thumbColor2 = colourProperty(properties, "ThumbColor2", 0x909090);
    // No range is shown after loading, so DisplayList paints only the background until something
    // sets a range.
    m_items.ListIndex(0);
    m_items.setVisibleRange(-1, -1);
    // This comes last because the layout needs the font, image size and colours set above.
    computeMetrics();
}

QColor OmList::colour(std::uint32_t value) const
{
    // Only values passed through here honour the system-colour flag; rgb() reads the low 24 bits.
    return value & kSystemColourFlag ? systemColour(value & 0xFFu) : rgb(value);
}

void OmList::onStoreRepaint(ListItems::Repaint what)
{
    switch (what) {
    case ListItems::Repaint::List:
        DisplayList();
        break;
    case ListItems::Repaint::ClearedSurface:
        // An emptied list needs no bar, so the full width is free for rows.
        m_barWidth = 0;
        fillSurface(rgb(m_backColor));
        refreshSurface();
        break;
    case ListItems::Repaint::HighlightCurrent:
        HighlightCurrent();
        break;
    }
}

void OmList::computeMetrics()
{
    // The gradients depend on rowHeight and height, so they are rebuilt after the layout, then the
    // surface is blanked.
    m_layout.compute(QFontMetrics(font()).height(), m_showItemImages, m_itemImageSize, height());
    m_items.setVisibleRowCount(m_layout.visibleRows);
    rebuildGradients();
    fillSurface(rgb(m_backColor));
    refreshSurface();
}

void OmList::rebuildGradients()
{
    m_selGradient = horizontalGradient(width(), m_layout.rowHeight, colour(m_selColor1), colour(m_selColor2));
    m_selBand = {};
    m_thumbGradient = horizontalGradient(ListLayout::kBarWidth, height(), colour(m_thumbColor2), colour(m_thumbColor1));
}

bool OmList::surfaceFitsWidget() const
{
    // Both the logical size and the pixel ratio must match; a move to a screen with another zoom
    // counts as a misfit.
    return m_surface.deviceIndependentSize().toSize() == size() && m_surface.devicePixelRatio() == devicePixelRatioF();
}

void OmList::fillSurface(const QColor& colour)
{
    // Not drawing now leaves the surface stale for showEvent or the next paintEvent to redraw.
    if (!drawsNow()) {
        m_surfaceStale = true;
        return;
    }
    // Everything on the surface is painted over, so a new size needs no copy.
    if (!surfaceFitsWidget()) {
        // The screen's pixels, not the widget's: at a zoom of 2 the rows'
        // text is drawn at twice the size, not blown up.
        const qreal ratio = devicePixelRatioF();
        // The picture has the screen's pixel count, size times ratio, and is tagged with the ratio
        // so painters still use widget coordinates.
        m_surface = QImage(size() * ratio, QImage::Format_RGB32);
        m_surface.setDevicePixelRatio(ratio);
    }
    m_surface.fill(colour);
}

void OmList::paintEvent(QPaintEvent* event)
{
    // Grabbed while hidden, the list draws what it holds now.
    if (m_surfaceStale) {
        // m_drawingHidden is raised only for this one DisplayList call.
        m_drawingHidden = true;
        DisplayList();
        m_drawingHidden = false;
    }
    QPainter painter(this);
    const QRect area = event->rect();
    const qreal ratio = m_surface.devicePixelRatio();
    // Surface pixels are read at the ratio's scale: at 2, widget area (10, 20, 30x40) comes from
    // surface pixels (20, 40, 60x80).
    painter.drawImage(area, m_surface, QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
    // The keyboard frame goes onto the widget only, never into the surface, so copies of the
    // surface never carry it.
    if (m_keyboardFocus && hasFocus())
        drawFocusFrame(painter, rect());
}

const QStaticText& OmList::rowText(const QString& text)
{
    // Enough for every row a screen shows, many times over.
    constexpr qsizetype kKept = 512;
    // A font change or 512 kept layouts drop the whole cache at once rather than evicting entries.
    if (m_rowTextsFont != font() || m_rowTexts.size() >= kKept) {
        m_rowTexts.clear();
        m_rowTextsFont = font();
    }
    auto laidOut = m_rowTexts.find(text);
    if (laidOut == m_rowTexts.end()) {
        // One line, whatever line breaks a tag brings, and no markup.
        QString line = text;
        for (QChar& c : line) {
            if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
                c = u' ';
        }
        QStaticText staticText(line);
        staticText.setTextFormat(Qt::PlainText);
        staticText.prepare(QTransform(), font());
        // The key is the text as given, while the laid-out copy has its line breaks turned into
        // spaces.
        laidOut = m_rowTexts.insert(text, staticText);
    }
    return *laidOut;
}

void OmList::normaliseRange()
{
    const std::int32_t count = m_items.ListCount();
    const std::int32_t rows = m_layout.visibleRows;
    std::int32_t first = m_items.firstVisibleIndex();
    std::int32_t last = m_items.lastVisibleIndex();
    // With more items than rows, a range that holds the last item is pinned to the end: count 48
    // and rows 10 with range 42..49 becomes 38..47. Otherwise the range is stretched from first to
    // a full screen. When everything fits, all items show, and an empty list gives 0..-1.
    if (rows < count) {
        if (count - 1 >= first && count - 1 <= last) {
            last = count - 1;
            first = count - rows;
        } else {
            last = first + rows - 1;
        }
    } else {
        first = 0;
        last = count - 1;
    }
    m_items.setVisibleRange(first, last);
}

void OmList::DisplayList(float vThumbYPos)
{
    // Inside a RepaintBatch a plain redraw waits for the batch to end; a redraw that places a
    // dragged thumb (vThumbYPos not -1) still goes through.
    if (m_batchDepth > 0 && vThumbYPos == -1) {
        m_displayPending = true;
        return;
    }
    // The bar appears only when the items outnumber the rows.
    m_barWidth = m_layout.visibleRows < m_items.ListCount() ? ListLayout::kBarWidth : 0;
    // A first index of -1 means no range has been set, so there is nothing to normalise.
    if (m_items.firstVisibleIndex() != -1) {
        normaliseRange();
        m_topIndex = m_items.firstVisibleIndex();
    }
    if (!drawsNow()) {
        m_surfaceStale = true;
        return;
    }
    m_surfaceStale = false;
    fillSurface(rgb(m_backColor));
    if (m_items.firstVisibleIndex() == -1) {
        refreshSurface();
        return;
    }
    {
        QPainter painter(&m_surface);
        painter.setFont(font());
        for (std::int32_t index = m_items.firstVisibleIndex(); index <= m_items.lastVisibleIndex(); ++index)
            paintItem(painter, index);
    }
    if (m_barWidth != 0)
        paintScrollBar(vThumbYPos);
    refreshSurface();
}

void OmList::DisplayMarkedRows()
{
    // A pending display has nothing up to date to patch.
    if (m_batchDepth > 0 || m_surfaceStale || !drawsNow() || !surfaceFitsWidget()) {
        DisplayList();
        return;
    }
    const std::vector<std::int32_t> marked = shownMarkedRows();
    if (marked.empty())
        return;
    // Rows taller than their images overlap their neighbours' bands.
    if (m_layout.textOffsetRounded != 0 || m_layout.textOffsetTruncated != 0) {
        DisplayList();
        return;
    }
    const std::int32_t first = m_items.firstVisibleIndex();
    std::vector<QRect> areas;
    QRegion changed;
    for (const std::int32_t index : marked) {
        const std::size_t row = static_cast<std::size_t>(index - first);
        // Each area covers a whole row pitch, without the scroll bar.
        areas.emplace_back(0, m_layout.rowTops[row], width() - m_barWidth, m_layout.rowPitch);
        changed += areas.back();
    }
    // At a fractional scale rows do not start on whole pixels: no frames.
    const qreal ratio = m_surface.devicePixelRatio();
    // A kept frame is used only for a few rows, a whole-number pixel ratio, and rows lying inside
    // the widget.
    const bool framed
        = marked.size() <= PulseFrames::kMostRows && ratio == std::round(ratio) && rect().contains(areas.back());
    // The focus-frame colour goes in the high 32 bits and the selected-text colour in the low
    // ones, so each pair of colours gets its own frame.
    const std::uint64_t colours = (std::uint64_t { m_focusRectColor } << 32) | m_selTextColor;
    PulseFrames::Frame* frame = nullptr;
    if (framed) {
        // follow is given everything that decides these rows' pixels, then the frame for the
        // current colour pair is looked up.
        m_pulseFrames.follow(markedRowsLook(marked));
        frame = m_pulseFrames.find(colours);
    }
    // Frames hold screen pixels, so every offset is scaled by k: with pitch 16 and k 2, row i
    // starts at 32 * i.
    const int k = static_cast<int>(ratio);
    if (frame != nullptr) {
        // A kept frame is copied straight in, without laying out or drawing any text.
        for (std::size_t i = 0; i < areas.size(); ++i)
            copyRows(frame->rows, static_cast<int>(i) * m_layout.rowPitch * k, m_surface, areas[i].top() * k,
                m_layout.rowPitch * k);
    } else {
        QPainter painter(&m_surface);
        painter.setFont(font());
        for (const std::int32_t index : marked)
            paintItem(painter, index);
        painter.end();
        // The freshly painted rows are stacked, row i at i * pitch * k, into one picture kept
        // under the colour key.
        if (framed) {
            QImage rows(areas.front().width() * k, static_cast<int>(areas.size()) * m_layout.rowPitch * k,
                QImage::Format_RGB32);
            for (std::size_t i = 0; i < areas.size(); ++i)
                copyRows(m_surface, areas[i].top() * k, rows, static_cast<int>(i) * m_layout.rowPitch * k,
                    m_layout.rowPitch * k);
            m_pulseFrames.add(colours, std::move(rows));
            frame = m_pulseFrames.find(colours);
        }
    }
    // The pulse recolours these rows 33 times a second: they go straight to
    // the screen, unless the keyboard's frame is drawn over them.
    if (!(m_keyboardFocus && hasFocus())
        && ((frame != nullptr && showKeptFrame(*frame, areas)) || writeToScreen(changed)))
        return;
    update(changed);
}

MarkedRowsLook OmList::markedRowsLook(const std::vector<std::int32_t>& marked) const
{
    MarkedRowsLook look;
    // Each number that changes how the rows look is included; the pixel ratio is counted in
    // thousandths, so 1.25 gives 1250.
    look.numbers = { width(), m_barWidth, m_layout.rowHeight, m_layout.rowPitch, m_layout.bandLeft, m_layout.imageLeft,
        m_layout.textLeft, static_cast<std::int64_t>(m_surface.devicePixelRatio() * 1000), m_backColor, m_textColor,
        m_dimmedTextColor, m_selColor1, m_selColor2, m_showNumeric, m_showSelectRect, m_showItemImages, m_itemImageSize,
        m_items.ListCurrent(), m_items.firstVisibleIndex() };
    const std::vector<QImage>& images = m_items.images();
    for (const std::int32_t index : marked) {
        const ListItems::Item& item = m_items.items()[static_cast<std::size_t>(index)];
        const bool hasImage = item.imageIndex >= 0 && static_cast<std::size_t>(item.imageIndex) < images.size();
        // Per row, its index, flags, image index and the image's cacheKey (0 without an image) are
        // added, so a replaced image also changes the look.
        look.numbers.insert(look.numbers.end(),
            { index, item.selected, item.dimmed, item.imageIndex,
                hasImage ? images[static_cast<std::size_t>(item.imageIndex)].cacheKey() : 0 });
        look.texts.emplace_back(item.text.view());
    }
    look.font = font();
    return look;
}

bool OmList::showKeptFrame(PulseFrames::Frame& frame, const std::vector<QRect>& areas)
{
    // The writer must hold an empty picture tall enough for kMostFrames frames; when its id
    // differs from the one recorded, a new one is requested and recorded.
    if (m_pulseFrames.serverPicture() == 0 || m_pulseFrames.serverPicture() != m_writer.keptId()) {
        if (!m_writer.keepEmpty(QSize(frame.rows.width(), frame.rows.height() * PulseFrames::kMostFrames)))
            return false;
        m_pulseFrames.serverPicture(m_writer.keptId());
    }
    // Each frame is uploaded once, into its slot at top(frame); onServer stops repeat uploads.
    if (!frame.onServer && !m_writer.keepPart(frame.rows, QPoint(0, m_pulseFrames.top(frame))))
        return false;
    frame.onServer = true;
    const int k = static_cast<int>(m_surface.devicePixelRatio());
    for (std::size_t i = 0; i < areas.size(); ++i) {
        // The slot's top is in screen pixels, so it is divided by k: top 64, k 2, pitch 16 puts
        // row 1 at 32 + 16 = 48.
        const QPoint from(0, m_pulseFrames.top(frame) / k + static_cast<int>(i) * m_layout.rowPitch);
        if (!m_writer.writeKept(areas[i], from))
            return false;
    }
    return true;
}

bool OmList::writeToScreen(const QRegion& changed)
{
    const qreal ratio = m_surface.devicePixelRatio();
    for (const QRect& area : changed) {
        // Each rectangle is cut from the surface at screen-pixel scale and written in widget
        // coordinates.
        const QRect pixels(area.topLeft() * ratio, area.size() * ratio);
        if (!m_writer.write(area, m_surface.copy(pixels)))
            return false;
    }
    return true;
}

std::vector<std::int32_t> OmList::shownMarkedRows() const
{
    std::vector<std::int32_t> marked;
    const std::int32_t first = m_items.firstVisibleIndex();
    if (first == -1)
        return marked;
    // The range may run past the last item after removals; the loop also stops at the rows the
    // layout has, rowTops.size() - 1.
    const std::int32_t last = std::min(m_items.lastVisibleIndex(), m_items.ListCount() - 1);
    const std::int32_t current = m_items.ListCurrent();
    for (std::int32_t index = first; index <= last; ++index) {
        if (static_cast<std::size_t>(index - first) + 1 >= m_layout.rowTops.size())
            break;
        if (m_items.items()[static_cast<std::size_t>(index)].selected || index == current)
            marked.push_back(index);
    }
    return marked;
}

OmList::RepaintBatch::RepaintBatch(OmList& list)
    : m_list(list)
{
    // Batches nest; only the outermost one's end redraws.
    ++m_list.m_batchDepth;
}

OmList::RepaintBatch::~RepaintBatch()
{
    // However many redraws the batch held back, one DisplayList runs.
    if (--m_list.m_batchDepth == 0 && m_list.m_displayPending) {
        m_list.m_displayPending = false;
        m_list.DisplayList();
    }
}

void OmList::paintItem(QPainter& painter, std::int32_t index)
{
    const std::int32_t first = m_items.firstVisibleIndex();
    // Rows outside the range or past the items are left as they are.
    if (index < first || index > m_items.lastVisibleIndex() || index >= m_items.ListCount())
        return;
    const std::size_t row = static_cast<std::size_t>(index - first);
    if (row + 1 >= m_layout.rowTops.size())
        return;
    const ListItems::Item& item = m_items.items()[static_cast<std::size_t>(index)];
    const bool current = index == m_items.ListCurrent();
    const int W = width();
    const int rowHeight = m_layout.rowHeight;
    const int top = m_layout.rowTops[row];
    const int bandTop = top + m_layout.textOffsetRounded;
    const int textTop = top + m_layout.textOffsetTruncated;

    if (item.selected) {
        const int bandWidth = W - m_barWidth - m_layout.bandLeft;
        // The stretched band is kept until the width or row height changes; rebuildGradients
        // empties it.
        if (m_selBand.width() != bandWidth || m_selBand.height() != m_selGradient.height())
            m_selBand = stretchedColumns(m_selGradient, bandWidth);
        painter.drawImage(m_layout.bandLeft, bandTop, m_selBand);
    } else {
        painter.fillRect(QRect(0, bandTop, W - m_barWidth, rowHeight), rgb(m_backColor));
    }

    const std::vector<QImage>& images = m_items.images();
    if (m_showItemImages && item.imageIndex >= 0 && static_cast<std::size_t>(item.imageIndex) < images.size()) {
        const QImage& image = images[static_cast<std::size_t>(item.imageIndex)];
        const int size = m_itemImageSize;
        // With size 0 the image fills a rowHeight - 1 square. A smaller image is centred, 10 px in
        // a 16 px row sitting 3 down. A larger one hangs from the row top.
        if (size == 0)
            painter.drawImage(QRect(m_layout.imageLeft, top, rowHeight - 1, rowHeight - 1), image);
        else if (size < rowHeight)
            painter.drawImage(QRect(m_layout.imageLeft, top + (rowHeight - size) / 2, size, size), image);
        else
            painter.drawImage(QRect(m_layout.imageLeft, top, size, size), image);
    }

    QString text = QString::fromUtf8(item.text.view().data(), static_cast<qsizetype>(item.text.size()));
    // Numbers count from 1: index 4 reads "5. " before its text.
    if (m_showNumeric)
        text = QString::number(index + 1) + QStringLiteral(". ") + text;
    const QRect textBox(m_layout.textLeft, textTop, W - m_barWidth - m_layout.textLeft, rowHeight);
    // Dimmed wins over selected or current, which win over the plain text colour.
    painter.setPen(colour(item.dimmed ? m_dimmedTextColor : item.selected || current ? m_selTextColor : m_textColor));
    // The clip keeps long texts out of the bar.
    painter.setClipRect(textBox);
    painter.drawStaticText(textBox.topLeft(), rowText(text));
    painter.setClipping(false);

    if (current && m_showSelectRect) {
        const int left = m_showItemImages ? m_layout.bandLeft : 0;
        // The frame stops at the bar when one is shown.
        const int right = m_barWidth != 0 ? W - ListLayout::kBarWidth : W;
        dottedFrame(
            painter, QRect(QPoint(left, textTop), QPoint(right - 1, textTop + rowHeight - 1)), rgb(m_focusRectColor));
    }
}

void OmList::paintScrollBar(float vThumbYPos)
{
    const int W = width();
    const int H = height();
    // The thumb's height is recomputed only when the store marks it stale.
    if (m_items.thumbHeightStale()) {
        m_thumbHeight = thumbHeightFor(m_layout.visibleRows, m_items.ListCount(), H);
        m_items.thumbHeightRecomputed();
    }
    // -1 places the thumb where the range puts it; otherwise the thumb follows the pointer, less
    // the grab offset, and is kept inside the bar. A pointer at 100 with offset 12.5 gives 87.5,
    // rounded to 88.
    if (vThumbYPos == -1) {
        m_thumbTop = thumbRestingTop(m_items.firstVisibleIndex(), m_items.lastVisibleIndex(), m_items.ListCount(),
            m_layout.visibleRows, m_thumbHeight, H);
    } else {
        m_thumbTop = static_cast<int>(roundHalfToEven(m_pointer.y() - vThumbYPos));
        if (m_thumbTop + m_thumbHeight > H)
            m_thumbTop = H - m_thumbHeight;
        m_thumbTop = std::max(m_thumbTop, 0);
    }
    QPainter painter(&m_surface);
    const int left = W - ListLayout::kBarWidth;
    // The whole bar column is cleared so no trace of the old thumb remains.
    painter.fillRect(QRect(left, 0, ListLayout::kBarWidth, H), rgb(m_backColor));
    const QRect thumb(left, m_thumbTop, ListLayout::kBarWidth, m_thumbHeight);
    painter.drawImage(thumb, m_thumbGradient);
    painter.setPen(rgb(m_thumbBorderColor));
    painter.setBrush(Qt::NoBrush);
    // Shrinking by one keeps the one-pixel outline inside the thumb's rectangle.
    painter.drawRect(thumb.adjusted(0, 0, -1, -1));
}

void OmList::showRange(std::int32_t first, std::int32_t last)
{
    m_items.setVisibleRange(first, last);
    DisplayList();
}

void OmList::DisplayFrom(std::int32_t ItemIndex)
{
    const std::int32_t count = m_items.ListCount();
    const std::int32_t rows = m_layout.visibleRows;
    // When everything fits there is nothing to scroll.
    if (rows >= count)
        return;
    const std::int32_t index = std::clamp(ItemIndex, 0, count - 1);
    // The range never runs past the end: 50 items, 10 rows and ItemIndex 45 give 40..49.
    if (index + rows - 1 > count - 1)
        showRange(count - rows, count - 1);
    else
        showRange(index, index + rows - 1);
}

void OmList::HighlightCurrent()
{
    const std::int32_t current = m_items.ListCurrent();
    // Centres the current item: current 20 and 9 rows give 15.5, rounded to 16, so the range is
    // 16..24.
    if (current != -1)
        DisplayFrom(static_cast<std::int32_t>(roundHalfToEven(current - m_layout.visibleRows / 2.0)));
}

void OmList::AdjustDisplayRange()
{
    const std::int32_t focus = m_items.focusIndex();
    // Above the range, the range starts at the focus, and DisplayList's normalising trims its end.
    // Below it, the range ends at the focus.
    if (focus < m_items.firstVisibleIndex())
        showRange(focus, m_items.lastVisibleIndex());
    else if (focus > m_items.lastVisibleIndex())
        showRange(std::max(0, focus - m_layout.visibleRows + 1), focus);
}

void OmList::Refresh()
{
    const std::int32_t count = m_items.ListCount();
    // After the list shrinks, the range is pulled back to the last full screen.
    if (m_items.lastVisibleIndex() > count - 1)
        m_items.setVisibleRange(std::max(0, count - m_layout.visibleRows), count - 1);
    rebuildGradients();
    // With RedrawFlag off nothing is drawn, but Resize is still emitted.
    if (m_items.RedrawFlag()) {
        fillSurface(rgb(m_backColor));
        DisplayList();
    }
    emit Resize();
}

void OmList::showEvent(QShowEvent*)
{
    // Drawing skipped while hidden is done once the widget shows.
    if (m_surfaceStale)
        DisplayList();
}

void OmList::resizeEvent(QResizeEvent*)
{
    Refresh();
}

void OmList::BackColor(std::uint32_t value)
{
    m_backColor = value;
    Refresh();
}

void OmList::SelColor1(std::uint32_t value)
{
    m_selColor1 = value;
    // Selection colours take effect at the next row drawing; nothing is redrawn here.
    rebuildGradients();
}

void OmList::SelColor2(std::uint32_t value)
{
    m_selColor2 = value;
    rebuildGradients();
}

void OmList::ThumbColor1(std::uint32_t value)
{
    m_thumbColor1 = value;
    thumbColourChanged();
}

void OmList::ThumbColor2(std::uint32_t value)
{
    m_thumbColor2 = value;
    thumbColourChanged();
}

void OmList::thumbColourChanged()
{
    rebuildGradients();
    // Without a bar there is no thumb to repaint.
    if (m_barWidth == 0)
        return;
    if (!drawsNow()) {
        m_surfaceStale = true;
        return;
    }
    // Only the bar is repainted; the rows on the surface stay.
    paintScrollBar(-1);
    refreshSurface();
}

void OmList::ShowItemImages(bool value)
{
    m_showItemImages = value;
    computeMetrics();
    if (m_items.RedrawFlag())
        DisplayList();
}

void OmList::ItemImageSize(std::int32_t value)
{
    m_itemImageSize = value;
    computeMetrics();
}

void OmList::ListFont(const QFont& value)
{
    setFont(value);
    // Only the layout and row count change here; gradients and the surface wait for the next
    // redraw, and rowText drops its cache at its next call.
    m_layout.compute(QFontMetrics(font()).height(), m_showItemImages, m_itemImageSize, height());
    m_items.setVisibleRowCount(m_layout.visibleRows);
}

void OmList::Enabled(bool value)
{
    setEnabled(value);
    // computeMetrics leaves the surface blank until the next DisplayList.
    computeMetrics();
}

}  // namespace omx
