#pragma once

#include <QAccessibleInterface>
#include <QPointer>

namespace omx {

class OmList;

// One item of a skinned list (role ListItem): its text, whether it is
// selected, has the keyboard's cursor, and is the list's current item
// (shown as the Active state). It reads the item live, by its index.
class AccessibleListRow : public QAccessibleInterface {
public:
    AccessibleListRow(QAccessibleInterface* parent, OmList* list, int index);

    int index() const { return m_index; }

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
    // Screen coordinates of the row while it is shown; empty otherwise.
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;

private:
    bool isShown() const;

    QAccessibleInterface* m_parent;
    QPointer<OmList> m_list;
    int m_index;
};

}  // namespace omx
