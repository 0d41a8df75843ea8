/*
 * Exposes a skin slider to assistive technology: reads come from the slider's Value and Max, and
 * writes go through scrollTo as a drag would. The range is fixed at 0 to Max, in steps of 1.
 */
#include "AccessibleSlider.h"

#include "OmSlider.h"

namespace omx {

AccessibleSlider::AccessibleSlider(OmSlider* slider)
    : QAccessibleWidget(slider, QAccessible::Slider)
{
}

OmSlider* AccessibleSlider::slider() const
{
    return static_cast<OmSlider*>(widget());
}

void* AccessibleSlider::interface_cast(QAccessible::InterfaceType type)
{
    // Only the value interface is answered here; every other kind goes to the widget base.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleSlider::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return QString::number(slider()->Value());
    return QAccessibleWidget::text(t);
}

QVariant AccessibleSlider::currentValue() const
{
    return slider()->Value();
}

void AccessibleSlider::setCurrentValue(const QVariant& value)
{
    bool ok = false;
    // A value that does not convert to an integer is ignored, and the slider stays where it is.
    const int number = value.toInt(&ok);
    if (ok)
        slider()->scrollTo(number);
}

QVariant AccessibleSlider::maximumValue() const
{
    return slider()->Max();
}

QVariant AccessibleSlider::minimumValue() const
{
    return 0;
}

QVariant AccessibleSlider::minimumStepSize() const
{
    return 1;
}

}  // namespace omx
