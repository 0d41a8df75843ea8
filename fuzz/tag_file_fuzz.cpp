// Any file the user adds to the playlist, under every ending the tag reader
// knows: the first byte picks the ending, the rest is the file.
#include "Id3v1Tag.h"
#include "mFileInfo.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr std::array kEndings { ".mp3", ".mp2", ".ogg", ".oga", ".opus", ".spx", ".flac", ".wav", ".aif", ".aiff",
    ".m4a", ".mp4", ".ape", ".mpc", ".wv", ".tta", ".wma", ".mod", ".xm", ".s3m", ".it", "" };

// A text the player shows must be valid UTF-8 without NUL characters.
void checkText(const std::string& text)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    if (omx::decodeTagText({ bytes, text.size() }) != text || text.find('\0') != std::string::npos)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string file = "/tmp/omx-tag-fuzz-" + std::to_string(::getpid()) + kEndings[data[0] % kEndings.size()];
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    checkText(omx::DisplayTitle(file));
    const auto info = omx::InfoText(file);
    if (const auto* text = std::get_if<std::string>(&info))
        checkText(*text);
    if (const auto fields = omx::ReadTagFields(file))
        checkText(omx::TagFieldsText(*fields));
    std::remove(file.c_str());
    return 0;
}
