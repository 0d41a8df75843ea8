/*
 * Detects a native Wayland session from Qt's platform name, and on it hands window dragging to the
 * compositor.
 */
#include "common/WindowSystem.h"

#include "common/UiLog.h"

#include <QGuiApplication>
#include <QWindow>

namespace omx {

bool onWayland()
{
    // The name is matched by its prefix, so "wayland-egl" counts too.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool startSystemMove(QWindow* window)
{
    // Under X this returns false without calling into the window, so the caller moves the window
    // itself; it is also false when the compositor declines.
    return onWayland() && window != nullptr && window->startSystemMove();
}

void noteWaylandLimits()
{
    qCWarning(uiLog) << "On Wayland the player cannot place its windows, dock them to the screen's edges or "
                        "register global hot keys; media keys reach it through its media service "
                        "(org.mpris.MediaPlayer2.ombrix)";
}

}  // namespace omx
