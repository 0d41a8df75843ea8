/*
 * Connects the menu's items to its skin painter, its popups and the application-wide shortcut
 * hook. The constructor registers the menu with the hook and the destructor unregisters it, so key
 * presses reach HandleShortcut for as long as the menu lives. ShowPopup builds the first popup on
 * the stack and runs a local event loop until the popup chain reports finished, then maps the
 * command id to an item index and raises Click. The popups call measureItem and drawItem, which
 * run the painter's defaults and let owner-draw items change the size or take over the drawing
 * through signals.
 */
#include "OmPopupMenu.h"

#include "MenuPopup.h"
#include "MenuShortcutHook.h"

#include <QCursor>
#include <QEventLoop>

namespace omx {

OmPopupMenu::OmPopupMenu(QObject* parent)
    : QObject(parent)
{
    MenuShortcutHook::RegisterMenu(this);
    Refresh();
}

OmPopupMenu::~OmPopupMenu()
{
    MenuShortcutHook::UnregisterMenu(this);
}

void OmPopupMenu::hWndOwner(QWidget* hWndA)
{
    Clear();
    m_owner = hWndA;
    // Refresh runs after the owner is set, so the font takes the new owner's pixels per inch.
    Refresh();
}

void OmPopupMenu::SetFontData(const QString& fName, double fSize, bool fItalic, int fWeight, int /*fCharset*/)
{
    m_painter.setFontData(fName, fSize, fItalic, fWeight);
    Refresh();
}

void OmPopupMenu::SetColors(const QColor& bkText, const QColor& txtColor, const QColor& cDisabled1,
    const QColor& cDisabled2, const QColor& selGrad1, const QColor& selGrad2, const QColor& selText,
    const QColor& headGrad1, const QColor& headGrad2, const QColor& headText, const QColor& cSep1, const QColor& cSep2)
{
    m_painter.setColors(MenuColors { bkText, txtColor, cDisabled1, cDisabled2, selGrad1, selGrad2, selText, headGrad1,
        headGrad2, headText, cSep1, cSep2 });
}

void OmPopupMenu::BackgroundPicture(const QPixmap& sPic)
{
    m_painter.setBackgroundPicture(sPic);
}

void OmPopupMenu::ClearBackgroundPicture()
{
    m_painter.clearBackgroundPicture();
}

void OmPopupMenu::Refresh()
{
    // Without an owner the font is sized for 96 pixels per inch.
    m_painter.refresh(m_owner != nullptr ? m_owner->logicalDpiY() : 96);
}

std::int32_t OmPopupMenu::baseItemHeight() const
{
    return m_painter.baseItemHeight();
}

std::int32_t OmPopupMenu::ShowPopup(
    int lLeftPixel, int lTopPixel, std::int32_t lIndex, int bAlign, int bMButton, bool /*bTryToKeepLeft*/)
{
    // No owner, a menu already open, an empty menu or an lIndex above Count all return 0 without
    // showing anything.
    if (m_owner == nullptr || m_tracking || lIndex > Count() || Count() == 0)
        return 0;
    const std::int32_t menu = lIndex <= 0 ? rootMenu() : hMenu(lIndex);
    const QPoint cursor = QCursor::pos();
    const QPoint anchor(lLeftPixel == -1 ? cursor.x() : lLeftPixel, lTopPixel == -1 ? cursor.y() : lTopPixel);

    // One menu at a time: a handler run while a menu is open cannot open another.
    m_tracking = true;
    std::int32_t chosenId = 0;
    {
        // The popup lives only in this block, so it is destroyed before m_tracking is cleared and
        // before Click runs.
        MenuPopup popup(*this, menu, (bMButton & RightButton) != 0);
        QEventLoop loop;
        bool closed = false;
        connect(&popup, &MenuPopup::finished, &loop, [&](std::int32_t commandId) {
            chosenId = commandId;
            closed = true;
            loop.quit();
        });
        popup.popUp(anchor, bAlign);
        // finished may already arrive inside popUp; closed then keeps exec from waiting on a quit
        // that has already happened.
        if (!closed)
            loop.exec();
    }
    m_tracking = false;

    std::int32_t index = chosenId != 0 ? ItemForID(chosenId) : 0;
    if (index != 0)
        emit Click(index);
    return index;
}

QSize OmPopupMenu::measureItem(std::int32_t index)
{
    const QSize measured = m_painter.measureItem(*this, index);
    std::int32_t width = measured.width();
    std::int32_t height = measured.height();
    // The handler starts from the default size and may change both values; the result is stored as
    // the item's measured size.
    if (OwnerDraw(index))
        emit MeasureItem(index, width, height);
    setMeasuredSize(index, width, height);
    return { width, height };
}

void OmPopupMenu::drawItem(QPainter& painter, std::int32_t index, QRect rect, MenuPainter::ItemState state)
{
    const Item* drawn = item(index);
    if (drawn == nullptr)
        return;
    if (drawn->ownerDraw) {
        int left = rect.left();
        int top = rect.top();
        // Right and bottom are exclusive: left 10 with width 50 gives right 60, and the rebuild
        // below turns that back into width 50.
        int right = rect.left() + rect.width();
        int bottom = rect.top() + rect.height();
        bool doDefault = false;
        emit DrawItem(&painter, index, left, top, right, bottom, state.selected, drawn->checked || drawn->radioCheck,
            drawn->looksDisabled(), doDefault);
        // The handler may have changed the items.
        drawn = item(index);
        if (!doDefault || drawn == nullptr)
            return;
        rect = QRect(left, top, right - left, bottom - top);
    }
    m_painter.drawItem(painter, *drawn, rect, state);
}

bool OmPopupMenu::HandleShortcut(std::int16_t virtualKey, std::int16_t modifiers)
{
    for (std::int32_t i = 1; i <= Count(); ++i) {
        const Item* candidate = item(i);
        // The first match in index order wins; a disabled item with the same shortcut is skipped,
        // so a later enabled one can still take the key.
        if (candidate->shortcutKey != 0 && candidate->shortcutKey == virtualKey
            && candidate->shortcutModifiers == modifiers && candidate->enabled) {
            std::int32_t index = i;
            emit Click(index);
            return true;
        }
    }
    return false;
}

}  // namespace omx
