#pragma once

#include "ControlInput.h"
#include "ListHistory.h"
#include "ListItems.h"
#include "ListLayout.h"
#include "PulseFrames.h"
#include "ScreenWriter.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QStaticText>
#include <QTimer>
#include <QWidget>

class QPainter;

#include <cstdint>
#include <vector>

namespace omx {

// The skinned list: it paints every pixel itself onto a back buffer (rows,
// selection bars, the current item's dotted frame, item images and a slim
// scroll bar) and copies that buffer to the screen only when it refreshes.
// Items live in a ListItems store, which asks the list to repaint.
//
// Colours are 0xRRGGBB. TextColor, SelTextColor and the four gradient colours
// may also name a system colour (0x80000000 | index), translated when used.
class OmList : public QWidget {
    Q_OBJECT

public:
    explicit OmList(QWidget* parent = nullptr);

    // The values a form stores for the control; a missing key takes its
    // default. Resets the indexes so nothing is drawn until items arrive.
    void readProperties(const StoredProperties& properties);

    ListItems& items() { return m_items; }
    const ListItems& items() const { return m_items; }
    // The items' undo history; it records only once asked to.
    ListHistory& history() { return m_history; }

    // Painting and scrolling.
    void DisplayList(float vThumbYPos = -1);
    // Repaints only the shown rows drawn in the selected-text or focus
    // colours (selected rows and the current one), with the same pixels as
    // DisplayList, for a colour change that touches nothing else.
    void DisplayMarkedRows();
    void DisplayFrom(std::int32_t ItemIndex);
    void HighlightCurrent();
    void AdjustDisplayRange();
    void Refresh();
    std::int32_t TopIndex() const { return m_topIndex; }
    std::int32_t MouseOverIndex(float YPos) const;

    // Appearance.
    std::uint32_t BackColor() const { return m_backColor; }
    void BackColor(std::uint32_t value);
    std::uint32_t TextColor() const { return m_textColor; }
    void TextColor(std::uint32_t value) { m_textColor = value; }
    // The text of a dimmed item, selected or not (ListItems::Dimmed).
    std::uint32_t DimmedTextColor() const { return m_dimmedTextColor; }
    void DimmedTextColor(std::uint32_t value) { m_dimmedTextColor = value; }
    std::uint32_t SelTextColor() const { return m_selTextColor; }
    void SelTextColor(std::uint32_t value) { m_selTextColor = value; }
    std::uint32_t SelColor1() const { return m_selColor1; }
    void SelColor1(std::uint32_t value);
    std::uint32_t SelColor2() const { return m_selColor2; }
    void SelColor2(std::uint32_t value);
    std::uint32_t ThumbColor1() const { return m_thumbColor1; }
    void ThumbColor1(std::uint32_t value);
    std::uint32_t ThumbColor2() const { return m_thumbColor2; }
    void ThumbColor2(std::uint32_t value);
    std::uint32_t ThumbBorderColor() const { return m_thumbBorderColor; }
    void ThumbBorderColor(std::uint32_t value) { m_thumbBorderColor = value; }
    std::uint32_t FocusRectColor() const { return m_focusRectColor; }
    void FocusRectColor(std::uint32_t value) { m_focusRectColor = value; }
    bool ShowNumeric() const { return m_showNumeric; }
    void ShowNumeric(bool value) { m_showNumeric = value; }
    bool ShowSelectRect() const { return m_showSelectRect; }
    void ShowSelectRect(bool value) { m_showSelectRect = value; }
    bool ShowItemImages() const { return m_showItemImages; }
    void ShowItemImages(bool value);
    std::int32_t ItemImageSize() const { return m_itemImageSize; }
    void ItemImageSize(std::int32_t value);
    QFont ListFont() const { return font(); }
    void ListFont(const QFont& value);
    bool Enabled() const { return isEnabled(); }
    void Enabled(bool value);
    bool RedrawFlag() const { return m_items.RedrawFlag(); }
    void RedrawFlag(bool value) { m_items.RedrawFlag(value); }
    bool DragEnabled() const { return m_dragEnabled; }
    void DragEnabled(bool value) { m_dragEnabled = value; }
    int ScaleWidth() const { return width(); }
    int ScaleHeight() const { return height(); }
    std::uint32_t HWnd() const { return static_cast<std::uint32_t>(winId()); }
    const ListLayout& layout() const { return m_layout; }
    // The scroll thumb as last painted: top and height.
    int thumbTop() const { return m_thumbTop; }
    int thumbHeight() const { return m_thumbHeight; }
    bool scrollBarShown() const { return m_barWidth != 0; }

    // Pointer notifications the list also takes from its owner; the list
    // calls them itself for its own mouse moves, leaves and wheel turns.
    void WM_MOUSEMOVE_Process(std::uint32_t HWnd);
    void WM_MOUSELEAVE_Process();
    // The wheel's turn in the upper 16 bits: positive away from the user.
    void WM_MOUSEWHEEL_Process(std::int32_t wParam);

signals:
    void Click();
    void DblClick();
    void KeyDown(std::int16_t& KeyCode, std::int16_t& Shift);
    void KeyPress(std::int16_t& KeyAscii);
    void KeyUp(std::int16_t& KeyCode, std::int16_t& Shift);
    void MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    void MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    void MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    void Resize();
    void MouseEnter();
    void MouseLeave();
    // Data holds the dropped files' paths.
    void OLEDragDrop(
        QStringList& Data, std::int32_t& Effect, std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The periods of the pointer's repeating work, in milliseconds.
    static constexpr int kFirstRepeatMs = 200;  // track held: first repeat
    static constexpr int kRepeatMs = 50;  // track held: the repeats after it
    static constexpr int kEdgeScrollMs = 50;  // selection dragged past an edge
    static constexpr int kThumbStepMs = 100;  // thumb dragged

    enum class Area { None, Items, Track, Thumb };
    enum class Press { None, Item, TrackUp, TrackDown, Thumb };

    // Holds back the repaints that an operation's steps ask for and paints
    // once when the outermost batch ends.
    class RepaintBatch {
    public:
        explicit RepaintBatch(OmList& list);
        ~RepaintBatch();
        RepaintBatch(const RepaintBatch&) = delete;
        RepaintBatch& operator=(const RepaintBatch&) = delete;

    private:
        OmList& m_list;
    };

    // Drawing (OmList.cpp).
    void onStoreRepaint(ListItems::Repaint what);
    void computeMetrics();
    void rebuildGradients();
    void thumbColourChanged();
    void fillSurface(const QColor& colour);
    // The surface has the widget's size at the screen's pixel ratio.
    bool surfaceFitsWidget() const;
    void normaliseRange();
    void paintItem(QPainter& painter, std::int32_t index);
    // The shown rows drawn in the selected-text or focus colours.
    std::vector<std::int32_t> shownMarkedRows() const;
    // Areas of the surface written straight to the screen; false when one
    // must be repainted instead.
    bool writeToScreen(const QRegion& changed);
    MarkedRowsLook markedRowsLook(const std::vector<std::int32_t>& marked) const;
    // The kept frame shown in the marked rows' areas by the X server; false
    // when they must be written or repainted instead.
    bool showKeptFrame(PulseFrames::Frame& frame, const std::vector<QRect>& areas);
    const QStaticText& rowText(const QString& text);
    void paintScrollBar(float vThumbYPos);
    void refreshSurface() { update(); }
    QColor colour(std::uint32_t value) const;
    void showRange(std::int32_t first, std::int32_t last);

    // Pointer and keys (OmListInput.cpp).
    Area areaAt(QPointF point) const;
    void itemPressSelection();
    void dragSelectionStep();
    void extendDragTo(std::int32_t cursor);
    bool trackStep(bool down);
    void repeatTick();
    void edgeScrollTick();
    void thumbDragTick();
    void showLastPage();
    void handleKey(int key);
    void selectCursor(std::int32_t cursor);
    void moveToPage(std::int32_t first, std::int32_t last, std::int32_t cursor, std::int32_t rangeFrom);
    // Tells assistive technology which row the keys now stand on.
    void announceFocusRow();
    void emitMouse(void (OmList::*signal)(std::int16_t&, std::int16_t&, float&, float&), std::int16_t button,
        std::int16_t shift, QPointF point);

    ListItems m_items;
    ListHistory m_history { m_items };
    ListLayout m_layout;
    QImage m_surface;
    QImage m_selGradient;
    QImage m_selBand;  // the gradient fitted to the current band width
    QImage m_thumbGradient;
    // Row texts laid out in the list's font. The playlist's pulse repaints
    // the marked rows 33 times a second, and laying a text out is most of a
    // row's drawing.
    QHash<QString, QStaticText> m_rowTexts;
    QFont m_rowTextsFont;

    std::uint32_t m_backColor = 0x606060;
    std::uint32_t m_textColor = 0;
    std::uint32_t m_selTextColor = 0;
    std::uint32_t m_dimmedTextColor = 0x808080;
    std::uint32_t m_selColor1 = 0x606060;
    std::uint32_t m_selColor2 = 0xE0E0E0;
    std::uint32_t m_thumbColor1 = 0;
    std::uint32_t m_thumbColor2 = 0x909090;
    std::uint32_t m_thumbBorderColor = 0xE0E0E0;
    std::uint32_t m_focusRectColor = 0;
    bool m_showNumeric = true;
    bool m_showSelectRect = true;
    bool m_showItemImages = false;
    std::int32_t m_itemImageSize = 0;
    bool m_dragEnabled = false;

    int m_batchDepth = 0;
    bool m_displayPending = false;
    // A hidden list draws nothing: a list in a closed frame, or the playlist
    // before its window first shows, is styled and filled many times over
    // and drawn once, when it shows or is painted. Its rows and thumb are
    // still placed at once.
    bool m_surfaceStale = false;
    bool m_drawingHidden = false;
    ScreenWriter m_writer { *this };
    PulseFrames m_pulseFrames;
    bool drawsNow() const { return isVisible() || m_drawingHidden; }
    std::int32_t m_topIndex = -1;
    int m_barWidth = 0;
    int m_thumbHeight = ListLayout::kMinThumbHeight;
    int m_thumbTop = 0;

    // Pointer state.
    QPointF m_pointer;
    Area m_area = Area::None;
    Press m_press = Press::None;
    Qt::MouseButton m_pressButton = Qt::NoButton;
    bool m_shiftDown = false;
    bool m_ctrlDown = false;
    std::int32_t m_dragStart = -1;
    std::int32_t m_hoverIndex = -1;
    bool m_dragArmed = false;
    bool m_rightPress = false;
    bool m_edgeScroll = false;
    bool m_thumbDrag = false;
    float m_lastDragY = 0;
    float m_grabOffset = 0;
    bool m_inside = false;
    // Focus that came with Tab or Shift+Tab shows a frame round the list.
    bool m_keyboardFocus = false;
    bool m_doubleClicked = false;
    int m_wheelRemainder = 0;
    QTimer m_repeatTimer;
    QTimer m_edgeTimer;
    QTimer m_thumbTimer;
};

}  // namespace omx
