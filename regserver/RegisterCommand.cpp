/*
 * Turns the register server's arguments into a RegisterCommand, then loads each named library and
 * calls its register or unregister entry point.
 */
#include "RegisterCommand.h"

#include "ClassRegistry.h"
#include "Library.h"
#include "Plugin.h"

#include <filesystem>

namespace omx {

namespace {

// "-x" is an option; so is "/x", unless it is an absolute path such as
// "/home/me/Cell.Marlet.so", which has a further "/" in it.
bool isOption(const std::string& argument)
{
    if (argument.starts_with('-'))
        return true;
    return argument.starts_with('/') && argument.find('/', 1) == std::string::npos;
}

}  // namespace

bool parseRegisterCommand(const std::vector<std::string>& arguments, RegisterCommand& command)
{
    command = RegisterCommand();
    size_t first = 0;
    // Stops at the first argument that is not an option, so a "-u" given after a file is taken as
    // a file name.
    for (; first < arguments.size(); ++first) {
        const std::string& argument = arguments[first];
        if (!isOption(argument))
            break;
        // Any option other than U or u, and a lone "-" or "/", makes the whole command a usage
        // error.
        if (argument.size() < 2 || (argument[1] != 'U' && argument[1] != 'u'))
            return false;
        command.unregister = true;
    }
    command.files.assign(arguments.begin() + static_cast<std::ptrdiff_t>(first), arguments.end());
    return !command.files.empty();
}

int runRegisterCommand(const RegisterCommand& command)
{
    if (!classRegistryFile())
        return kRegisterNoRuntime;
    const char* entryName = command.unregister ? kUnregisterEntryPoint : kRegisterEntryPoint;
    int remembered = kRegisterOk;
    for (const std::string& file : command.files) {
        std::error_code error;
        const std::filesystem::path path = std::filesystem::absolute(file, error);
        // A path that cannot be made absolute is treated like a library that fails to load.
        auto library = error ? std::nullopt : Library::load(path.lexically_normal());
        if (!library)
            return kRegisterLoadFailed;
        auto* entry = library->function<RegistrationEntryPoint>(entryName);
        // Both of these failures are remembered and the loop goes on, so the last failing file
        // sets the code, and a later success does not clear it.
        if (entry == nullptr)
            remembered = kRegisterNoEntryPoint;
        else if (entry() < 0)
            remembered = kRegisterEntryFailed;
    }
    return remembered;
}

}  // namespace omx
