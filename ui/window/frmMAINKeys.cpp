// The main window's system-wide keys: Ctrl+Alt with F12, the page keys, End,
// Insert, Home and the arrows run the player from any program.
#include "window/frmMAIN.h"

#include "Impulses.h"
#include "OmSlider.h"
#include "cell/Visualizator.h"
#include "common/mVisualizer.h"
#include "desktop/OmHotKeys.h"
#include "playback/mPlayback.h"

namespace omx {

namespace {

constexpr std::int32_t kAltCtrl = 3;

struct HotKey {
    const char* name;
    std::int32_t key;
};

// In the order of registration.
constexpr HotKey kHotKeys[] = {
    { "Exit", 123 },  // F12
    { "Next", 34 },  // Page Down
    { "Prev", 33 },  // Page Up
    { "Stop", 35 },  // End
    { "Play", 45 },  // Insert
    { "Pause", 36 },  // Home
    { "StepBack", 37 },  // Left
    { "StepForw", 39 },  // Right
    { "VolUp", 38 },  // Up
    { "VolDown", 40 },  // Down
};

// Seconds one step key moves the playing position.
constexpr int kStepSeconds = 3;
// Volume steps (of 100) one volume key moves.
constexpr int kVolumeStep = 5;

}  // namespace

void frmMAIN::RegisterHotKeys()
{
    hKeys->hWndToCapture(static_cast<std::int32_t>(winId()));
    // A combination another program holds, or a desktop without X, leaves
    // that key out; the others are still registered.
    for (const HotKey& hotKey : kHotKeys)
        (void)hKeys->RegisterKey(QString::fromLatin1(hotKey.name), kAltCtrl, hotKey.key);
    connect(hKeys.get(), &OmHotKeys::HotKeyPress, this,
        [this](const QString& sName, std::int32_t eModifiers, std::int32_t eKey) {
            hKeys_HotKeyPress(sName, eModifiers, eKey);
        });
}

void frmMAIN::hKeys_HotKeyPress(const QString& sName, std::int32_t /*eModifiers*/, std::int32_t /*eKey*/)
{
    const auto step = [this](int seconds) {
        OmSlider& position = *sldSkin[0];
        if (!position.Enabled())
            return;
        mPlayback::PausePlayback();
        mPlayback::SeekTo(position.Value() + seconds);
        mPlayback::TogglePause();
    };
    if (sName == QLatin1String("Exit")) {
        if (Visualizator* cell = mVisualizer::SharedInstance()) {
            Variant quit = false;
            Variant unused = 0;
            cell->ProcessImpulse(IMPULSE_UI_FAMILY, SUB_UI_OPEN_OR_QUIT, quit, unused);
        }
    } else if (sName == QLatin1String("Prev")) {
        mPlayback::PlayPrevious();
    } else if (sName == QLatin1String("Next")) {
        mPlayback::PlayNext();
    } else if (sName == QLatin1String("Play")) {
        mPlayback::PlayCurrent();
    } else if (sName == QLatin1String("Pause")) {
        mPlayback::TogglePause();
    } else if (sName == QLatin1String("Stop")) {
        mPlayback::StopPlayback();
    } else if (sName == QLatin1String("VolUp")) {
        mPlayback::SetVolume(sldSkin[1]->Value() + kVolumeStep);
    } else if (sName == QLatin1String("VolDown")) {
        mPlayback::SetVolume(sldSkin[1]->Value() - kVolumeStep);
    } else if (sName == QLatin1String("StepBack")) {
        step(-kStepSeconds);
    } else if (sName == QLatin1String("StepForw")) {
        step(kStepSeconds);
    }
}

}  // namespace omx
