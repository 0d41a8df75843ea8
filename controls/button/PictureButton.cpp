/*
 * Every change of look goes through showBand. It records whether the pressed band shows, has the
 * subclass draw a band into the back buffer, and schedules a repaint. paintEvent only copies that
 * buffer and adds the focus frame. Picture, mask and resize all end in Refresh, which picks the
 * normal or disabled band. Mouse events raise MouseDown, MouseMove and MouseUp with the shared
 * button and shift codes, and Space or Enter calls activate.
 */
#include "PictureButton.h"

#include "FocusFrame.h"

#include <QBitmap>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace omx {

namespace {

float eventX(const QMouseEvent& event)
{
    return static_cast<float>(event.position().x());
}

float eventY(const QMouseEvent& event)
{
    return static_cast<float>(event.position().y());
}

}  // namespace

PictureButton::PictureButton(QWidget* parent)
    : QWidget(parent)
{
    // Every move raises MouseMove, with a button held or not.
    setMouseTracking(true);
    // The back buffer covers every pixel, so Qt need not erase the background before paintEvent.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Reached with Tab; a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
}

void PictureButton::Picture(const QImage& picture)
{
    m_picture = picture;
    sizeToMask();
}

void PictureButton::MaskPicture(const QImage& maskPicture)
{
    m_maskPicture = maskPicture;
    // The shape is applied before the resize; sizeToMask then redraws at the mask's size.
    applyShape();
    sizeToMask();
}

void PictureButton::MaskColor(QRgb maskColor)
{
    m_maskColor = maskColor;
    applyShape();
}

void PictureButton::Refresh()
{
    showBand(Enabled() ? kNormalBand : kDisabledBand);
}

void PictureButton::readProperties(const StoredProperties& properties)
{
    // Enabled is applied first, so the later Picture and mask calls, which each end in Refresh,
    // draw the right band. A missing Enabled key means enabled, and a MouseIcon that is not a
    // cursor leaves the icon unchanged.
    Enabled(properties.value(QStringLiteral("Enabled"), true).toBool());
    if (const QVariant icon = properties.value(QStringLiteral("MouseIcon")); icon.canConvert<QCursor>())
        MouseIcon(icon.value<QCursor>());
    MousePointer(properties.value(QStringLiteral("MousePointer"), 0).toInt());
    Picture(properties.value(QStringLiteral("Picture")).value<QImage>());
    MaskColor(properties.value(QStringLiteral("MaskColor"), 0).toUInt());
    MaskPicture(properties.value(QStringLiteral("MaskPicture")).value<QImage>());
}

void PictureButton::showBand(int band)
{
    // The flag is set even when nothing can be drawn, so mouseMoveEvent's in/out switching stays
    // consistent.
    m_pressedLook = band == kPressedBand;
    // A control parked at no size has nothing to show; its first resize
    // draws the band.
    if (m_picture.isNull() || size().isEmpty())
        return;
    QPainter painter(&m_buffer.surface(*this));
    drawBand(painter, band);
    update();
}

QRectF PictureButton::bandSource(int band, int bandCount) const
{
    // A 90-row picture in 6 bands gives bands 15 rows tall, so band 4 starts at row 60.
    const double bandHeight = static_cast<double>(m_picture.height()) / bandCount;
    return { 0.0, band * bandHeight, static_cast<double>(m_picture.width()), bandHeight };
}

bool PictureButton::isInside(const QPointF& position) const
{
    return position.x() >= 0 && position.x() <= width() && position.y() >= 0 && position.y() <= height();
}

void PictureButton::raiseMouseUp(const QMouseEvent& event)
{
    emit MouseUp(buttonCode(event.button()), shiftCode(event.modifiers()), eventX(event), eventY(event));
}

void PictureButton::paintEvent(QPaintEvent*)
{
    m_buffer.paint(*this);
    if (hasFocus()) {
        QPainter painter(this);
        drawFocusFrame(painter, rect());
    }
}

void PictureButton::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat())
            activate();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void PictureButton::focusInEvent(QFocusEvent*)
{
    update();
}

void PictureButton::focusOutEvent(QFocusEvent*)
{
    update();
}

void PictureButton::resizeEvent(QResizeEvent*)
{
    sizeToMask();
}

void PictureButton::showEvent(QShowEvent* event)
{
    // Only a show caused by the program redraws; a spontaneous show from the window system keeps
    // the buffer as it is.
    if (!event->spontaneous())
        Refresh();
}

void PictureButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        showBand(kPressedBand);
    emit MouseDown(buttonCode(event->button()), shiftCode(event->modifiers()), eventX(*event), eventY(*event));
}

void PictureButton::mouseMoveEvent(QMouseEvent* event)
{
    const std::int16_t buttons = buttonsCode(event->buttons());
    // The look follows the pointer only while the left button alone is held. Dragging out shows
    // the normal band and dragging back shows the pressed band, each drawn once per crossing.
    if (buttons == buttonCode(Qt::LeftButton)) {
        const bool inside = isInside(event->position());
        if (inside && !m_pressedLook)
            showBand(kPressedBand);
        else if (!inside && m_pressedLook)
            showBand(kNormalBand);
    }
    emit MouseMove(buttons, shiftCode(event->modifiers()), eventX(*event), eventY(*event));
}

void PictureButton::sizeToMask()
{
    if (!m_maskPicture.isNull())
        resize(m_maskPicture.size());
    Refresh();
}

void PictureButton::applyShape()
{
    if (m_maskPicture.isNull()) {
        clearMask();
        return;
    }
    // Only the red, green and blue of the mask colour count; the top byte is dropped.
    const QColor transparent(qRed(m_maskColor), qGreen(m_maskColor), qBlue(m_maskColor));
    const QRegion shape(QPixmap::fromImage(m_maskPicture).createMaskFromColor(transparent, Qt::MaskInColor));
    // Qt takes an empty mask for no mask, which would show the whole control;
    // a pixel outside the control keeps all of it cut out.
    setMask(shape.isEmpty() ? QRegion(-1, -1, 1, 1) : shape);
}

}  // namespace omx
