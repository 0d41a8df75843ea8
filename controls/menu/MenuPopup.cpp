/*
 * Shows one frameless top-level popup window per open menu level: it lays out rows from the
 * OmPopupMenu, places itself on the screen and follows mouse and keyboard until a choice is made.
 * Submenu popups are made lazily per row, kept in m_subMenus for reuse and linked back through
 * m_parentPopup. The popup without a parent ends the tracking: finish hides the chain and emits
 * finished with the chosen command id, or 0 when the menu is dismissed. Mouse handlers route
 * through popupAt to whichever visible popup from this one up to the first lies under the cursor.
 * Each popup keeps its selection as a row index, -1 for none, and m_openSubMenuRow names the row
 * whose submenu is showing.
 */
#include "MenuPopup.h"

#include "OmPopupMenu.h"

#include <QAccessible>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace omx {

namespace {

// Where a menu of `size` goes along one axis of the screen area [low, high):
// at `start` if it fits there, else at `otherSide` (opening the other way
// from its point) if it fits there, else pushed inside the area.
int fitAlong(int start, int otherSide, int size, int low, int high)
{
    // The area is half-open: a menu 200 wide at 1800 in [0, 1920) ends at 2000 and fails, so
    // otherSide 1600 is tried and fits.
    if (start >= low && start + size <= high)
        return start;
    if (otherSide >= low && otherSide + size <= high)
        return otherSide;
    // min keeps the far edge inside and max keeps the near edge, which wins when the menu is
    // larger than the area: a 2000-wide menu in [0, 1920) lands at 0.
    return std::max(low, std::min(start, high - size));
}

QRect screenArea(QPoint point)
{
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    // With no screen at all the area is empty, and fitAlong then puts the menu at 0.
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

constexpr int kCheckMarkRoom = 12;

}  // namespace

MenuPopup::MenuPopup(OmPopupMenu& menu, std::int32_t menuHandle, bool rightButtonChooses, MenuPopup* parentPopup)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint)
    , m_menu(menu)
    , m_parentPopup(parentPopup)
    , m_rightButtonChooses(rightButtonChooses)
{
    // Move events arrive with no button held as well, which hover needs.
    setMouseTracking(true);
    int top = 0;
    int width = 0;
    // Rows are stacked top to bottom in the menu's order; their widths stay 0 until the widest
    // item is known.
    for (const std::int32_t index : menu.itemsOfMenu(menuHandle)) {
        const QSize size = menu.measureItem(index);
        m_rows.push_back({ index, QRect(0, top, 0, size.height()) });
        top += size.height();
        width = std::max(width, size.width());
    }
    // The desktop's own menus give every owner-drawn item the room of a check
    // mark beyond the width it asked for; without it a long caption runs into
    // the shortcut column.
    width += kCheckMarkRoom;
    // Every row takes the popup's full width so its background and selection span it.
    for (Row& row : m_rows)
        row.rect.setWidth(width);
    resize(width, top);

    m_subMenuDelay.setSingleShot(true);
    m_subMenuDelay.setInterval(style()->styleHint(QStyle::SH_Menu_SubMenuPopupDelay, nullptr, this));
    // Opens the submenu of whichever row is selected when the timer fires; select stops the timer,
    // so moving to another row cancels a pending opening.
    connect(&m_subMenuDelay, &QTimer::timeout, this, [this] { openSubMenu(m_selected, false); });
}

void MenuPopup::popUp(QPoint anchor, int alignment)
{
    const QRect area = screenArea(anchor);
    int left = anchor.x();
    int otherLeft = anchor.x() - width();
    // By default the menu opens right and down from the anchor, with the mirrored position as
    // fallback; centring sets both the same, leaving only the clamp. AlignRight with anchor x 500
    // and width 200 tries 300, then 500.
    if ((alignment & OmPopupMenu::AlignCenter) != 0) {
        left = otherLeft = anchor.x() - width() / 2;
    } else if ((alignment & OmPopupMenu::AlignRight) != 0) {
        left = anchor.x() - width();
        otherLeft = anchor.x();
    }
    int top = anchor.y();
    int otherTop = anchor.y() - height();
    if ((alignment & OmPopupMenu::AlignBottom) != 0) {
        top = anchor.y() - height();
        otherTop = anchor.y();
    } else if ((alignment & OmPopupMenu::AlignVCenter) != 0) {
        top = otherTop = anchor.y() - height() / 2;
    }
    // left plus width is the exclusive right edge, since QRect::right() is one less.
    move(fitAlong(left, otherLeft, width(), area.left(), area.left() + area.width()),
        fitAlong(top, otherTop, height(), area.top(), area.top() + area.height()));
    // mouseReleaseEvent ignores a release at exactly this cursor position while no press has been
    // seen in the popups.
    m_openedAt = QCursor::pos();
    show();
}

void MenuPopup::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        // Only rows the repaint region touches are drawn; save and restore keep one item's pen and
        // font out of the next.
        if (!event->rect().intersects(m_rows[row].rect))
            continue;
        const bool selected = static_cast<int>(row) == m_selected;
        painter.save();
        m_menu.drawItem(painter, m_rows[row].index, m_rows[row].rect, { selected, selected && m_keyboardSelection });
        painter.restore();
    }
}

void MenuPopup::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint globalPos = event->globalPosition().toPoint();
    // If the cursor is over no popup of the chain, only this popup's selection is cleared.
    if (MenuPopup* target = popupAt(globalPos))
        target->hover(target->mapFromGlobal(globalPos));
    else
        select(-1, false);
}

void MenuPopup::mousePressEvent(QMouseEvent* event)
{
    const QPoint globalPos = event->globalPosition().toPoint();
    MenuPopup* target = popupAt(globalPos);
    if (target == nullptr) {
        // A press outside all popups of the chain ends the tracking with no choice.
        firstPopup().finish(0);
        return;
    }
    firstPopup().m_pressed = true;
    const int row = target->rowAt(target->mapFromGlobal(globalPos));
    const MenuItems::Item* item = target->itemOfRow(row);
    // Submenu items open on the press; other items wait for the release.
    if (item != nullptr && item->hasSubMenu())
        target->choose(row, false);
}

void MenuPopup::mouseReleaseEvent(QMouseEvent* event)
{
    const bool tracked
        = event->button() == Qt::LeftButton || (event->button() == Qt::RightButton && m_rightButtonChooses);
    const QPoint globalPos = event->globalPosition().toPoint();
    MenuPopup* target = popupAt(globalPos);
    const MenuPopup& first = firstPopup();
    // Only the left button, or the right when m_rightButtonChooses is set, is tracked.
    if (!tracked || target == nullptr || (!first.m_pressed && globalPos == first.m_openedAt))
        return;
    const int row = target->rowAt(target->mapFromGlobal(globalPos));
    const MenuItems::Item* item = target->itemOfRow(row);
    if (item != nullptr && !item->hasSubMenu())
        target->choose(row, false);
}

void MenuPopup::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        moveSelection(-1);
        break;
    case Qt::Key_Down:
        moveSelection(1);
        break;
    case Qt::Key_Right:
        openSubMenu(m_selected, true);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        choose(m_selected, true);
        break;
    // Left and Escape close this popup through its parent; Escape on the first popup, which has no
    // parent, ends the tracking with 0.
    case Qt::Key_Left:
        if (m_parentPopup != nullptr)
            m_parentPopup->closeSubMenu();
        break;
    case Qt::Key_Escape:
        if (m_parentPopup != nullptr)
            m_parentPopup->closeSubMenu();
        else
            finish(0);
        break;
    default:
        break;
    }
}

void MenuPopup::hideEvent(QHideEvent* /*event*/)
{
    // The window system or Qt may close the popups, for instance when another
    // application becomes active; that ends the tracking with no choice.
    if (m_parentPopup == nullptr)
        finish(0);
}

MenuPopup& MenuPopup::firstPopup()
{
    MenuPopup* popup = this;
    while (popup->m_parentPopup != nullptr)
        popup = popup->m_parentPopup;
    return *popup;
}

MenuPopup* MenuPopup::popupAt(QPoint globalPos)
{
    // Searches this popup, then its ancestors; open submenus below this one are not searched.
    for (MenuPopup* popup = this; popup != nullptr; popup = popup->m_parentPopup) {
        if (popup->isVisible() && popup->geometry().contains(globalPos))
            return popup;
    }
    return nullptr;
}

int MenuPopup::rowAt(QPoint pos) const
{
    const auto found
        = std::find_if(m_rows.begin(), m_rows.end(), [pos](const Row& row) { return row.rect.contains(pos); });
    // Row rectangles are in popup coordinates; -1 when the point is in no row.
    return found == m_rows.end() ? -1 : static_cast<int>(found - m_rows.begin());
}

const MenuItems::Item* MenuPopup::itemOfRow(int row) const
{
    // Gives null for -1 and out-of-range rows, so callers may pass m_selected as it stands.
    return row >= 0 && row < static_cast<int>(m_rows.size()) ? m_menu.item(m_rows[static_cast<std::size_t>(row)].index)
                                                             : nullptr;
}

QRect MenuPopup::rowRect(int row) const
{
    return row >= 0 && row < rowCount() ? m_rows[static_cast<std::size_t>(row)].rect : QRect();
}

bool MenuPopup::isSelectable(int row) const
{
    const MenuItems::Item* item = itemOfRow(row);
    // Disabled items count as selectable, so the mouse and the keys can highlight them.
    return item != nullptr && !item->isSeparatorType();
}

void MenuPopup::hover(QPoint pos)
{
    const int row = rowAt(pos);
    if (!isSelectable(row)) {
        select(-1, false);
        return;
    }
    // Re-hovering the selected row does nothing, which keeps its timer running.
    if (row == m_selected)
        return;
    select(row, false);
    // Returning to the row whose submenu is open keeps that submenu.
    if (row == m_openSubMenuRow)
        return;
    closeSubMenu();
    const MenuItems::Item* item = itemOfRow(row);
    if (item->hasSubMenu() && item->enabled)
        m_subMenuDelay.start();
}

void MenuPopup::select(int row, bool byKeyboard)
{
    // Unchanged selection returns early, so mouse moves within one row neither repaint nor
    // announce focus again.
    if (row == m_selected && byKeyboard == m_keyboardSelection)
        return;
    m_selected = row;
    m_keyboardSelection = byKeyboard;
    m_subMenuDelay.stop();
    update();
    if (row >= 0) {
        QAccessibleEvent event(this, QAccessible::Focus);
        // The accessibility child index is the row number.
        event.setChild(row);
        QAccessible::updateAccessibility(&event);
    }
}

int MenuPopup::nextSelectableRow(int step) const
{
    const int count = static_cast<int>(m_rows.size());
    // With no selection the search starts just outside the end it moves away from: count 5 and
    // step -1 start at 5 and first try row 4.
    const int start = m_selected >= 0 ? m_selected : (step > 0 ? -1 : count);
    for (int k = 1; k <= count; ++k) {
        // The second modulo wraps negative sums: from row 0 with step -1 this gives 4. With no
        // rows the loop never runs, so % never sees 0, and -1 comes back.
        const int row = ((start + step * k) % count + count) % count;
        if (isSelectable(row))
            return row;
    }
    return -1;
}

// Disabled items can be highlighted with the keys, separators and headers cannot.
void MenuPopup::moveSelection(int step)
{
    const int row = nextSelectableRow(step);
    if (row >= 0)
        select(row, true);
}

void MenuPopup::choose(int row, bool byKeyboard)
{
    const MenuItems::Item* item = itemOfRow(row);
    if (item == nullptr || item->isSeparatorType() || !item->enabled)
        return;
    // Choosing a submenu item opens it instead of ending the tracking.
    if (item->hasSubMenu())
        openSubMenu(row, byKeyboard);
    else
        firstPopup().finish(item->commandId);
}

void MenuPopup::openSubMenu(int row, bool selectFirst)
{
    const MenuItems::Item* item = itemOfRow(row);
    if (item == nullptr || !item->hasSubMenu() || !item->enabled || item->isSeparatorType())
        return;
    if (row != m_openSubMenuRow) {
        closeSubMenu();
        // Popups are cached per row and shown again on later openings.
        std::unique_ptr<MenuPopup>& subMenu = m_subMenus[row];
        if (subMenu == nullptr)
            subMenu = std::make_unique<MenuPopup>(m_menu, item->menuId, m_rightButtonChooses, this);
        // An empty submenu is never shown and m_openSubMenuRow stays -1, since the earlier close
        // already reset it.
        if (subMenu->m_rows.empty())
            return;
        const QRect area = screenArea(mapToGlobal(QPoint()));
        const QRect itemArea(mapToGlobal(m_rows[static_cast<std::size_t>(row)].rect.topLeft()),
            m_rows[static_cast<std::size_t>(row)].rect.size());
        // Horizontally right of the item, else left of it; vertically top-aligned with the item,
        // else with its bottom edge on the item's bottom.
        subMenu->move(fitAlong(itemArea.left() + itemArea.width(), itemArea.left() - subMenu->width(), subMenu->width(),
                          area.left(), area.left() + area.width()),
            fitAlong(itemArea.top(), itemArea.top() + itemArea.height() - subMenu->height(), subMenu->height(),
                area.top(), area.top() + area.height()));
        // Clears a selection left over from the last time the cached popup was shown.
        subMenu->select(-1, false);
        subMenu->show();
        m_openSubMenuRow = row;
    }
    // Opened from the keyboard, the submenu starts on its first item; only the
    // up and down keys count as a keyboard selection for the look.
    MenuPopup& subMenu = *m_subMenus[row];
    if (selectFirst && subMenu.m_selected < 0)
        subMenu.select(subMenu.nextSelectableRow(1), false);
}

void MenuPopup::closeSubMenu()
{
    // Stopped even with nothing open, so a pending delayed opening is dropped.
    m_subMenuDelay.stop();
    if (m_openSubMenuRow < 0)
        return;
    MenuPopup& subMenu = *m_subMenus[m_openSubMenuRow];
    m_openSubMenuRow = -1;
    // Nested submenus close first, down the chain.
    subMenu.closeSubMenu();
    subMenu.hide();
}

void MenuPopup::finish(std::int32_t commandId)
{
    if (m_finished)
        return;
    // Set before hide(), so the hideEvent that hide() raises returns early here and the chosen id,
    // not 0, is emitted once.
    m_finished = true;
    closeSubMenu();
    hide();
    emit finished(commandId);
}

}  // namespace omx
