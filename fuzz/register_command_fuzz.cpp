// The register server's command line; arguments are separated by NUL bytes.
#include "RegisterCommand.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> arguments(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            arguments.emplace_back();
        else
            arguments.back() += static_cast<char>(data[i]);
    }
    omx::RegisterCommand command;
    omx::parseRegisterCommand(arguments, command);
    return 0;
}
