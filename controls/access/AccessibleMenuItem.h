#pragma once

#include <QAccessibleInterface>
#include <QPointer>

namespace omx {

class MenuPopup;

// One row of a popup menu: a MenuItem (or a Separator) with its caption, its
// shortcut as the accelerator, its check or radio mark as the checked state,
// and the action Press, which chooses it as Enter does.
class AccessibleMenuItem : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AccessibleMenuItem(QAccessibleInterface* parent, MenuPopup* popup, int row);

    int row() const { return m_row; }

    void* interface_cast(QAccessible::InterfaceType type) override;
    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override { return m_parent; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QAccessibleInterface* m_parent;
    QPointer<MenuPopup> m_popup;
    int m_row;
};

}  // namespace omx
