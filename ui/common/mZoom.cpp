/*
 * Works out the interface's zoom from the stored setting or from the application's device pixel
 * ratio, rounded to a whole number.
 */
#include "common/mZoom.h"

#include "Settings.h"
#include "common/mSettings.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace omx::mZoom {

int InEffect()
{
    // With no application object yet, the zoom is 1.
    if (qGuiApp == nullptr)
        return 1;
    // lround rounds halves away from zero: a ratio of 1.5 gives 2, and 0.4 gives 0, which is
    // raised to 1.
    return std::max(1, static_cast<int>(std::lround(qGuiApp->devicePixelRatio())));
}

int Chosen()
{
    return ReadZoomSetting(mSettings::PluginFolder()).value_or(InEffect());
}

}  // namespace omx::mZoom
