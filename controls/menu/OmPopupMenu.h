#pragma once

#include "MenuItems.h"
#include "MenuPainter.h"

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QPainter;

namespace omx {

class MenuPopup;
class MenuShortcutHook;

// The program's popup menu: a tree of items (see MenuItems) shown as skinned
// popups, chosen with the mouse, the keyboard or the shortcut written in an
// item's caption ("Select all#Ctrl+A"), which works while the menu is closed
// and the keyboard focus is in the owner window. Every choice raises Click.
class OmPopupMenu : public QObject, public MenuItems {
    Q_OBJECT
public:
    // ShowPopup's bAlign bits: where the point lies on the menu.
    enum Alignment : int { AlignLeft = 0, AlignCenter = 4, AlignRight = 8, AlignVCenter = 16, AlignBottom = 32 };
    // ShowPopup's bMButton values: which mouse buttons choose an item.
    enum TrackButton : int { LeftButton = 0, RightButton = 2 };

    explicit OmPopupMenu(QObject* parent = nullptr);
    ~OmPopupMenu() override;
    OmPopupMenu(const OmPopupMenu&) = delete;
    OmPopupMenu& operator=(const OmPopupMenu&) = delete;

    QWidget* hWndOwner() const { return m_owner; }
    // Clears the menu and takes the owner's screen resolution for the font.
    // Menus are shown only once an owner is set.
    void hWndOwner(QWidget* hWndA);

    // The skin's look. SetFontData takes the size in points; Qt fonts cover
    // every script, so the character set is not needed to pick one.
    void SetFontData(const QString& fName, double fSize, bool fItalic, int fWeight, int fCharset);
    void SetColors(const QColor& bkText, const QColor& txtColor, const QColor& cDisabled1, const QColor& cDisabled2,
        const QColor& selGrad1, const QColor& selGrad2, const QColor& selText, const QColor& headGrad1,
        const QColor& headGrad2, const QColor& headText, const QColor& cSep1, const QColor& cSep2);
    void BackgroundPicture(const QPixmap& sPic);
    void ClearBackgroundPicture();
    // Takes the owner's pixels per inch for the font; items are measured
    // again whenever a menu opens.
    void Refresh();

    // Shows the root menu (lIndex 0) or the menu that holds item lIndex at the
    // point (-1 for the mouse position, per coordinate), placed by bAlign and
    // kept on the screen, and waits until it closes. Returns the chosen item's
    // index as Click's handler left it, or 0 when nothing was chosen.
    // bTryToKeepLeft is taken for the callers' sake: the placement always keeps
    // both alignments where the screen allows.
    std::int32_t ShowPopup(int lLeftPixel = -1, int lTopPixel = -1, std::int32_t lIndex = 0, int bAlign = AlignLeft,
        int bMButton = LeftButton, bool bTryToKeepLeft = true);

signals:
    // Connect directly: the handlers may change the arguments passed by reference.
    void Click(std::int32_t& lMenuIndex);
    // For items with OwnerDraw set. MeasureItem follows the default measuring;
    // DrawItem comes first, and the default drawing, in the rectangle as the
    // handler leaves it (right and bottom exclusive), only runs when the
    // handler sets bDoDefault.
    void MeasureItem(std::int32_t lMenuIndex, std::int32_t& lWidth, std::int32_t& lHeight);
    void DrawItem(QPainter* hdc, std::int32_t lMenuIndex, int& lLeft, int& lTop, int& lRight, int& lBottom,
        bool bSelected, bool bChecked, bool bDisabled, bool& bDoDefault);

protected:
    std::int32_t baseItemHeight() const override;

private:
    friend class MenuPopup;
    friend class MenuShortcutHook;

    QSize measureItem(std::int32_t index);
    void drawItem(QPainter& painter, std::int32_t index, QRect rect, MenuPainter::ItemState state);
    // Chooses the first enabled item with exactly this shortcut.
    bool HandleShortcut(std::int16_t virtualKey, std::int16_t modifiers);

    QPointer<QWidget> m_owner;
    MenuPainter m_painter;
    bool m_tracking = false;
};

}  // namespace omx
