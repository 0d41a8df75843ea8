#pragma once

#include "BackBuffer.h"
#include "ControlInput.h"
#include "PointerShape.h"

#include <QImage>
#include <QRgb>
#include <QWidget>

#include <cstdint>
#include <optional>

namespace omx {

class OmButton;

// The skin's slider: a track picture with an enabled and a disabled band and
// a stick, an OmButton named "OmStick", that shows where Value lies between
// 0 and Max. Pointer positions with the left button held, on the track or on
// the stick, set Value and raise Scroll.
class OmSlider : public QWidget {
    Q_OBJECT

public:
    explicit OmSlider(QWidget* parent = nullptr);

    std::int32_t Value() const { return m_value; }
    // Kept within 0 … Max; raises no event.
    void Value(std::int32_t value);
    // Sets Value and raises Scroll, as the pointer does: for the keyboard
    // and assistive technology.
    void scrollTo(std::int32_t value);
    std::int32_t Max() const { return m_max; }
    // Moves the stick but leaves Value as it is, even above the new Max.
    void Max(std::int32_t max);
    // False: horizontal, the stick moves along x; true: vertical.
    bool Style() const { return m_vertical; }
    void Style(bool vertical);
    // The stick's coordinate across the track: its top on a horizontal
    // slider, its left on a vertical one.
    float StickPosition() const { return m_stickPosition; }
    void StickPosition(float position);
    // Two equal bands, enabled then disabled: one above the other for a
    // horizontal slider, side by side for a vertical one.
    QImage Picture() const { return m_picture; }
    void Picture(const QImage& picture);
    QImage StickPicture() const;
    void StickPicture(const QImage& picture);
    QImage StickMaskPicture() const;
    void StickMaskPicture(const QImage& maskPicture);
    QRgb StickMaskColor() const;
    void StickMaskColor(QRgb maskColor);
    // The control's own state, whatever its owner's.
    bool Enabled() const { return isEnabledTo(parentWidget()); }
    void Enabled(bool enabled);
    void Refresh();
    // True from a left press on the track or the stick until the left release.
    bool IsSliderMouseControled() const { return m_mouseControled; }
    // The widget's window id; asking for it gives the control a native window.
    std::int32_t HWnd() const { return static_cast<std::int32_t>(winId()); }
    std::optional<QCursor> MouseIcon() const { return m_pointer.icon(); }
    void MouseIcon(const std::optional<QCursor>& icon) { m_pointer.setIcon(icon); }
    int MousePointer() const { return m_pointer.number(); }
    void MousePointer(int number) { m_pointer.setNumber(number); }

    // Applies the stored keys in their stored order; the stick's keys go to the stick.
    void readProperties(const StoredProperties& properties);

signals:
    void Scroll();
    void MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y);
    void MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y);
    void MouseUp(std::int16_t Button, std::int16_t Shift, float X, float Y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void pointerDown(std::int16_t button, std::int16_t shift, float x, float y);
    void pointerMove(std::int16_t buttons, std::int16_t shift, float x, float y);
    void pointerUp(std::int16_t button, std::int16_t shift, float x, float y);
    void followPointer(float x, float y);
    std::optional<QPoint> fromStick(float x, float y) const;
    void sizeToPicture();
    void placeStick();
    void moveStick(double left, double top);
    void drawTrack(int band);

    std::int32_t m_value = 0;
    std::int32_t m_max = 100;
    bool m_vertical = false;
    float m_stickPosition = 0;
    QImage m_picture;
    OmButton* m_stick;
    bool m_mouseControled = false;
    std::int16_t m_lastPointerValue = 0;
    BackBuffer m_buffer;
    PointerShape m_pointer { *this };
};

}  // namespace omx
