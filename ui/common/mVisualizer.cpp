/*
 * Process-wide access to the user-interface cell and the desktop's work area. The cell stores
 * itself in a plain global pointer that every send and Server call goes through; without it, sends
 * do nothing. The work area is cached and changes only when RefreshWorkArea runs.
 */
#include "common/mVisualizer.h"

#include "common/BrainLink.h"

#include <QGuiApplication>
#include <QScreen>

namespace omx::mVisualizer {

namespace {

BrainLink* g_instance = nullptr;
WorkArea g_workArea;

}  // namespace

BrainLink* SharedInstance()
{
    return g_instance;
}

void SetSharedInstance(BrainLink* instance)
{
    g_instance = instance;
}

ObjectRef Server()
{
    // Without a cell the answer is an empty ObjectRef.
    return g_instance != nullptr ? g_instance->Server() : ObjectRef();
}

int32_t sendBrainImpulse(int32_t uMsg, const Variant& wParam, Variant& lParam1, Variant& lParam2)
{
    // Without a cell the answer is 0 and both lParams are left as they came.
    return g_instance != nullptr ? g_instance->sendBrainImpulse(uMsg, wParam, lParam1, lParam2) : 0;
}

void sendBrainValue(int32_t uMsg, const Variant& wParam)
{
    Variant none1 = 0;
    Variant none2 = 0;
    // The two locals take any answers, which are then dropped.
    sendBrainImpulse(uMsg, wParam, none1, none2);
}

const WorkArea& workArea()
{
    return g_workArea;
}

void RefreshWorkArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the previous area is kept, all zeros until the first refresh.
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    // A 1920x1080 screen with a 32-pixel panel on top gives top 32, height 1048 and bottom 32 +
    // 1048 = 1080.
    g_workArea = { area.left(), area.top(), area.left() + area.width(), area.top() + area.height() };
}

}  // namespace omx::mVisualizer
