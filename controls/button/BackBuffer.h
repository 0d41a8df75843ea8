#pragma once

#include <QImage>

class QWidget;

namespace omx {

// The persistent picture a skinned control shows. The control draws into it
// only when its state changes; repaints copy it, so a repaint never redraws
// a band that the control has not asked for.
class BackBuffer {
public:
    // The surface at the control's current size. After a resize it starts
    // over in the control's background colour.
    QImage& surface(const QWidget& control);
    void paint(QWidget& control);

private:
    QImage m_image;
};

}  // namespace omx
