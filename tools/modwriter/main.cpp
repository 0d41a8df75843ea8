// OmxModWriter mod|xm <patterns> <output file>: writes a tracker module that
// plays a sine tone at C-4 (258.97 Hz as a MOD, 261.34 Hz as an XM) for
// patterns * 7.68 s. Bad arguments exit with 2, a failed write with 1.
#include "ModuleWriter.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

int fail(int exitCode, std::string_view message)
{
    std::cerr << "OmxModWriter: " << message << '\n';
    return exitCode;
}

}  // namespace

int main(int argc, char* argv[])
{
    constexpr std::string_view usage = "usage: OmxModWriter mod|xm <patterns> <output file>";
    if (argc != 4)
        return fail(2, usage);
    const std::string_view format = argv[1];
    if (format != "mod" && format != "xm")
        return fail(2, usage);
    const std::string_view count = argv[2];
    omx::fixtures::ModuleTone tone;
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), tone.patterns);
    if (error != std::errc() || end != count.data() + count.size())
        return fail(2, "patterns must be a number: " + std::string(count));

    std::vector<uint8_t> bytes;
    try {
        bytes = format == "mod" ? omx::fixtures::writeMod(tone) : omx::fixtures::writeXm(tone);
    } catch (const std::invalid_argument& bad) {
        return fail(2, bad.what());
    }

    std::ofstream file(argv[3], std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file)
        return fail(1, std::string("cannot write ") + argv[3] + ": " + std::strerror(errno));
    return 0;
}
