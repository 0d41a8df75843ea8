// The ID3v1 record at the end of any file the user opens.
#include "Id3v1Tag.h"
#include "mFileInfo.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool isValidUtf8Text(const std::string& text)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    // What the decoder returns must be valid UTF-8 itself.
    return omx::decodeTagText({ bytes, text.size() }) == text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    omx::Id3v1Tag::Record record {};
    // The record is what ends the file; a shorter input fills its start.
    const size_t start = size > record.size() ? size - record.size() : 0;
    std::copy_n(data + start, size - start, record.begin());
    const omx::Id3v1Tag tag(record);
    for (const std::string* field : { &tag.title(), &tag.artist(), &tag.album(), &tag.year() }) {
        if (!isValidUtf8Text(*field) || field->find('\0') != std::string::npos)
            std::abort();
        if (!field->empty() && (field->front() == ' ' || field->back() == ' '))
            std::abort();
    }
    if (tag.genreField().size() > 1 || omx::GenreName(tag.genreField()).empty())
        std::abort();
    // The whole input as one field: any bytes decode to valid UTF-8.
    const std::string decoded = omx::decodeTagText({ data, size });
    if (!isValidUtf8Text(decoded))
        std::abort();
    return 0;
}
