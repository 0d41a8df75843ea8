/*
 * Copies the widget's palette, sets both text roles and, when given, both background roles, then
 * puts the palette back.
 */
#include "widgets/WidgetColours.h"

#include <QPalette>
#include <QWidget>

namespace omx {

void setWidgetColours(QWidget& widget, std::uint32_t text, std::optional<std::uint32_t> back)
{
    QPalette colours = widget.palette();
    colours.setColor(QPalette::WindowText, QColor::fromRgb(text));
    colours.setColor(QPalette::Text, QColor::fromRgb(text));
    if (back) {
        colours.setColor(QPalette::Window, QColor::fromRgb(*back));
        colours.setColor(QPalette::Base, QColor::fromRgb(*back));
    }
    widget.setPalette(colours);
    // Without a background colour auto-fill is off, so whatever lies behind the widget shows
    // through.
    widget.setAutoFillBackground(back.has_value());
}

}  // namespace omx
