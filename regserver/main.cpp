// OmxReg: registers (or with /U unregisters) the plug-in libraries named on
// its command line. It prints nothing; the exit code tells the outcome.
#include "RegisterCommand.h"

int main(int argc, char* argv[])
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    omx::RegisterCommand command;
    if (!omx::parseRegisterCommand(arguments, command))
        return omx::kRegisterUsage;
    return omx::runRegisterCommand(command);
}
