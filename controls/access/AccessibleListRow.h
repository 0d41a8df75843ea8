#pragma once

#include "AccessibleChildItem.h"

#include <QPointer>

namespace omx {

class OmList;

// One item of a skinned list (role ListItem): its text, whether it is
// selected, has the keyboard's cursor, and is the list's current item
// (shown as the Active state). It reads the item live, by its index.
class AccessibleListRow : public AccessibleChildItem {
public:
    AccessibleListRow(QAccessibleInterface* parent, OmList* list, int index);

    int index() const { return m_index; }

    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    // Screen coordinates of the row while it is shown; empty otherwise.
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;

private:
    bool isShown() const;

    QPointer<OmList> m_list;
    int m_index;
};

}  // namespace omx
