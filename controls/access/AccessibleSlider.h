#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

namespace omx {

class OmSlider;

// A skin slider: role Slider with its value between 0 and Max. Setting the
// value moves the slider as the pointer does, so the owner hears Scroll.
class AccessibleSlider : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleSlider(OmSlider* slider);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    // The stick is part of the slider, not a control of its own.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    OmSlider* slider() const;
};

}  // namespace omx
