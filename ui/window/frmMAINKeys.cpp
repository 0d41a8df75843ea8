// The main window's system-wide keys: by default Ctrl+Alt with F12, the page
// keys, End, Insert, Home and the arrows run the player's commands from any
// program. Each can be set in the settings file as HotKey_<name>, as in
// "HotKey_Next=Ctrl+Alt+PgDown", or turned off with an empty value.
#include "window/frmMAIN.h"

#include "common/UiLog.h"
#include "common/WindowSystem.h"
#include "common/mSettings.h"
#include "desktop/HotKeyCombination.h"
#include "desktop/OmHotKeys.h"
#include "model/Commands.h"
#include "window/ScrollTimer.h"

#include <QStringList>

namespace omx {

namespace {

constexpr std::int32_t kAltCtrl = 3;

// The combination the settings give the key, the default when they give
// none or one that names no key; nothing when the key is turned off.
std::optional<HotKeyCombination> configuredCombination(const CommandEntry& entry)
{
    const HotKeyCombination standard { kAltCtrl, entry.hotKeyCode };
    const std::string key = std::string("HotKey_") + entry.hotKeyName;
    const std::optional<std::string> stored = mSettings::StoredSetting(key);
    if (!stored)
        return standard;
    const QString text = QString::fromStdString(*stored).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (const auto combination = parseHotKeyCombination(text))
        return combination;
    qCWarning(uiLog).noquote() << "The setting" << QString::fromStdString(key) << "=" << text
                               << "names no key combination;" << hotKeyCombinationText(standard) << "is used";
    return standard;
}

}  // namespace

void frmMAIN::RegisterHotKeys()
{
    if (onWayland()) {
        noteWaylandLimits();
        return;
    }
    m_hotKeys->hWndToCapture(static_cast<std::int32_t>(winId()));
    // A combination another program holds, or a desktop without X, leaves
    // that key out; the others are still registered. The ones held
    // elsewhere are named once in the title.
    QStringList taken;
    for (const CommandEntry& entry : kCommandTable) {
        if (entry.hotKeyName == nullptr)
            continue;
        const std::optional<HotKeyCombination> combination = configuredCombination(entry);
        if (!combination)
            continue;
        const QString name = QString::fromLatin1(entry.hotKeyName);
        const QString text = hotKeyCombinationText(*combination);
        if (const auto refused = m_hotKeys->RegisterKey(name, combination->modifiers, combination->key)) {
            qCWarning(uiLog).noquote() << "The hot key" << name << QStringLiteral("(%1)").arg(text)
                                       << "was not registered:" << refused->description;
            if (refused->heldByAnotherProgram)
                taken << text;
        }
    }
    if (taken.size() == 1)
        m_scrollTimer->showNotice(QStringLiteral("Hot key %1 is taken by another program").arg(taken.front()));
    else if (taken.size() > 1)
        m_scrollTimer->showNotice(
            QStringLiteral("Hot keys %1 are taken by other programs").arg(taken.join(QStringLiteral(", "))));
    connect(m_hotKeys.get(), &OmHotKeys::HotKeyPress, this,
        [this](const QString& sName, std::int32_t /*eModifiers*/, std::int32_t /*eKey*/) {
            for (const CommandEntry& entry : kCommandTable) {
                if (entry.hotKeyName != nullptr && sName == QLatin1String(entry.hotKeyName))
                    m_commands.run(entry.command);
            }
        });
}

}  // namespace omx
