#pragma once

#include "PictureButton.h"

namespace omx {

// The skin's push button. Its picture holds three bands, normal, pressed and
// disabled, each drawn at its own size in the top-left corner.
class OmButton : public PictureButton {
    Q_OBJECT

public:
    explicit OmButton(QWidget* parent = nullptr);

    using PictureButton::Enabled;
    // Draws the normal or disabled band before the state changes.
    void Enabled(bool enabled) override;
    // Raises Click.
    void activate() override;
    // The widget's window id; asking for it gives the control a native window.
    std::int32_t HWnd() const { return static_cast<std::int32_t>(winId()); }

signals:
    void Click();

protected:
    void drawBand(QPainter& painter, int band) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace omx
