#include "widgets/TextSurface.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace omx {

TextSurface::TextSurface(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TextSurface::BackColor(std::uint32_t rgb)
{
    m_back = QColor::fromRgb(rgb);
    forgetPicture();
    update();
}

void TextSurface::ForeColor(std::uint32_t rgb)
{
    m_fore = QColor::fromRgb(rgb);
    forgetPicture();
    update();
}

void TextSurface::drawText(const QString& text, const QRect& area, int flags)
{
    // The information box is redrawn on every poll of the playback; most
    // polls bring the same text, and those cost no repaint.
    if (text == m_text && area == m_area && flags == m_flags)
        return;
    const bool sameText = text == m_text && flags == m_flags;
    if (!sameText)
        forgetPicture();
    m_text = text;
    m_area = area;
    m_flags = flags;
    // The scrolling title moves a pixel 33 times a second with the same
    // text: the box, drawn from the kept picture, goes straight to the screen.
    if (sameText && writeToScreen())
        return;
    update();
}

// The moving title's strip on the server: the text picture on the back
// colour at x = 1, with a box's width of back colour after it, so that the
// box at any left offset from +1 down to minus the picture's width is the
// strip's part from x = 1 - left.
bool TextSurface::writeToScreen()
{
    const QRect area = m_area.isNull() ? rect() : m_area;
    if ((m_flags & Qt::AlignHorizontal_Mask) != Qt::AlignLeft || area.isEmpty() || m_text.isEmpty())
        return false;
    const StripShape shape { area.top(), area.height(), size(), devicePixelRatioF() };
    if (shape != m_stripShape || !m_stripKept) {
        // The whole text, however narrow the area at the turn (+1): the
        // columns it cuts lie past the box's right edge.
        const QImage& picture = textPicture(QSize(QWIDGETSIZE_MAX, area.height()));
        const QSize stripSize(picture.deviceIndependentSize().toSize().width() + width() + 1, height());
        QImage strip(stripSize * shape.ratio, QImage::Format_RGB32);
        strip.setDevicePixelRatio(shape.ratio);
        strip.fill(m_back);
        QPainter(&strip).drawImage(QPoint(1, area.top()), picture);
        m_stripKept = m_writer.keep(strip);
        m_stripShape = shape;
    }
    return m_stripKept && m_writer.writeKept(rect(), QPoint(1 - area.left(), 0));
}

void TextSurface::forgetPicture()
{
    m_picture = QImage();
    m_textWidth = -1;
    m_stripKept = false;
}

void TextSurface::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        forgetPicture();
    QWidget::changeEvent(event);
}

// Laying a text out and shaping its glyphs is nearly all a repaint costs,
// and the scrolling title repaints 33 times a second with the same text one
// pixel further on. So the drawn text is kept as a picture and only placed.
// A left-aligned text looks the same in any area wider than itself: the
// title's area, which ends past the text and grows as it scrolls left, keeps
// one picture, e.g. 702 x 14 pixels for a 700 pixel title.
const QImage& TextSurface::textPicture(const QSize& areaSize)
{
    QSize size = areaSize;
    if ((m_flags & Qt::AlignHorizontal_Mask) == Qt::AlignLeft) {
        if (m_textWidth < 0)
            m_textWidth = QFontMetrics(font()).size(m_flags, m_text).width();
        size.setWidth(std::min(areaSize.width(), m_textWidth + 2));
    }
    const qreal ratio = devicePixelRatioF();
    if (m_picture.isNull() || m_picture.deviceIndependentSize().toSize() != size
        || m_picture.devicePixelRatio() != ratio) {
        m_picture = QImage(size * ratio, QImage::Format_RGB32);
        m_picture.setDevicePixelRatio(ratio);
        m_picture.fill(m_back);
        QPainter painter(&m_picture);
        painter.setPen(m_fore);
        painter.setFont(font());
        painter.drawText(QRect(QPoint(0, 0), size), m_flags, m_text);
    }
    return m_picture;
}

void TextSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintContent(painter);
}

void TextSurface::paintContent(QPainter& painter)
{
    painter.fillRect(rect(), m_back);
    const QRect area = m_area.isNull() ? rect() : m_area;
    if (area.isEmpty() || m_text.isEmpty())
        return;
    painter.drawImage(area.topLeft(), textPicture(area.size()));
}

}  // namespace omx
