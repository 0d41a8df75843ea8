#include "desktop/AtomTable.h"

#include <QMutex>

#include <map>

namespace omx {

namespace {

constexpr std::uint32_t kFirst = 0xC000;
constexpr std::uint32_t kEnd = 0x10000;
constexpr qsizetype kLongestName = 255;

struct Atom {
    QString name;
    int uses = 0;
};

// Shared by every window of the process, and by its threads.
QMutex g_mutex;
std::map<std::uint16_t, Atom> g_atoms;

}  // namespace

std::optional<std::uint16_t> AtomTable::AddAtom(const QString& name)
{
    if (name.isEmpty() || name.size() > kLongestName)
        return std::nullopt;
    QMutexLocker lock(&g_mutex);
    for (auto& [id, atom] : g_atoms) {
        if (atom.name == name) {
            ++atom.uses;
            return id;
        }
    }
    // The lowest free id, so that a long-running process reuses ids freed
    // by keys it unregistered.
    std::uint32_t id = kFirst;
    for (auto it = g_atoms.begin(); it != g_atoms.end() && it->first == id; ++it)
        ++id;
    if (id >= kEnd)
        return std::nullopt;
    g_atoms.emplace(static_cast<std::uint16_t>(id), Atom { name, 1 });
    return static_cast<std::uint16_t>(id);
}

void AtomTable::DeleteAtom(std::uint16_t atom)
{
    QMutexLocker lock(&g_mutex);
    const auto found = g_atoms.find(atom);
    if (found != g_atoms.end() && --found->second.uses == 0)
        g_atoms.erase(found);
}

}  // namespace omx
