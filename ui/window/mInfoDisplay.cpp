/*
 * Builds the text of the main window's info box from queries to the audio cell and draws it.
 * infoText picks the query by form.displayMode: elapsed or remaining time with the length, the
 * format from frequency and channels, or the bit rate. RefreshInfoDisplay and ClearInfoDisplay
 * both go through draw, which also copies the text into the box's accessible description. Left
 * presses cycle the mode and store it under DisplayMode, which storedDisplayMode reads back within
 * 0 to 3.
 */
#include "window/mInfoDisplay.h"

#include "ControlInput.h"
#include "Impulses.h"
#include "Settings.h"
#include "common/mSettings.h"
#include "common/mVisualizer.h"
#include "model/PlayerState.h"
#include "widgets/MainControls.h"
#include "widgets/TextSurface.h"

#include <algorithm>
#include <array>

namespace omx::mInfoDisplay {

namespace {

// One query with lParam2 0; the answer, or what was preset when no cell
// answered it.
Variant ask(int32_t uMsg, const Variant& wParam, Variant preset)
{
    // The answer comes back through the third argument, which is why preset is returned; the
    // fourth argument is passed as 0 and not read.
    Variant unused = 0;
    mVisualizer::sendBrainImpulse(uMsg, wParam, preset, unused);
    return preset;
}

QString askText(int32_t uMsg, const Variant& wParam = 0)
{
    return QString::fromStdString(ask(uMsg, wParam, "").toTextOr(""));
}

QString formatText()
{
    QString text;
    // Integer division truncates, so 44100 Hz gives "44kHz." and 22050 gives "22kHz."; with no
    // frequency the text starts at "kHz." alone, and 6 channels add "6multi".
    if (const auto hertz = ask(IMPULSE_GET_FREQUENCY, 0, Variant::null()).toInt32())
        text += QString::number(*hertz / 1000);
    text += QStringLiteral("kHz.");
    if (const auto channels = ask(IMPULSE_GET_CHANNELS, 0, Variant::null()).toInt32()) {
        if (*channels == 1)
            text += QStringLiteral("mono");
        else if (*channels == 2)
            text += QStringLiteral("stereo");
        else
            text += QString::number(*channels) + QStringLiteral("multi");
    }
    return text;
}

// Modes 0 to 3: elapsed, remaining, format, bit rate.
constexpr int kLastMode = 3;

// A stream whose length the audio cell does not know is playing or paused.
bool lengthUnknown(const MainControls& form)
{
    // A length of 0 while playing or paused marks a stream of unknown length; when stopped, the
    // time modes show as usual.
    return form.state != nullptr && form.state->status() != PlayerState::Status::Stopped && form.state->length() == 0;
}

QString infoText(const MainControls& form)
{
    const int mode = form.displayMode;
    switch (mode) {
    case 0:
    case 1:
        // Without a length there is nothing to count down to: "00:12".
        if (lengthUnknown(form))
            return askText(IMPULSE_GET_TIME_TEXT, false);
        return askText(IMPULSE_GET_TIME_TEXT, mode == 1) + QStringLiteral(" | ") + askText(IMPULSE_GET_LENGTH_TEXT);
    case 2:
        return formatText();
    case 3:
        return askText(IMPULSE_GET_BITRATE) + QStringLiteral(" kb/s");
    default:
        return {};
    }
}

void draw(MainControls& form, const QString& text)
{
    form.infoDisplay->drawText(text, form.infoDisplayRect, Qt::AlignHCenter | Qt::AlignTop);
    // Read out by screen readers after the box's name.
    if (form.infoDisplay->accessibleDescription() != text)
        form.infoDisplay->setAccessibleDescription(text);
}

}  // namespace

std::optional<QColor> BlendPulse(const QColor& A, const QColor& B, int n)
{
    const std::array<int, 3> start { A.red(), A.green(), A.blue() };
    const std::array<int, 3> end { B.red(), B.green(), B.blue() };
    std::array<int, 3> value {};
    for (std::size_t c = 0; c < 3; ++c) {
        if (end[c] < start[c])
            return std::nullopt;
        const int step = static_cast<int>(roundHalfToEven((end[c] - start[c]) / 50.0));
        value[c] = std::min(start[c] + (n + 1) * step, 255);
    }
    return QColor(value[0], value[1], value[2]);
}

void RefreshInfoDisplay(MainControls& form)
{
    draw(form, infoText(form));
}

void ClearInfoDisplay(MainControls& form)
{
    draw(form, QString());
}

int storedDisplayMode()
{
    constexpr int kFirstStartMode = 1;
    const int mode = mSettings::ReadInteger("DisplayMode", kFirstStartMode);
    return mode >= 0 && mode <= kLastMode ? mode : kFirstStartMode;
}

void picInfoDisplay_MouseDown(MainControls& form, Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    form.displayMode = form.displayMode + 1 > kLastMode ? 0 : form.displayMode + 1;
    mSettings::WriteSetting("DisplayMode", integerToSetting(form.displayMode));
    RefreshInfoDisplay(form);
}

}  // namespace omx::mInfoDisplay
