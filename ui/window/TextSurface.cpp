#include "TextSurface.h"

#include <QPainter>

namespace omx {

TextSurface::TextSurface(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TextSurface::BackColor(std::uint32_t rgb)
{
    m_back = QColor::fromRgb(rgb);
    update();
}

void TextSurface::ForeColor(std::uint32_t rgb)
{
    m_fore = QColor::fromRgb(rgb);
    update();
}

void TextSurface::drawText(const QString& text, const QRect& area, int flags)
{
    // The information box is redrawn on every poll of the playback; most
    // polls bring the same text, and those cost no repaint.
    if (text == m_text && area == m_area && flags == m_flags)
        return;
    m_text = text;
    m_area = area;
    m_flags = flags;
    update();
}

void TextSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_back);
    painter.setPen(m_fore);
    painter.setFont(font());
    painter.drawText(m_area.isNull() ? rect() : m_area, m_flags, m_text);
}

}  // namespace omx
