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

// What the skin's push button and two-state switch share: one state picture
// cut into equal bands stacked from top to bottom, a mask picture that gives
// the control its shape and size, and the pressed look that follows the left
// button while it is held.
class PictureButton : public QWidget {
    Q_OBJECT

public:
    QImage Picture() const { return m_picture; }
    void Picture(const QImage& picture);
    QImage MaskPicture() const { return m_maskPicture; }
    void MaskPicture(const QImage& maskPicture);
    // 0xRRGGBB; pixels of the mask picture in this colour are cut out.
    QRgb MaskColor() const { return m_maskColor; }
    void MaskColor(QRgb maskColor);
    // The control's own state, whatever its owner's.
    bool Enabled() const { return isEnabledTo(parentWidget()); }
    virtual void Enabled(bool enabled) = 0;
    // The icon shown when MousePointer is 99; none by default.
    std::optional<QCursor> MouseIcon() const { return m_pointer.icon(); }
    void MouseIcon(const std::optional<QCursor>& icon) { m_pointer.setIcon(icon); }
    int MousePointer() const { return m_pointer.number(); }
    void MousePointer(int number) { m_pointer.setNumber(number); }
    void Refresh();
    // What a completed left click does, for the keyboard (Space, Enter) and
    // assistive technology.
    virtual void activate() = 0;

    // Applies the stored keys common to both controls, in their stored order.
    virtual void readProperties(const StoredProperties& properties);

signals:
    void MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y);
    void MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y);
    void MouseUp(std::int16_t Button, std::int16_t Shift, float X, float Y);

protected:
    static constexpr int kNormalBand = 0;
    static constexpr int kPressedBand = 1;
    static constexpr int kDisabledBand = 2;

    explicit PictureButton(QWidget* parent);

    // Draws band 0, 1 or 2 of the current state into the back buffer.
    void showBand(int band);
    // The rows of band number `band` when the picture holds `bandCount`
    // bands; a band need not be a whole number of rows tall.
    QRectF bandSource(int band, int bandCount) const;
    // The edges count as inside: a 24-pixel control takes x = 24.
    bool isInside(const QPointF& position) const;
    void raiseMouseUp(const QMouseEvent& event);

    virtual void drawBand(QPainter& painter, int band) = 0;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void sizeToMask();
    void applyShape();

    QImage m_picture;
    QImage m_maskPicture;
    QRgb m_maskColor = 0;
    bool m_pressedLook = false;
    BackBuffer m_buffer;
    PointerShape m_pointer { *this };
};

}  // namespace omx
