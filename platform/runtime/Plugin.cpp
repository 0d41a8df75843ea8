#include "Plugin.h"

#include "ClassRegistry.h"
#include "Library.h"

namespace omx {

int32_t registerServer(std::string_view progId, const void* addressInLibrary)
{
    const auto library = libraryContaining(addressInLibrary);
    return (library && registerClass(progId, *library)) ? kRegistrationOk : kRegistrationFailed;
}

int32_t unregisterServer(std::string_view progId)
{
    return unregisterClass(progId) ? kRegistrationOk : kRegistrationFailed;
}

std::string progIdOfFileName(std::string_view fileName)
{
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
    const auto path = registeredLibrary(progId);
    if (!path)
        return {};
    auto library = Library::load(*path);
    if (!library)
        return {};
    auto* create = library->function<CreateEntryPoint>(kCreateEntryPoint);
    if (create == nullptr)
        return {};
    ObjectRef object = ObjectRef::adopt(create(std::string(progId).c_str()));
    if (object)
        library->keepLoaded();
    return object;
}

}  // namespace omx
