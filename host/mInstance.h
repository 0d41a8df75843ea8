#pragma once

#include "InstanceClient.h"
#include "InstanceServer.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// How the first running player and later starts find each other: the first
// marks its main window by serving the per-user socket "Ombrix_App"; a later
// start connects to it and hands over its command line or asks for the window.
namespace omx::mInstance {

inline constexpr const char* kInstanceWindowName = "Ombrix_App";

// From now on, command lines of later starts reach the window (a Qt window id)
// as CopyDataEvents, and activation requests call activate, which restores
// the window from wherever it is (minimised, in the tray) and raises it.
bool MarkInstanceWindow(InstanceServer& server, int32_t window, const std::function<void()>& activate);
// Hands a command line to the window as a copy-data event, at once.
void DeliverCommandLine(int32_t window, const QByteArray& commandLine);
// The running first instance, or empty when none has marked its window yet.
std::optional<InstanceClient> FindInstanceWindow();
void ActivateInstanceWindow(InstanceClient& instance);
void SendCommandLine(InstanceClient& instance, const std::string& commandLine);

}  // namespace omx::mInstance
