#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <vector>

namespace omx {

// The item tree of a popup menu, kept as a flat 1-based list in the order the
// items were added, so a parent always comes before its children. Each menu
// (the root and every submenu) is known by a handle; an item lives in one of
// them and, once it has children, owns the submenu that holds them. Out of
// range indexes make every operation do nothing or answer 0, "" or false.
class MenuItems {
public:
    MenuItems() = default;
    MenuItems(const MenuItems&) = default;
    MenuItems& operator=(const MenuItems&) = default;
    virtual ~MenuItems() = default;

    struct Item {
        QString caption;  // "-" for a separator
        QString shortcutText;
        QString key;
        std::int16_t shortcutModifiers = 0;  // Shift 1, Ctrl 2, Alt 4
        std::int16_t shortcutKey = 0;  // virtual-key code, 0 for none
        std::int32_t commandId = 0;  // what choosing the item reports
        // The command id until the item gets children, then the handle of its
        // submenu: the id by which its parent menu knows the entry.
        std::int32_t menuId = 0;
        std::int32_t parentIndex = 0;
        std::int32_t containingMenu = 0;
        std::int32_t height = 0;
        std::int32_t width = 0;
        bool measured = false;
        bool checked = false;
        bool radioCheck = false;
        bool enabled = true;
        bool header = false;
        bool ownerDraw = false;

        bool isSeparator() const { return caption == u"-"; }
        bool hasSubMenu() const { return menuId != commandId; }
        // Separators and headers can be neither highlighted nor chosen.
        bool isSeparatorType() const { return isSeparator() || header; }
        // Drawn with the disabled look: separators and headers too.
        bool looksDisabled() const { return !enabled || isSeparatorType(); }
    };

    // Returns the new item's index, or 0 when lParentIndex names no item.
    std::int32_t AddItem(const QString& sCaption, std::int32_t lParentIndex = 0, const QString& sKey = {},
        bool bChecked = false, bool bEnabled = true);
    // Both remove the item with its whole subtree; the items behind it move down.
    void RemoveItemByIndex(std::int32_t lIndex);
    void RemoveItem(const QVariant& vKey);
    void Clear();
    // Removes the items of that item's submenu and keeps the submenu itself;
    // returns the item's index, or 0.
    std::int32_t ClearSubMenusOfItem(const QVariant& vKey);

    std::int32_t Count() const { return static_cast<std::int32_t>(m_items.size()); }
    // A number (or text that reads as one) is an index, answered when it names
    // an item; any other text is a key, the first item with exactly that key.
    std::int32_t IndexForKey(const QVariant& vKey) const;
    std::int32_t ItemForID(std::int32_t wID) const;

    QString Caption(std::int32_t lIndex) const;
    // Stored as given: neither a header nor a shortcut is read from it.
    void Caption(std::int32_t lIndex, const QString& sCaption);
    QString ItemKey(std::int32_t lIndex) const;
    void ItemKey(std::int32_t lIndex, const QString& sKey);
    bool Checked(std::int32_t lIndex) const;
    void Checked(std::int32_t lIndex, bool bChecked);
    // False for headers as well, which can never be chosen.
    bool Enabled(std::int32_t lIndex) const;
    void Enabled(std::int32_t lIndex, bool bEnabled);
    bool Header(std::int32_t lIndex) const;
    void Header(std::int32_t lIndex, bool bState);
    bool RadioCheck(std::int32_t lIndex) const;
    // A radio mark replaces a check mark.
    void RadioCheck(std::int32_t lIndex, bool bRadioCheck);
    bool OwnerDraw(std::int32_t lIndex) const;
    void OwnerDraw(std::int32_t lIndex, bool bState);
    // Radio-checks the item and clears the radio marks of its group: the
    // neighbours in its menu up to the next separator or header either way.
    void GroupToggle(std::int32_t lIndex);

    std::int32_t ItemParentIndex(std::int32_t lIndex) const;
    // The handle of the menu that holds the item.
    std::int32_t hMenu(std::int32_t lIndex) const;
    std::int32_t MenuItemHeight(std::int32_t lIndex) const;
    std::int32_t MenuItemWidth(std::int32_t lIndex) const;

    // For drawing and showing.
    const Item* item(std::int32_t lIndex) const;
    std::int32_t rootMenu() const { return m_rootMenu; }
    // The indexes of the items a menu holds, top to bottom.
    std::vector<std::int32_t> itemsOfMenu(std::int32_t menuHandle) const;

protected:
    void setMeasuredSize(std::int32_t lIndex, std::int32_t width, std::int32_t height);
    // The height of a plain item in the current font; items take sizes
    // derived from it until they are measured.
    virtual std::int32_t baseItemHeight() const { return 18; }

private:
    Item* itemAt(std::int32_t lIndex);
    bool isIdInUse(std::int32_t id) const;
    std::int32_t newCommandId();
    std::int32_t newMenuHandle();

    std::vector<Item> m_items;
    std::int32_t m_nextCommandId = 2048;
    // Handles come from a range of their own and are never given out twice,
    // so a handle kept by a caller cannot come to name another menu.
    std::int32_t m_nextMenuHandle = 0x10000;
    std::int32_t m_rootMenu = 0;
};

}  // namespace omx
