#pragma once

#include <QAccessible>
#include <QAccessibleWidget>

#include <map>

namespace omx {

class OmList;

// A skinned list: role List whose children are its items, every one of them
// counted but each made only when assistive technology asks for it, so a
// list of 100,000 items costs nothing until rows are read.
class AccessibleList : public QAccessibleWidget {
public:
    explicit AccessibleList(OmList* list);
    ~AccessibleList() override;
    AccessibleList(const AccessibleList&) = delete;
    AccessibleList& operator=(const AccessibleList&) = delete;

    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    OmList* list() const;

    // Item index to the registered row interface; the rows die with the list.
    mutable std::map<int, QAccessible::Id> m_rows;
};

}  // namespace omx
