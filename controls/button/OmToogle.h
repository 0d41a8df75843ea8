#pragma once

#include "PictureButton.h"

namespace omx {

// The skin's two-state switch. Its picture holds six bands: normal, pressed
// and disabled while off, then the same three while on; the band is
// stretched over the whole control.
class OmToogle : public PictureButton {
    Q_OBJECT

public:
    explicit OmToogle(QWidget* parent = nullptr);

    using PictureButton::Enabled;
    void Enabled(bool enabled) override;
    bool Value() const { return m_value; }
    // Shows the new state without raising Check.
    void Value(bool value);
    // Flips Value and raises Check, as a click does.
    void activate() override;

    // The common keys, then "Value".
    void readProperties(const StoredProperties& properties) override;

signals:
    void Check();

protected:
    void drawBand(QPainter& painter, int band) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Tells assistive technology that the checked state changed.
    void announceValue();

    bool m_value = false;
};

}  // namespace omx
