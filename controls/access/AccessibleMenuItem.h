#pragma once

#include "AccessibleChildItem.h"

#include <QPointer>

namespace omx {

class MenuPopup;

// One row of a popup menu: a MenuItem (or a Separator) with its caption, its
// shortcut as the accelerator, its check or radio mark as the checked state,
// and the action Press, which chooses it as Enter does.
class AccessibleMenuItem : public AccessibleChildItem, public QAccessibleActionInterface {
public:
    AccessibleMenuItem(QAccessibleInterface* parent, MenuPopup* popup, int row);

    int row() const { return m_row; }

    void* interface_cast(QAccessible::InterfaceType type) override;
    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QPointer<MenuPopup> m_popup;
    int m_row;
};

}  // namespace omx
