#include "mFileInfo.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <span>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace omx {

namespace {

constexpr const char* kLineBreak = "\r\n";

FileError systemError(int number)
{
    return { number, std::strerror(number) };
}

// Keeps the part before the first " (", then the part before the first " [":
// "Song (Live) [Remix]" gives "Song".
std::string cutAnnotations(std::string text)
{
    for (const char* marker : { " (", " [" }) {
        const std::size_t at = text.find(marker);
        if (at != std::string::npos)
            text.erase(at);
    }
    return text;
}

std::string fileNameTitle(const std::string& path)
{
    std::string name = FullPathName(path);
    const std::size_t slash = name.rfind('/');
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    name = cutAnnotations(std::move(name));
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

// "Artist - Title" when the tag holds both, else the file-name title.
std::string titleOf(const std::string& artist, const std::string& title, const std::string& path)
{
    if (artist.empty() || title.empty())
        return fileNameTitle(path);
    return artist + " - " + cutAnnotations(title);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

constexpr std::size_t kApeFooterSize = 32;
// Enough for the tags of most files that start with one.
constexpr std::size_t kHeadSize = 4096;

// Reads all of `bytes` from `at`; the error number, ENODATA when the file
// ended first, 0 when all is read.
int readExactly(int fd, std::span<uint8_t> bytes, off_t at)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done, at + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)  // the file shrank after fstat
            return ENODATA;
        done += static_cast<std::size_t>(got);
    }
    return 0;
}

// The size of the ID3v2 tag the head starts, header and footer included; 0
// without one, or when it is too big to be read in one go.
std::size_t id3v2TagSize(std::span<const uint8_t> head)
{
    constexpr std::size_t kHeader = 10;
    constexpr std::size_t kLargest = 16 << 20;
    if (head.size() < kHeader || !std::equal(head.begin(), head.begin() + 3, "ID3"))
        return 0;
    std::size_t size = 0;
    for (std::size_t i = 6; i < kHeader; ++i)
        size = (size << 7) | (head[i] & 0x7F);
    const bool footer = (head[5] & 0x10) != 0;
    size += kHeader + (footer ? kHeader : 0);
    return size <= kLargest ? size : 0;
}

// An MPEG audio file by its ending, as TagLib tells the formats apart.
bool isMpegPath(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos)
        return false;
    std::string ending = path.substr(dot + 1);
    std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return std::tolower(c); });
    return ending == "mp3" || ending == "mp2" || ending == "mp1";
}

// Whether the first bytes name a container that holds its own tags (ID3v2,
// Ogg, FLAC, RIFF, AIFF, MP4, ASF, Monkey's, Musepack, WavPack, TTA) or an
// APE footer ends the file: only then is TagLib asked. Plain MPEG audio and
// the tracker formats carry no artist TagLib would find.
bool hasOtherTagSigns(std::span<const uint8_t> head, std::span<const uint8_t> apeFooter)
{
    const auto startsWith = [](std::span<const uint8_t> bytes, std::string_view magic, std::size_t at = 0) {
        return bytes.size() >= at + magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin() + at);
    };
    for (const std::string_view magic :
        { "ID3", "OggS", "fLaC", "RIFF", "FORM", "MAC ", "MPCK", "MP+", "wvpk", "TTA1", "\x30\x26\xB2\x75" }) {
        if (startsWith(head, magic))
            return true;
    }
    return startsWith(head, "ftyp", 4) || startsWith(apeFooter, "APETAGEX");
}

}  // namespace

std::variant<TagRead, FileError> ReadTag(const std::string& path)
{
    // Without O_NONBLOCK a path that names a FIFO would stop the player until
    // some other process wrote to it.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0)
        return systemError(errno);
    struct stat status { };
    if (::fstat(file.get(), &status) != 0)
        return systemError(errno);
    if (S_ISDIR(status.st_mode))
        return systemError(EISDIR);
    // Devices, FIFOs and sockets report no length, and count as too short.
    if (!S_ISREG(status.st_mode) || status.st_size < static_cast<off_t>(Id3v1Tag::kSize))
        return systemError(ENODATA);
    // The file's first bytes (all of a small file), then its last ones: the
    // record and the APE footer that may stand before it.
    const auto size = static_cast<std::size_t>(status.st_size);
    std::array<uint8_t, kHeadSize> head;
    const auto headBytes = std::span(head).first(std::min(head.size(), size));
    if (const int error = readExactly(file.get(), headBytes, 0))
        return systemError(error);
    std::array<uint8_t, kApeFooterSize + Id3v1Tag::kSize> tail {};
    const std::size_t tailSize = std::min(tail.size(), size);
    const auto tailBytes = std::span(tail).last(tailSize);
    if (size <= head.size())
        std::copy(headBytes.end() - static_cast<std::ptrdiff_t>(tailSize), headBytes.end(), tailBytes.begin());
    else if (const int error = readExactly(file.get(), tailBytes, status.st_size - static_cast<off_t>(tailSize)))
        return systemError(error);
    TagRead read;
    std::copy(tail.end() - Id3v1Tag::kSize, tail.end(), read.record.begin());
    read.hasTag = Id3v1Tag(read.record).isValid();
    const std::span<const uint8_t> apeFooter = read.hasTag ? std::span<const uint8_t>(tail).first(kApeFooterSize)
                                                           : std::span<const uint8_t>(read.record).last(kApeFooterSize);
    read.mayHoldOtherTags = hasOtherTagSigns(headBytes, apeFooter);
    const std::size_t id3v2Size = std::min(id3v2TagSize(headBytes), size);
    if (id3v2Size <= headBytes.size()) {
        read.id3v2.assign(headBytes.begin(), headBytes.begin() + static_cast<std::ptrdiff_t>(id3v2Size));
    } else {
        read.id3v2.resize(id3v2Size);
        if (const int error = readExactly(file.get(), read.id3v2, 0))
            return systemError(error);
    }
    return read;
}

std::string GenreName(const std::string& genreField)
{
    const int number = genreField.empty() ? 255 : static_cast<uint8_t>(genreField.front());
    return std::string(genreName(number));
}

std::string DisplayTitle(const std::string& path)
{
    const auto read = ReadTag(path);
    const auto* tagRead = std::get_if<TagRead>(&read);
    if (tagRead == nullptr)
        return fileNameTitle(path);
    // Most files start with an ID3v2 tag: it is read from the bytes at hand.
    const auto id3v2 = isMpegPath(path) && !tagRead->id3v2.empty() ? ReadId3v2Bytes(tagRead->id3v2) : std::nullopt;
    const auto rich = id3v2 || !tagRead->mayHoldOtherTags ? id3v2 : ReadRichTag(path, false).tag;
    if (rich)
        return titleOf(rich->artist, rich->title, path);
    if (tagRead->hasTag) {
        const Id3v1Tag tag(tagRead->record);
        return titleOf(tag.artist(), tag.title(), path);
    }
    return fileNameTitle(path);
}

std::variant<std::string, FileError> InfoText(const std::string& path)
{
    if (path.empty())
        return std::string("No information available.");
    std::string text = path + kLineBreak + kLineBreak;
    const auto read = ReadTag(path);
    if (const auto* error = std::get_if<FileError>(&read))
        return *error;
    const TagRead& tagRead = std::get<TagRead>(read);
    const RichRead rich = tagRead.hasTag && !tagRead.mayHoldOtherTags ? RichRead {} : ReadRichTag(path, true);
    const auto line = [&](const char* label, const std::string& value) {
        if (!value.empty())
            text += label + value + kLineBreak;
    };
    if (!rich.tag && tagRead.hasTag) {
        // A file that carries an ID3v1 record alone reads as it always has.
        const Id3v1Tag tag(tagRead.record);
        line("Artist: ", tag.artist());
        line("Title: ", tag.title());
        line("Album: ", tag.album());
        line("Year: ", tag.year());
        if (!tag.genreField().empty())
            line("Genre: ", GenreName(tag.genreField()));
        return text;
    }
    if (rich.tag) {
        line("Artist: ", rich.tag->artist);
        line("Title: ", rich.tag->title);
        line("Album: ", rich.tag->album);
        line("Year: ", rich.tag->year);
        line("Genre: ", rich.tag->genre);
        line("Track: ", rich.tag->track);
    }
    const auto number
        = [](int value, const char* unit) { return value > 0 ? std::to_string(value) + unit : std::string(); };
    line("Length: ", rich.audio.lengthSeconds > 0 ? LengthText(rich.audio.lengthSeconds) : std::string());
    line("Bitrate: ", number(rich.audio.bitrateKbps, " kbps"));
    line("Sample rate: ", number(rich.audio.sampleRateHz, " Hz"));
    return text;
}

std::optional<TagFieldsRead> ReadTagFields(const std::string& path)
{
    const auto read = ReadTag(path);
    const auto* tagRead = std::get_if<TagRead>(&read);
    if (tagRead == nullptr)
        return std::nullopt;
    RichRead rich = ReadRichTag(path, true);
    if (!tagRead->mayHoldOtherTags)
        rich.tag.reset();
    if (!rich.tag && tagRead->hasTag) {
        const Id3v1Tag tag(tagRead->record);
        rich.tag = TagFields { .artist = tag.artist(),
            .title = tag.title(),
            .album = tag.album(),
            .year = tag.year(),
            .genre = tag.genreField().empty() ? std::string() : GenreName(tag.genreField()),
            .track = {} };
    }
    return TagFieldsRead { rich.tag.value_or(TagFields {}), rich.audio.lengthSeconds };
}

std::string TagFieldsText(const TagFieldsRead& read)
{
    std::string text;
    const auto line = [&](const char* key, std::string value) {
        if (value.empty())
            return;
        std::replace_if(
            value.begin(), value.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
        text += key + ("=" + value) + '\n';
    };
    const TagFields& fields = read.fields;
    line("artist", fields.artist);
    line("title", fields.title);
    line("album", fields.album);
    line("genre", fields.genre);
    line("track", fields.track);
    line("length", read.lengthSeconds > 0 ? std::to_string(read.lengthSeconds) : std::string());
    return text;
}

std::string LengthText(int seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

std::string FullPathName(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    if (error)
        return path;
    return full.lexically_normal().string();
}

}  // namespace omx
