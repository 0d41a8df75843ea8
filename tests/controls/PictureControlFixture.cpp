/*
 * Builds the band and solid test pictures and runs the Host window that the control tests draw
 * into and click on. Host paints its background in kColour, shows itself and waits to be exposed.
 * Pointer input is sent through its QWindow, so Qt picks the receiving child, and pixel grabs what
 * the window shows now.
 */
#include "PictureControlFixture.h"

#include <QPainter>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace omx::test {

QImage stackedBands(int width, int bandHeight, std::initializer_list<QRgb> colours)
{
    // The height is the band height times the number of colours; for example, three colours of 10
    // pixels give 30 rows.
    QImage picture(width, bandHeight * static_cast<int>(colours.size()), QImage::Format_RGB32);
    int top = 0;
    for (const QRgb colour : colours) {
        // A short-lived painter per band ends at the end of the statement, so each fill is
        // finished before the next band and before the image is returned.
        QPainter(&picture).fillRect(0, top, width, bandHeight, QColor(colour));
        top += bandHeight;
    }
    return picture;
}

QImage sideBySideBands(int bandWidth, int height, std::initializer_list<QRgb> colours)
{
    QImage picture(bandWidth * static_cast<int>(colours.size()), height, QImage::Format_RGB32);
    int left = 0;
    for (const QRgb colour : colours) {
        QPainter(&picture).fillRect(left, 0, bandWidth, height, QColor(colour));
        left += bandWidth;
    }
    return picture;
}

QImage solidPicture(QSize size, QRgb colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(colour));
    return picture;
}

Host::Host(QSize size)
{
    QPalette colours = m_widget.palette();
    colours.setColor(QPalette::Window, QColor(kColour));
    m_widget.setPalette(colours);
    m_widget.setAutoFillBackground(true);
    m_widget.resize(size);
    m_widget.show();
    // ADD_FAILURE marks the test as failed but lets it continue with a window that was never
    // exposed.
    if (!QTest::qWaitForWindowExposed(&m_widget))
        ADD_FAILURE() << "the test window was never shown";
}

void Host::press(QPoint position, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // Sending to the window handle rather than to the widget lets Qt deliver the press to
    // whichever child lies under the position.
    QTest::mousePress(m_widget.windowHandle(), button, modifiers, position);
}

void Host::move(QPoint position)
{
    QTest::mouseMove(m_widget.windowHandle(), position);
}

void Host::release(QPoint position, Qt::MouseButton button)
{
    QTest::mouseRelease(m_widget.windowHandle(), button, {}, position);
}

QRgb Host::pixel(QPoint position)
{
    // Masking with 0xFFFFFF drops the alpha byte, so the result compares directly with 0xRRGGBB
    // constants.
    return m_widget.grab().toImage().pixel(position) & 0xFFFFFF;
}

}  // namespace omx::test
