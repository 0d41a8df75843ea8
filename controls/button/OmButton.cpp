#include "OmButton.h"

#include <QMouseEvent>
#include <QPainter>

namespace omx {

namespace {

constexpr int kBandCount = 3;

}  // namespace

OmButton::OmButton(QWidget* parent)
    : PictureButton(parent)
{
}

void OmButton::Enabled(bool enabled)
{
    showBand(enabled ? kNormalBand : kDisabledBand);
    setEnabled(enabled);
}

void OmButton::activate()
{
    if (isEnabled())
        emit Click();
}

void OmButton::drawBand(QPainter& painter, int band)
{
    painter.drawImage(QPointF(0, 0), Picture(), bandSource(band, kBandCount));
}

void OmButton::mouseReleaseEvent(QMouseEvent* event)
{
    // The owner hears MouseUp while the button still looks pressed, and
    // Click only after it looks normal again.
    raiseMouseUp(*event);
    if (event->button() != Qt::LeftButton)
        return;
    showBand(kNormalBand);
    if (isInside(event->position()))
        emit Click();
}

}  // namespace omx
