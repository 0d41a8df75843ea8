/*
 * Keeps one RGB32 image per control, remade at the control's size, and copies it onto the control
 * when it paints.
 */
#include "BackBuffer.h"

#include <QPainter>
#include <QWidget>

namespace omx {

QImage& BackBuffer::surface(const QWidget& control)
{
    if (m_image.size() != control.size()) {
        m_image = QImage(control.size(), QImage::Format_RGB32);
        m_image.fill(control.palette().color(control.backgroundRole()));
    }
    return m_image;
}

void BackBuffer::paint(QWidget& control)
{
    QPainter painter(&control);
    painter.drawImage(0, 0, surface(control));
}

}  // namespace omx
