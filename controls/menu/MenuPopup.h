#pragma once

#include "MenuItems.h"
#include "MenuPainter.h"

#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace omx {

class OmPopupMenu;

// One menu of an OmPopupMenu on the screen: its items measured and drawn by the
// menu, with mouse and keyboard tracking. A submenu opens as a popup of its
// own beside its item; the first popup of such a chain reports the outcome.
class MenuPopup : public QWidget {
    Q_OBJECT
public:
    MenuPopup(OmPopupMenu& menu, std::int32_t menuHandle, bool rightButtonChooses, MenuPopup* parentPopup = nullptr);

    // Shows the first popup with the point where the alignment bits of
    // OmPopupMenu::ShowPopup say.
    void popUp(QPoint anchor, int alignment);

    // The rows top to bottom, for assistive technology: each shows one item
    // of the menu; -1 for no highlighted row.
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    const MenuItems::Item* itemOfRow(int row) const;
    QRect rowRect(int row) const;
    int selectedRow() const { return m_selected; }
    // Chooses the row as Enter does: a command ends the menu, a submenu opens.
    void chooseRow(int row) { choose(row, true); }

signals:
    // The chain closed: the command id of the chosen item, or 0 for none.
    void finished(std::int32_t commandId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Row {
        std::int32_t index;
        QRect rect;
    };

    MenuPopup& firstPopup();
    // The popup of the chain, from this one up to the first, under a point.
    MenuPopup* popupAt(QPoint globalPos);
    int rowAt(QPoint pos) const;
    bool isSelectable(int row) const;
    void hover(QPoint pos);
    void select(int row, bool byKeyboard);
    // The next row that can be highlighted in that direction, round the end
    // of the menu; -1 when there is none.
    int nextSelectableRow(int step) const;
    void moveSelection(int step);
    void choose(int row, bool byKeyboard);
    void openSubMenu(int row, bool selectFirst);
    void closeSubMenu();
    void finish(std::int32_t commandId);

    OmPopupMenu& m_menu;
    MenuPopup* m_parentPopup;
    bool m_rightButtonChooses;
    std::vector<Row> m_rows;
    int m_selected = -1;
    bool m_keyboardSelection = false;
    // A submenu, once opened, lives as long as this popup: closing it from
    // inside its own event handlers only hides it.
    std::map<int, std::unique_ptr<MenuPopup>> m_subMenus;
    int m_openSubMenuRow = -1;
    QTimer m_subMenuDelay;
    // Of the first popup. A button released where the menu opened, with no
    // press inside the menu before, ends the click that opened it and
    // chooses nothing.
    QPoint m_openedAt;
    bool m_pressed = false;
    bool m_finished = false;
};

}  // namespace omx
