#pragma once

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace omx::test {

// Pictures of solid bands, band 0 at the top (stackedBands) or at the left
// (sideBySideBands), one colour per band, so a grabbed pixel tells the band.
QImage stackedBands(int width, int bandHeight, std::initializer_list<QRgb> colours);
QImage sideBySideBands(int bandWidth, int height, std::initializer_list<QRgb> colours);
QImage solidPicture(QSize size, QRgb colour);

// A shown window holding the control under test. Input goes to the window,
// so Qt routes it as a user's: to the widget under the pointer as its mask
// allows, and to the pressed widget until the release.
class Host {
public:
    static constexpr QRgb kColour = 0x204060;

    explicit Host(QSize size = QSize(300, 320));

    QWidget& widget() { return m_widget; }
    void press(QPoint position, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {});
    void move(QPoint position);
    void release(QPoint position, Qt::MouseButton button = Qt::LeftButton);
    // 0xRRGGBB of the window as it shows now.
    QRgb pixel(QPoint position);

private:
    QWidget m_widget;
};

// The names of the signals a control raises, in order. MouseMove is left out
// unless asked for, as every hover adds one.
template <typename Control>
void recordMouseEvents(Control& control, std::vector<std::string>& log, bool withMoves = false)
{
    const auto add = [&log](const char* name) {
        return [&log, name](std::int16_t, std::int16_t, float, float) { log.emplace_back(name); };
    };
    QObject::connect(&control, &Control::MouseDown, &control, add("MouseDown"));
    QObject::connect(&control, &Control::MouseUp, &control, add("MouseUp"));
    if (withMoves)
        QObject::connect(&control, &Control::MouseMove, &control, add("MouseMove"));
}

}  // namespace omx::test
