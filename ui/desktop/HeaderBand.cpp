/*
 * A fixed-height widget that paints one line of text, centred, over a vertical two-colour gradient
 * taken from the menu colours it was given.
 */
#include "desktop/HeaderBand.h"

#include "BandedGradient.h"

#include <QFontMetrics>
#include <QPainter>

namespace omx {

HeaderBand::HeaderBand(const QString& text, const MenuColors& colours, const QFont& font, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
    , m_colours(colours)
{
    // The widget paints with this font, and its height is measured from the same font.
    setFont(font);
    // One line with 2 pixels above and below, as a menu header.
    setFixedHeight(QFontMetrics(font).height() + 4);
}

void HeaderBand::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The band fills the whole widget from headGrad1 at the top to headGrad2 at the bottom.
    fillBandedGradient(painter, rect(), m_colours.headGrad1, m_colours.headGrad2, Qt::Vertical);
    painter.setPen(m_colours.headText);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_text);
}

}  // namespace omx
