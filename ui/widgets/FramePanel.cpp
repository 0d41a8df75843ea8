/*
 * A widget that fills its background with its palette's Window colour, starts black and hidden.
 */
#include "widgets/FramePanel.h"

#include <QPalette>

namespace omx {

FramePanel::FramePanel(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    BackColor(0);
    hide();
}

void FramePanel::BackColor(std::uint32_t rgb)
{
    // Only the Window role changes; the palette's other colours are kept.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor::fromRgb(rgb));
    setPalette(colours);
}

}  // namespace omx
