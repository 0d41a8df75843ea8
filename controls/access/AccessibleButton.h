#pragma once

#include <QAccessibleWidget>

namespace omx {

class PictureButton;

// A skin button (role Button, action Press) or a two-state switch (role
// CheckBox with its checked state, action Toggle). The name is the control's
// accessible name, set where the window makes it.
class AccessibleButton : public QAccessibleWidget {
public:
    explicit AccessibleButton(PictureButton* button);

    QAccessible::State state() const override;
    // The stick of a slider is a picture button inside the slider; it has
    // no children of its own either way.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    PictureButton* button() const;
    bool isSwitch() const;
};

}  // namespace omx
