#pragma once

#include "model/Command.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace omx {

// The command table: every way in (menu, buttons, keys, hot keys, tray,
// media service) runs an action here, and the menu's check marks and
// enabled states follow the table's. Those who own an action register its
// handler; a command without one does nothing.
class Commands : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(int argument)>;

    Commands();

    void setHandler(Command command, Handler handler);
    void run(Command command, int argument = 0) const;
    // The command of a menu item by its key ("kRS"; "kSk2" is skin 2, "kZm3"
    // zoom 3), run
    // as if it were picked; false for a key of no command.
    bool runMenuKey(const QString& key) const;
    static std::optional<Command> fromMenuKey(const QString& key);

    bool checked(Command command) const { return m_checked[index(command)]; }
    void setChecked(Command command, bool checked);
    bool enabled(Command command) const { return m_enabled[index(command)]; }
    void setEnabled(Command command, bool enabled);

signals:
    void checkedChanged(omx::Command command, bool checked);
    void enabledChanged(omx::Command command, bool enabled);

private:
    static std::size_t index(Command command) { return static_cast<std::size_t>(command); }

    std::array<Handler, kCommandTable.size()> m_handlers;
    std::array<bool, kCommandTable.size()> m_checked {};
    std::array<bool, kCommandTable.size()> m_enabled {};
};

}  // namespace omx
