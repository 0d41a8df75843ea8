#pragma once

#include <QAccessibleInterface>

namespace omx {

// An item a control draws itself (a list row, a menu row): no QObject and no
// children of its own, shown in its parent's window. Subclasses give its
// text, place, role and state.
class AccessibleChildItem : public QAccessibleInterface {
public:
    explicit AccessibleChildItem(QAccessibleInterface* parent)
        : m_parent(parent)
    {
    }

    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_parent->window(); }
    QAccessibleInterface* parent() const override { return m_parent; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override { }

private:
    QAccessibleInterface* m_parent;
};

}  // namespace omx
