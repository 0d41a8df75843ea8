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
    for (const CommandSpec& spec : kCommandSpecs) {
        if (spec.hotKeyName == nullptr)
            continue;
        const QString name = QString::fromLatin1(spec.hotKeyName);
        if (const auto refused = m_hotKeys->RegisterKey(name, kAltCtrl, spec.hotKeyCode))
            qCWarning(uiLog) << "The hot key" << name << "was not registered:" << refused->description;
    }
    connect(m_hotKeys.get(), &OmHotKeys::HotKeyPress, this,
        [this](const QString& sName, std::int32_t /*eModifiers*/, std::int32_t /*eKey*/) {
            for (const CommandSpec& spec : kCommandSpecs) {
                if (spec.hotKeyName != nullptr && sName == QLatin1String(spec.hotKeyName))
                    m_commands.run(spec.command);
            }
        });
}

}  // namespace omx
