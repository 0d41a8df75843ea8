/*
 * Paints skin bitmaps into new images with QPainter. Buttons and switches are stacks of equal
 * bands, one per state, and each band is drawn by drawFace. Tracks have two bands side by side or
 * stacked, and masks are black shapes on white.
 */
#include "DemoPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace omx::demo {

namespace {

// Fills area with a vertical gradient running from a lighter to a darker face. The corner radius
// is half the shorter side, so a 40 x 40 band becomes a circle. The label is bold, sized to a
// third of the band height with a floor of 8 px, and centred.
void drawFace(QPainter& painter, QRect area, const QColor& face, const QString& label, const QColor& text)
{
    QLinearGradient shade(area.topLeft(), area.bottomLeft());
    shade.setColorAt(0, face.lighter(150));
    shade.setColorAt(1, face.darker(130));
    const qreal radius = std::min(area.width(), area.height()) / 2.0;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(face.darker(200));
    painter.setBrush(shade);
    // The half-pixel inset keeps the antialiased outline inside the band, so it does not bleed
    // into the band above or below.
    painter.drawRoundedRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    if (!label.isEmpty()) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(std::max(8, area.height() / 3));
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(text);
        painter.drawText(area, Qt::AlignCenter, label);
    }
}

}  // namespace

QImage noteIcon(const QColor& colour)
{
    // A transparent fill means only the note's head, stem and flag cover what lies beneath.
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // The head sits at the bottom left, the stem rises at x 7, and the flag runs right along the
    // top.
    painter.drawEllipse(QRectF(2, 9, 6, 5));
    painter.fillRect(QRectF(7, 2, 1.5, 10), colour);
    painter.fillRect(QRectF(7, 2, 6, 2), colour);
    return icon;
}

QImage buttonPicture(QSize band, const QColor& face, const QString& label)
{
    // Band b starts at y = b times the band height, so 40 x 40 bands give a 40 x 120 picture.
    QImage picture(band.width(), band.height() * 3, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const QColor looks[] = { face, face.darker(160), QColor(0x70, 0x70, 0x70) };
    const QColor texts[] = { Qt::white, QColor(0xff, 0xd0, 0x40), QColor(0xa0, 0xa0, 0xa0) };
    for (int b = 0; b < 3; ++b)
        drawFace(painter, QRect(QPoint(0, b * band.height()), band), looks[b], label, texts[b]);
    return picture;
}

QImage roundMask(QSize size)
{
    QImage mask(size, QImage::Format_RGB32);
    mask.fill(Qt::white);
    QPainter painter(&mask);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const qreal radius = std::min(size.width(), size.height()) / 2.0;
    // The radius is half the shorter side, so 60 x 24 gives radius 12 and a pill shape.
    painter.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), radius, radius);
    return mask;
}

QImage switchPicture(QSize band)
{
    QImage picture(band.width(), band.height() * 6, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const QColor off(0x50, 0x58, 0x60);
    const QColor on(0x3f, 0x9f, 0x5f);
    const QColor grey(0x70, 0x70, 0x70);
    const QColor looks[] = { off, off.darker(160), grey, on, on.darker(160), grey };
    // b < 3 are the off bands with "OFF". b % 3 == 2 picks the disabled band in each half, which
    // gets grey text.
    for (int b = 0; b < 6; ++b)
        drawFace(painter, QRect(QPoint(0, b * band.height()), band), looks[b],
            b < 3 ? QStringLiteral("OFF") : QStringLiteral("ON"), b % 3 == 2 ? QColor(0xa0, 0xa0, 0xa0) : Qt::white);
    return picture;
}

QImage trackPicture(QSize size, bool vertical)
{
    // A vertical track doubles the width and a horizontal one doubles the height: 200 x 16
    // horizontal gives 200 x 32.
    QImage picture(vertical ? QSize(size.width() * 2, size.height()) : QSize(size.width(), size.height() * 2),
        QImage::Format_RGB32);
    picture.fill(QColor(0x10, 0x16, 0x1e));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor groove[] = { QColor(0x3f, 0x7f, 0xbf), QColor(0x50, 0x50, 0x50) };
    for (int b = 0; b < 2; ++b) {
        const QRectF band = vertical ? QRectF(b * size.width(), 0, size.width(), size.height())
                                     : QRectF(0, b * size.height(), size.width(), size.height());
        // The groove is 4 px thick across the middle and inset 2 px from both ends. In a 200 x 16
        // band it is 196 x 4 at y 6.
        const QRectF line = vertical ? band.adjusted(band.width() / 2 - 2, 2, -band.width() / 2 + 2, -2)
                                     : band.adjusted(2, band.height() / 2 - 2, -2, -band.height() / 2 + 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(groove[b]);
        painter.drawRoundedRect(line, 2, 2);
    }
    return picture;
}

}  // namespace omx::demo
