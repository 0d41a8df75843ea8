/*
 * Exposes a skin button to assistive technology. The role is fixed at construction by whether the
 * widget is an OmToogle, and state() adds that switch's checked value, read live on each call. The
 * one Press or Toggle action is offered only while the widget is enabled, and it runs through the
 * button's activate().
 */
#include "AccessibleButton.h"

#include "OmToogle.h"
#include "PictureButton.h"

namespace omx {

// A switch reads as a check box: that is the role whose checked state
// every screen reader announces.
AccessibleButton::AccessibleButton(PictureButton* button)
    : QAccessibleWidget(
        button, qobject_cast<OmToogle*>(button) != nullptr ? QAccessible::CheckBox : QAccessible::Button)
{
}

// The static_cast holds because the constructor only ever wraps a PictureButton.
PictureButton* AccessibleButton::button() const
{
    return static_cast<PictureButton*>(widget());
}

bool AccessibleButton::isSwitch() const
{
    return qobject_cast<const OmToogle*>(widget()) != nullptr;
}

QAccessible::State AccessibleButton::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (const auto* toggle = qobject_cast<const OmToogle*>(widget())) {
        state.checkable = true;
        state.checked = toggle->Value();
    }
    return state;
}

QStringList AccessibleButton::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    // A disabled button lists only the base class's actions, with no Press or Toggle at their
    // head.
    if (widget()->isEnabled())
        names.prepend(isSwitch() ? toggleAction() : pressAction());
    return names;
}

void AccessibleButton::doAction(const QString& actionName)
{
    // Both names activate the button the same way; any other name goes to the base class.
    if (actionName == pressAction() || actionName == toggleAction())
        button()->activate();
    else
        QAccessibleWidget::doAction(actionName);
}

}  // namespace omx
