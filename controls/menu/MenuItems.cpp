/*
 * Keeps a flat, 1-based list of menu items. Each item records the menu it sits in and, once it has
 * children, its own submenu handle, and parents always come before their children. Command ids and
 * menu handles come from counters that skip ids already held by items. Removal rebuilds the list
 * and renumbers parent indexes. Accessors return a default, or do nothing, for an index outside
 * 1..Count.
 */
#include "MenuItems.h"

#include "ControlInput.h"
#include "MenuCaption.h"

#include <algorithm>

namespace omx {

std::int32_t MenuItems::AddItem(
    const QString& sCaption, std::int32_t lParentIndex, const QString& sKey, bool bChecked, bool bEnabled)
{
    // Parent 0 means the root menu. Any other parent must already exist, which keeps children
    // after their parents. A bad parent returns 0 and adds nothing.
    if (lParentIndex != 0 && item(lParentIndex) == nullptr)
        return 0;
    const MenuCaption parsed = parseMenuCaption(sCaption);
    Item added;
    added.caption = parsed.caption;
    added.shortcutText = parsed.shortcutText;
    added.shortcutModifiers = parsed.shortcutModifiers;
    added.shortcutKey = parsed.shortcutKey;
    added.header = parsed.header;
    added.key = sKey;
    added.checked = bChecked;
    added.enabled = bEnabled;
    added.parentIndex = lParentIndex;
    // Both ids start as the same new command id. The menuId is replaced by a menu handle when a
    // child is added under an item that has no submenu yet.
    added.commandId = added.menuId = newCommandId();
    m_items.push_back(added);

    std::int32_t menu = 0;
    if (lParentIndex != 0) {
        Item& parent = m_items[lParentIndex - 1];
        // The first child gives the parent a fresh submenu handle, and later children reuse it.
        if (!parent.hasSubMenu())
            parent.menuId = newMenuHandle();
        menu = parent.menuId;
    } else {
        // The root menu handle is made with the first top-level item and dropped by Clear.
        if (m_rootMenu == 0)
            m_rootMenu = newMenuHandle();
        menu = m_rootMenu;
    }
    m_items.back().containingMenu = menu;
    // The new item is last, so its 1-based index equals the count.
    return Count();
}

void MenuItems::RemoveItemByIndex(std::int32_t lIndex)
{
    if (item(lIndex) == nullptr)
        return;
    // Children always follow their parents, so one pass from the item on
    // finds the whole subtree through the submenus of the items already taken.
    std::vector<bool> removed(m_items.size(), false);
    std::vector<std::int32_t> removedMenus;
    for (std::size_t i = static_cast<std::size_t>(lIndex) - 1; i < m_items.size(); ++i) {
        const Item& candidate = m_items[i];
        const bool inSubtree = static_cast<std::int32_t>(i) == lIndex - 1
            || std::find(removedMenus.begin(), removedMenus.end(), candidate.containingMenu) != removedMenus.end();
        if (!inSubtree)
            continue;
        removed[i] = true;
        if (candidate.hasSubMenu())
            removedMenus.push_back(candidate.menuId);
    }

    // Maps each old 1-based index to its new one, with 0 for removed items. Slot 0 maps to 0, so
    // root items keep parent 0.
    std::vector<std::int32_t> newIndex(m_items.size() + 1, 0);
    std::vector<Item> kept;
    kept.reserve(m_items.size());
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (removed[i])
            continue;
        kept.push_back(std::move(m_items[i]));
        newIndex[i + 1] = static_cast<std::int32_t>(kept.size());
    }
    std::int32_t highestCommandId = 0;
    for (Item& keptItem : kept) {
        keptItem.parentIndex = newIndex[static_cast<std::size_t>(keptItem.parentIndex)];
        if (!keptItem.hasSubMenu())
            highestCommandId = std::max(highestCommandId, keptItem.commandId);
    }
    m_items = std::move(kept);
    // The command-id counter drops to the highest id left among items without a submenu, but never
    // below the item count.
    m_nextCommandId = std::max(Count(), highestCommandId);
}

void MenuItems::RemoveItem(const QVariant& vKey)
{
    const std::int32_t index = IndexForKey(vKey);
    if (index > 0)
        RemoveItemByIndex(index);
}

void MenuItems::Clear()
{
    m_items.clear();
    // Command ids start again after 2048, while the menu-handle counter is not reset.
    m_nextCommandId = 2048;
    m_rootMenu = 0;
}

std::int32_t MenuItems::ClearSubMenusOfItem(const QVariant& vKey)
{
    const Item* owner = item(IndexForKey(vKey));
    if (owner == nullptr)
        return 0;
    const std::int32_t subMenu = owner->menuId;
    // Going down from the last index keeps the lower indexes valid while each removal shifts the
    // items above it.
    for (std::int32_t i = Count(); i >= 1; --i) {
        const Item* candidate = item(i);
        if (candidate != nullptr && candidate->containingMenu == subMenu)
            RemoveItemByIndex(i);
    }
    // The owner keeps its submenu handle, so this finds its index again after the removals have
    // shifted it.
    return ItemForID(subMenu);
}

std::int32_t MenuItems::IndexForKey(const QVariant& vKey) const
{
    bool numeric = false;
    // A string that holds a number, with blanks around it allowed, is taken as an index. Any other
    // string is looked up as a key.
    const double number
        = vKey.typeId() == QMetaType::QString ? vKey.toString().trimmed().toDouble(&numeric) : vKey.toDouble(&numeric);
    if (numeric) {
        // Checked before rounding so that a huge number cannot overflow the conversion.
        const bool nearAnIndex = number >= 0.5 && number <= Count() + 0.5;
        // Halves round to even: 2.5 gives 2 and 3.5 gives 4.
        const long index = nearAnIndex ? roundHalfToEven(number) : 0;
        return index >= 1 && index <= Count() ? static_cast<std::int32_t>(index) : 0;
    }
    const QString key = vKey.toString();
    const auto found = std::find_if(m_items.begin(), m_items.end(), [&](const Item& it) { return it.key == key; });
    // The first item with this key wins, and 0 is returned when no item has it.
    return found == m_items.end() ? 0 : static_cast<std::int32_t>(found - m_items.begin()) + 1;
}

std::int32_t MenuItems::ItemForID(std::int32_t wID) const
{
    // Matched against menuId: a submenu owner is found by its submenu handle, and any other item
    // by its command id.
    const auto found = std::find_if(m_items.begin(), m_items.end(), [&](const Item& it) { return it.menuId == wID; });
    return found == m_items.end() ? 0 : static_cast<std::int32_t>(found - m_items.begin()) + 1;
}

QString MenuItems::Caption(std::int32_t lIndex) const
{
    const Item* it = item(lIndex);
    return it != nullptr ? it->caption : QString();
}

void MenuItems::Caption(std::int32_t lIndex, const QString& sCaption)
{
    if (Item* it = itemAt(lIndex))
        it->caption = sCaption;
}

QString MenuItems::ItemKey(std::int32_t lIndex) const
{
    const Item* it = item(lIndex);
    return it != nullptr ? it->key : QString();
}

void MenuItems::ItemKey(std::int32_t lIndex, const QString& sKey)
{
    if (Item* it = itemAt(lIndex))
        it->key = sKey;
}

bool MenuItems::Checked(std::int32_t lIndex) const
{
    const Item* it = item(lIndex);
    return it != nullptr && it->checked;
}

void MenuItems::Checked(std::int32_t lIndex, bool bChecked)
{
    if (Item* it = itemAt(lIndex))
        it->checked = bChecked;
}

bool MenuItems::Enabled(std::int32_t lIndex) const
{
    const Item* it = item(lIndex);
    // A header never reads as enabled, whatever its own flag holds.
    return it != nullptr && it->enabled && !it->header;
}

void MenuItems::Enabled(std::int32_t lIndex, bool bEnabled)
{
    if (Item* it = itemAt(lIndex))
        it->enabled = bEnabled;
}

bool MenuItems::Header(std::int32_t lIndex) const
{
    const Item* it = item(lIndex);
    return it != nullptr && it->header;
}

void MenuItems::Header(std::int32_t lIndex, bool bState)
{
    if (Item* it = itemAt(lIndex))
        it->header = bState;
}

bool MenuItems::RadioCheck(std::int32_t lIndex) const
{
    const Item* it = item(lIndex);
    return it != nullptr && it->radioCheck;
}

void MenuItems::RadioCheck(std::int32_t lIndex, bool bRadioCheck)
{
    Item* it = itemAt(lIndex);
    if (it == nullptr)
        return;
    // Turning radio style on also clears the check.
    if (bRadioCheck)
        it->checked = false;
    it->radioCheck = bRadioCheck;
}

bool MenuItems::OwnerDraw(std::int32_t lIndex) const
{
    const Item* it = item(lIndex);
    return it != nullptr && it->ownerDraw;
}

void MenuItems::OwnerDraw(std::int32_t lIndex, bool bState)
{
    if (Item* it = itemAt(lIndex))
        it->ownerDraw = bState;
}

void MenuItems::GroupToggle(std::int32_t lIndex)
{
    const Item* toggled = item(lIndex);
    if (toggled == nullptr)
        return;
    // The toggled item becomes a radio item. Radio style is then cleared on its neighbours in the
    // same menu, on each side, up to the nearest separator-type item, which itself is left alone.
    RadioCheck(lIndex, true);
    const std::vector<std::int32_t> menu = itemsOfMenu(toggled->containingMenu);
    const auto position = std::find(menu.begin(), menu.end(), lIndex);
    const auto clearUntilSeparator = [this](auto from, auto to) {
        for (; from != to && !itemAt(*from)->isSeparatorType(); ++from)
            itemAt(*from)->radioCheck = false;
    };
    clearUntilSeparator(std::next(position), menu.end());
    // The reverse iterator made from position starts at the item just before it.
    clearUntilSeparator(std::make_reverse_iterator(position), menu.rend());
}

std::int32_t MenuItems::ItemParentIndex(std::int32_t lIndex) const
{
    const Item* it = item(lIndex);
    return it != nullptr ? it->parentIndex : 0;
}

std::int32_t MenuItems::hMenu(std::int32_t lIndex) const
{
    const Item* it = item(lIndex);
    return it != nullptr ? it->containingMenu : 0;
}

std::int32_t MenuItems::MenuItemHeight(std::int32_t lIndex) const
{
    const Item* it = item(lIndex);
    if (it == nullptr)
        return 0;
    if (it->measured)
        return it->height;
    // Until the item is measured.
    const std::int32_t base = baseItemHeight();
    // A header is 8 shorter than the base and a separator a sixth of it: a base of 18 gives 10 and
    // 3.
    return it->header ? base - 8 : it->isSeparator() ? base / 6 : base;
}

std::int32_t MenuItems::MenuItemWidth(std::int32_t lIndex) const
{
    const Item* it = item(lIndex);
    return it != nullptr ? it->width : 0;
}

const MenuItems::Item* MenuItems::item(std::int32_t lIndex) const
{
    // Valid indexes run from 1 to Count, and anything else gives null.
    return lIndex >= 1 && lIndex <= Count() ? &m_items[static_cast<std::size_t>(lIndex) - 1] : nullptr;
}

MenuItems::Item* MenuItems::itemAt(std::int32_t lIndex)
{
    // Shares the range check of the const lookup.
    return const_cast<Item*>(std::as_const(*this).item(lIndex));
}

std::vector<std::int32_t> MenuItems::itemsOfMenu(std::int32_t menuHandle) const
{
    std::vector<std::int32_t> indexes;
    for (std::int32_t i = 1; i <= Count(); ++i) {
        if (m_items[static_cast<std::size_t>(i) - 1].containingMenu == menuHandle)
            indexes.push_back(i);
    }
    return indexes;
}

void MenuItems::setMeasuredSize(std::int32_t lIndex, std::int32_t width, std::int32_t height)
{
    if (Item* it = itemAt(lIndex)) {
        it->width = width;
        it->height = height;
        // From now on MenuItemHeight reports the stored height instead of the estimate.
        it->measured = true;
    }
}

bool MenuItems::isIdInUse(std::int32_t id) const
{
    // An id counts as taken if it is any item's command id or menu id.
    return std::any_of(
        m_items.begin(), m_items.end(), [id](const Item& it) { return it.commandId == id || it.menuId == id; });
}

// The first free id from one past the last one given (or from the item count
// when that is higher): 2049 for the first item of an empty menu.
std::int32_t MenuItems::newCommandId()
{
    std::int32_t id = std::max(m_nextCommandId + 1, Count() + 1);
    while (isIdInUse(id))
        ++id;
    m_nextCommandId = id;
    return id;
}

std::int32_t MenuItems::newMenuHandle()
{
    // Menu handles come from their own counter, which skips ids held by items and moves past the
    // handle it returns.
    while (isIdInUse(m_nextMenuHandle))
        ++m_nextMenuHandle;
    return m_nextMenuHandle++;
}

}  // namespace omx
