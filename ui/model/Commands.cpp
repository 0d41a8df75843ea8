/*
 * Keeps one handler, one enabled flag and one check flag for each command, each array indexed by
 * the command's place in the table. A menu key is looked up first against the numbered prefixes
 * and then by exact match. run calls a handler only when one is set and the command is enabled.
 * The setters emit signals so the menu can follow the flags.
 */
#include "model/Commands.h"

#include <cstring>

namespace omx {

namespace {

// The commands whose items carry a number after their key: "kSk2" is skin 2,
// "kZm3" zoom 3.
constexpr Command kNumberedCommands[] = { Command::Skin, Command::Zoom };

// Matches by prefix, so any key starting with "kSk" or "kZm" counts as numbered, whatever follows.
std::optional<Command> numberedCommandOf(const QString& key)
{
    for (const Command command : kNumberedCommands) {
        if (key.startsWith(QLatin1String(commandEntry(command).menuKey)))
            return command;
    }
    return std::nullopt;
}

}  // namespace

Commands::Commands()
{
    // Every command starts enabled except the three set false below; m_checked starts all false.
    m_enabled.fill(true);
    // Not built yet: its item shows, greyed.
    m_enabled[index(Command::ListManager)] = false;
    // Until the playlist has a change to take back.
    m_enabled[index(Command::Undo)] = false;
    m_enabled[index(Command::Redo)] = false;
}

void Commands::setHandler(Command command, Handler handler)
{
    m_handlers[index(command)] = std::move(handler);
}

void Commands::run(Command command, int argument) const
{
    // A disabled command is dropped without a word even when it has a handler, so callers need not
    // check enabled first.
    if (const Handler& handler = m_handlers[index(command)]; handler && enabled(command))
        handler(argument);
}

std::optional<Command> Commands::fromMenuKey(const QString& key)
{
    // Numbered keys are tried first because "kSk2" would never equal "kSk" exactly.
    if (const auto numbered = numberedCommandOf(key))
        return numbered;
    for (const CommandEntry& entry : kCommandTable) {
        if (entry.menuKey != nullptr && key == QLatin1String(entry.menuKey))
            return entry.command;
    }
    return std::nullopt;
}

bool Commands::runMenuKey(const QString& key) const
{
    const std::optional<Command> command = fromMenuKey(key);
    if (!command)
        return false;
    if (!numberedCommandOf(key)) {
        run(*command);
        return true;
    }
    bool isNumber = false;
    // The number is whatever follows the prefix: "kZm3" gives 3, while "kSk" alone or "kSkx" fails
    // toInt, so nothing runs and false comes back.
    const int number = key.mid(static_cast<qsizetype>(std::strlen(commandEntry(*command).menuKey))).toInt(&isNumber);
    if (isNumber)
        run(*command, number);
    return isNumber;
}

void Commands::setEnabled(Command command, bool enabled)
{
    // Only a real change is emitted, so listeners never see the same enabled state twice.
    if (m_enabled[index(command)] == enabled)
        return;
    m_enabled[index(command)] = enabled;
    emit enabledChanged(command, enabled);
}

void Commands::setChecked(Command command, bool checked)
{
    // Unlike setEnabled, this emits even when the value is unchanged.
    m_checked[index(command)] = checked;
    emit checkedChanged(command, checked);
}

}  // namespace omx
