/*
 * A two-state switch whose band depends on both the press state and m_value; drawBand moves to the
 * on bands. Value, activate and a left click inside the control change m_value, redraw, and tell
 * assistive technology when the value changed.
 */
#include "OmToogle.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

namespace omx {

namespace {

constexpr int kBandCount = 6;
// The bands of the on state follow the three of the off state.
constexpr int kOnBandOffset = 3;

}  // namespace

OmToogle::OmToogle(QWidget* parent)
    : PictureButton(parent)
{
}

void OmToogle::Enabled(bool enabled)
{
    if (enabled == Enabled())
        return;
    setEnabled(enabled);
    Refresh();
}

void OmToogle::Value(bool value)
{
    const bool changed = value != m_value;
    m_value = value;
    Refresh();
    // Refresh runs even for the same value, so the call always redraws; only a real change is
    // announced.
    if (changed)
        announceValue();
}

void OmToogle::activate()
{
    if (!isEnabled())
        return;
    Value(!m_value);
    emit Check();
}

void OmToogle::announceValue()
{
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void OmToogle::readProperties(const StoredProperties& properties)
{
    PictureButton::readProperties(properties);
    Value(properties.value(QStringLiteral("Value"), false).toBool());
}

void OmToogle::drawBand(QPainter& painter, int band)
{
    // With six bands, the pressed band while on reads picture band 4.
    const int pictureBand = m_value ? band + kOnBandOffset : band;
    painter.drawImage(QRectF(rect()), Picture(), bandSource(pictureBand, kBandCount));
}

void OmToogle::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const bool inside = isInside(event->position());
        // The value flips before showBand, so the normal band is drawn from the set the click
        // chose. MouseUp is raised last, after Check.
        if (inside)
            m_value = !m_value;
        showBand(kNormalBand);
        if (inside) {
            announceValue();
            emit Check();
        }
    }
    raiseMouseUp(*event);
}

}  // namespace omx
