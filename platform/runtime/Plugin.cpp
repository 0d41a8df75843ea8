/*
 * Backs the plug-in entry points and object creation with the class registry. Registration records
 * the library that contains a given address under a ProgID, and createObject reverses this: it
 * looks up the registered path, loads the library, calls its create entry point and adopts the
 * returned object. Each failure is logged under lcRuntime and answered with kRegistrationFailed or
 * an empty reference.
 */
#include "Plugin.h"

#include "ClassRegistry.h"
#include "Library.h"
#include "RuntimeLog.h"

namespace omx {

int32_t registerServer(std::string_view progId, const void* addressInLibrary)
{
    const auto library = libraryContaining(addressInLibrary);
    if (library && registerClass(progId, *library))
        return kRegistrationOk;
    // progId is a string_view with no terminator, so its length goes to %.*s along with its data.
    qCWarning(lcRuntime, "cannot register %.*s: the class registry cannot be written", static_cast<int>(progId.size()),
        progId.data());
    return kRegistrationFailed;
}

int32_t unregisterServer(std::string_view progId)
{
    return unregisterClass(progId) ? kRegistrationOk : kRegistrationFailed;
}

std::string progIdOfFileName(std::string_view fileName)
{
    // Directory parts go first, so their dots never count: "/usr/lib/Dovide.Sonell.so" becomes
    // "Dovide.Sonell.so", whose dots sit at 6 and 13, giving "Dovide.Sonell".
    const size_t slash = fileName.rfind('/');
    if (slash != std::string_view::npos)
        fileName.remove_prefix(slash + 1);
    const size_t firstDot = fileName.find('.');
    if (firstDot == std::string_view::npos)
        return {};
    const size_t secondDot = fileName.find('.', firstDot + 1);
    if (secondDot == std::string_view::npos)
        return {};
    return std::string(fileName.substr(0, secondDot));
}

ObjectRef createObject(std::string_view progId)
{
    const std::string name(progId);
    const auto path = registeredLibrary(progId);
    if (!path) {
        qCWarning(lcRuntime, "cannot create %s: no library is registered for it", name.c_str());
        return {};
    }
    std::string error;
    auto library = Library::load(*path, &error);
    if (!library) {
        qCWarning(lcRuntime, "cannot create %s: %s", name.c_str(), error.c_str());
        return {};
    }
    auto* create = library->function<CreateEntryPoint>(kCreateEntryPoint);
    if (create == nullptr) {
        qCWarning(
            lcRuntime, "cannot create %s: %s has no entry point %s", name.c_str(), path->c_str(), kCreateEntryPoint);
        return {};
    }
    // The entry point hands over a fresh reference, which adopt takes without adding another.
    ObjectRef object = ObjectRef::adopt(create(name.c_str()));
    if (!object) {
        qCWarning(lcRuntime, "cannot create %s: %s refused to make it", name.c_str(), path->c_str());
        return {};
    }
    library->keepLoaded();
    return object;
}

}  // namespace omx
