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

void TextSurface::setText(const QString& text)
{
    m_text = text;
    update();
}

void TextSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_back);
    painter.setPen(m_fore);
    painter.setFont(font());
    // Two pixels of margin keep the first letter off the box's edge.
    painter.drawText(rect().adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_text);
}

}  // namespace omx
