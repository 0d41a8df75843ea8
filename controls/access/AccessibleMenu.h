#pragma once

#include <QAccessible>
#include <QAccessibleWidget>

#include <map>

namespace omx {

class MenuPopup;

// A popup of the skinned menu: role PopupMenu whose children are its rows,
// each made when first asked for.
class AccessibleMenu : public QAccessibleWidget {
public:
    explicit AccessibleMenu(MenuPopup* popup);
    ~AccessibleMenu() override;
    AccessibleMenu(const AccessibleMenu&) = delete;
    AccessibleMenu& operator=(const AccessibleMenu&) = delete;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    MenuPopup* popup() const;

    mutable std::map<int, QAccessible::Id> m_rows;
};

}  // namespace omx
