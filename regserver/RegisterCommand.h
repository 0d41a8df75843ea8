#pragma once

#include <string>
#include <vector>

namespace omx {

// Exit codes of the register server.
enum RegisterExit {
    kRegisterOk = 0,
    kRegisterUsage = 1,  // no file named, or an unknown option
    kRegisterNoRuntime = 2,  // the object runtime has no place for its class registry
    kRegisterLoadFailed = 3,  // a library could not be loaded; later files are not touched
    kRegisterNoEntryPoint = 4,  // a library lacks the entry point
    kRegisterEntryFailed = 5,  // the entry point reported a failure
};

struct RegisterCommand {
    bool unregister = false;
    std::vector<std::string> files;
};

// Reads "[option ...] file [file ...]". Options start with "-" or "/" (but an
// absolute path is a file) and are read only before the first file; "U" or "u" as an option's second character
// selects unregistering. Empty when the arguments name no file or hold
// another option.
bool parseRegisterCommand(const std::vector<std::string>& arguments, RegisterCommand& command);

// Registers or unregisters each file in turn and gives the exit code.
int runRegisterCommand(const RegisterCommand& command);

}  // namespace omx
