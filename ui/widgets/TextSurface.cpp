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
    if (text != m_text || flags != m_flags)
        forgetPicture();
    m_text = text;
    m_area = area;
    m_flags = flags;
    update();
}

void TextSurface::forgetPicture()
{
    m_picture = QImage();
    m_textWidth = -1;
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
    painter.fillRect(rect(), m_back);
    const QRect area = m_area.isNull() ? rect() : m_area;
    if (area.isEmpty() || m_text.isEmpty())
        return;
    painter.drawImage(area.topLeft(), textPicture(area.size()));
}

}  // namespace omx
