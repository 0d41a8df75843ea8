#include "ScreenWriter.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>

namespace omx {

namespace {

xcb_connection_t* connectionOfApp()
{
    const auto* x11 = qGuiApp == nullptr ? nullptr : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 == nullptr ? nullptr : x11->connection();
}

// Whether the server takes a picture of 32-bit pixels, low byte first, as
// they lie in memory on this machine, for windows of this depth.
bool takesOurPixels(xcb_connection_t* c, std::uint8_t depth)
{
    if (depth != 24 && depth != 32)
        return false;
    const xcb_setup_t* setup = xcb_get_setup(c);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST || QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        return false;
    for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem > 0; xcb_format_next(&format)) {
        if (format.data->depth == depth)
            return format.data->bits_per_pixel == 32;
    }
    return false;
}

// Writers hold the application's X connection, used on its main thread only.
int togetherDepth = 0;
bool unsent = false;

}  // namespace

ScreenWriter::Together::Together()
{
    ++togetherDepth;
}

ScreenWriter::Together::~Together()
{
    if (--togetherDepth == 0 && unsent) {
        unsent = false;
        if (xcb_connection_t* c = connectionOfApp())
            xcb_flush(c);
    }
}

void ScreenWriter::send()
{
    if (togetherDepth > 0)
        unsent = true;
    else
        xcb_flush(m_connection);
}

ScreenWriter::ScreenWriter(QWidget& widget)
    : m_widget(widget)
    , m_connection(connectionOfApp())
{
    m_widget.installEventFilter(this);
}

ScreenWriter::~ScreenWriter()
{
    freeContext();
}

void ScreenWriter::freeKept()
{
    if (m_kept != 0)
        xcb_free_pixmap(m_connection, m_kept);
    m_kept = 0;
    m_keptRect = {};
}

void ScreenWriter::freeContext()
{
    freeKept();
    if (m_context != 0)
        xcb_free_gc(m_connection, m_context);
    m_context = 0;
    m_drawable = 0;
    m_depth = 0;
}

std::uint32_t ScreenWriter::target()
{
    xcb_connection_t* c = m_connection;
    const QWidget* nativeParent = m_widget.nativeParentWidget();
    if (c == nullptr || nativeParent == nullptr || !m_widget.isVisible())
        return 0;
    // Window ids are 32 bits on the wire.
    const auto drawable = static_cast<std::uint32_t>(nativeParent->effectiveWinId());
    if (drawable == 0)
        return 0;
    if (drawable != m_drawable) {
        freeContext();
        xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, drawable), nullptr);
        const bool usable = geometry != nullptr && takesOurPixels(c, geometry->depth);
        m_depth = usable ? geometry->depth : 0;
        std::free(geometry);
        if (!usable)
            return 0;
        m_context = xcb_generate_id(c);
        const std::uint32_t noExposures = 0;
        xcb_create_gc(c, m_context, drawable, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
        m_drawable = drawable;
    }
    // The window the toolkit repaints from its own copy when the server asks.
    QWindow* window = m_widget.window()->windowHandle();
    if (window != m_watched) {
        if (!m_watched.isNull())
            m_watched->removeEventFilter(this);
        m_watched = window;
        if (window != nullptr)
            window->installEventFilter(this);
    }
    return m_drawable;
}

int ScreenWriter::scale() const
{
    const qreal ratio = m_widget.devicePixelRatioF();
    const int whole = static_cast<int>(std::lround(ratio));
    return whole >= 1 && ratio == whole ? whole : 0;
}

QRect ScreenWriter::placeOf(const QRect& area, int k) const
{
    // Another widget over the area (a child, a sibling in front) would be
    // painted over. The region's rectangles never overlap: the area is all
    // visible when their parts within it add up to it. Counted so, each tick
    // builds one region, not three.
    const QRegion visible = m_widget.visibleRegion();
    qint64 shown = 0;
    for (const QRect& part : visible) {
        const QRect common = part.intersected(area);
        shown += qint64(common.width()) * common.height();
    }
    if (shown != qint64(area.width()) * area.height())
        return {};
    return QRect(m_widget.mapTo(m_widget.nativeParentWidget(), area.topLeft()) * k, area.size() * k);
}

bool ScreenWriter::write(const QRect& area, const QImage& picture)
{
    const int k = scale();
    if (k == 0 || picture.format() != QImage::Format_RGB32 || picture.size() != area.size() * k)
        return false;
    xcb_connection_t* c = m_connection;
    const std::uint32_t drawable = target();
    const QRect place = placeOf(area, k);
    const auto bytes = static_cast<std::uint32_t>(picture.sizeInBytes());
    // A request's length counts 4-byte units, its 24-byte header included.
    if (drawable == 0 || place.isEmpty() || (bytes + 24) / 4 > xcb_get_maximum_request_length(c))
        return false;
    xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, m_context, static_cast<std::uint16_t>(place.width()),
        static_cast<std::uint16_t>(place.height()), static_cast<std::int16_t>(place.x()),
        static_cast<std::int16_t>(place.y()), 0, m_depth, bytes, picture.constBits());
    send();
    m_written = true;
    return true;
}

bool ScreenWriter::keep(const QImage& picture)
{
    if (keepEmpty(picture.size()) && keepPart(picture, QPoint(0, 0)))
        return true;
    // An empty picture left kept would show as whatever the server had.
    freeKept();
    return false;
}

bool ScreenWriter::keepEmpty(QSize size)
{
    xcb_connection_t* c = m_connection;
    const std::uint32_t drawable = target();
    if (drawable == 0 || size.isEmpty() || size.width() > 0x7FFF || size.height() > 0x7FFF)
        return false;
    freeKept();
    m_kept = xcb_generate_id(c);
    xcb_create_pixmap(c, m_depth, m_kept, drawable, static_cast<std::uint16_t>(size.width()),
        static_cast<std::uint16_t>(size.height()));
    m_keptRect = QRect(QPoint(0, 0), size);
    return true;
}

bool ScreenWriter::keepPart(const QImage& picture, QPoint at)
{
    xcb_connection_t* c = m_connection;
    const auto bytes = static_cast<std::uint32_t>(picture.sizeInBytes());
    // A new X window frees the kept picture with the old.
    if (target() == 0 || m_kept == 0 || picture.format() != QImage::Format_RGB32 || picture.isNull()
        || !m_keptRect.contains(QRect(at, picture.size())) || (bytes + 24) / 4 > xcb_get_maximum_request_length(c))
        return false;
    xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_kept, m_context, static_cast<std::uint16_t>(picture.width()),
        static_cast<std::uint16_t>(picture.height()), static_cast<std::int16_t>(at.x()),
        static_cast<std::int16_t>(at.y()), 0, m_depth, bytes, picture.constBits());
    return true;
}

bool ScreenWriter::writeKept(const QRect& area, QPoint from)
{
    const int k = scale();
    xcb_connection_t* c = m_connection;
    // A new X window (new window flags) frees the kept picture with the old.
    if (k == 0 || target() == 0 || m_kept == 0)
        return false;
    const QRect place = placeOf(area, k);
    const QRect source(from * k, place.size());
    if (place.isEmpty() || !m_keptRect.contains(source))
        return false;
    xcb_copy_area(c, m_kept, m_drawable, m_context, static_cast<std::int16_t>(source.x()),
        static_cast<std::int16_t>(source.y()), static_cast<std::int16_t>(place.x()),
        static_cast<std::int16_t>(place.y()), static_cast<std::uint16_t>(place.width()),
        static_cast<std::uint16_t>(place.height()));
    send();
    m_written = true;
    return true;
}

bool ScreenWriter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Expose:
    case QEvent::Move:
    case QEvent::Resize:
        // Before the toolkit shows its own copy of the window, or moves its
        // pixels with the widget, the widget paints what it shows now.
        if (m_written && (watched == m_watched || watched == &m_widget)) {
            m_written = false;
            m_widget.update();
        }
        break;
    default:
        break;
    }
    return false;
}

}  // namespace omx
