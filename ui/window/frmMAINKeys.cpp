// The main window's system-wide keys: Ctrl+Alt with F12, the page keys, End,
// Insert, Home and the arrows run the player's commands from any program.
#include "window/frmMAIN.h"

#include "common/UiLog.h"
#include "desktop/OmHotKeys.h"
#include "model/Commands.h"

namespace omx {

namespace {

constexpr std::int32_t kAltCtrl = 3;

}  // namespace

void frmMAIN::RegisterHotKeys()
{
    m_hotKeys->hWndToCapture(static_cast<std::int32_t>(winId()));
    // A combination another program holds, or a desktop without X, leaves
    // that key out; the others are still registered.
    for (const CommandEntry& entry : kCommandTable) {
        if (entry.hotKeyName == nullptr)
            continue;
        const QString name = QString::fromLatin1(entry.hotKeyName);
        if (const auto refused = m_hotKeys->RegisterKey(name, kAltCtrl, entry.hotKeyCode))
            qCWarning(uiLog) << "The hot key" << name << "was not registered:" << refused->description;
    }
    connect(m_hotKeys.get(), &OmHotKeys::HotKeyPress, this,
        [this](const QString& sName, std::int32_t /*eModifiers*/, std::int32_t /*eKey*/) {
            for (const CommandEntry& entry : kCommandTable) {
                if (entry.hotKeyName != nullptr && sName == QLatin1String(entry.hotKeyName))
                    m_commands.run(entry.command);
            }
        });
}

}  // namespace omx
