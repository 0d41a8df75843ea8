// A menu built from captions and keys that come from skin and language
// files, through any sequence of adding, removing and toggling items. After
// every step the tree must still hang together: each item's parent exists,
// holds it in its submenu, and command ids find their items.
#include "MenuItems.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Reads the input front to back as a cursor; once it runs out, byte() gives 0 and text() an empty
// string, so a step that wants more bytes than remain still runs.
class Input {
public:
    Input(const uint8_t* data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }
    bool empty() const { return m_pos >= m_size; }
    uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    QString text()
    {
        // A length byte picks 0 to 23 bytes, cut to what is left: byte 30 gives 30 % 24 = 6, and
        // with 4 bytes left the text is 4 bytes long.
        const size_t length = std::min<size_t>(byte() % 24, m_size - std::min(m_pos, m_size));
        const auto* start = reinterpret_cast<const char*>(m_data + m_pos);
        m_pos += length;
        return QString::fromUtf8(start, static_cast<qsizetype>(length));
    }
    // An index that is usually an item's, sometimes 0 or one past the end.
    std::int32_t index(const omx::MenuItems& menu) { return byte() % (menu.Count() + 2); }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// Items are numbered 1 to Count(); each must name a parent in 0..Count() other than itself, 0
// standing for the root menu, and sit in that parent's menu both as stored and as hMenu reports
// it.
void checkTree(const omx::MenuItems& menu)
{
    const std::int32_t count = menu.Count();
    for (std::int32_t i = 1; i <= count; ++i) {
        const omx::MenuItems::Item* item = menu.item(i);
        if (item == nullptr || item->parentIndex < 0 || item->parentIndex > count || item->parentIndex == i)
            std::abort();
        const std::int32_t expectedMenu
            = item->parentIndex == 0 ? menu.rootMenu() : menu.item(item->parentIndex)->menuId;
        if (item->containingMenu != expectedMenu || menu.hMenu(i) != expectedMenu)
            std::abort();
        // Only an item without a submenu must be found again by its command id.
        if (!item->hasSubMenu() && menu.ItemForID(item->commandId) != i)
            std::abort();
    }
    // Counts the root menu's listed items up, then every item whose parent is 0 down; a result
    // other than 0 means an item is missing from the root list or listed in it twice.
    std::int32_t atTop = 0;
    for (const std::int32_t i : menu.itemsOfMenu(menu.rootMenu())) {
        if (i < 1 || i > count || menu.item(i)->parentIndex != 0)
            std::abort();
        ++atTop;
    }
    for (std::int32_t i = 1; i <= count; ++i)
        atTop -= menu.item(i)->parentIndex == 0 ? 1 : 0;
    if (atTop != 0)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input input(data, size);
    omx::MenuItems menu;
    // At most 64 steps, each picked by one byte modulo 8; a 7 falls to the default branch, which
    // sets three flags on one index.
    for (int step = 0; step < 64 && !input.empty(); ++step) {
        switch (input.byte() % 8) {
        case 0:
        case 1: {
            const QString caption = input.text();
            const std::int32_t parent = input.index(menu);
            const std::int32_t added = menu.AddItem(caption, parent, input.text(), input.byte() & 1, input.byte() & 1);
            // The index AddItem returns must lie in 0..Count() as counted after the add.
            if (added < 0 || added > menu.Count())
                std::abort();
            break;
        }
        case 2:
            menu.RemoveItemByIndex(input.index(menu));
            break;
        case 3:
            menu.RemoveItem(QVariant(input.text()));
            break;
        case 4:
            menu.ClearSubMenusOfItem(QVariant(input.index(menu)));
            break;
        case 5:
            menu.GroupToggle(input.index(menu));
            break;
        case 6: {
            const std::int32_t found = menu.IndexForKey(QVariant(input.text()));
            if (found < 0 || found > menu.Count())
                std::abort();
            break;
        }
        default: {
            const std::int32_t i = input.index(menu);
            menu.Header(i, input.byte() & 1);
            menu.Enabled(i, input.byte() & 1);
            menu.RadioCheck(i, input.byte() & 1);
            break;
        }
        }
        // The tree is checked after every step, so a broken tree aborts at the step that broke it.
        checkTree(menu);
    }
    return 0;
}
