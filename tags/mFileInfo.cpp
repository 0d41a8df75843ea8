#include "mFileInfo.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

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
    TagRead read;
    const off_t start = status.st_size - static_cast<off_t>(Id3v1Tag::kSize);
    std::size_t done = 0;
    while (done < read.record.size()) {
        const ssize_t got = ::pread(
            file.get(), read.record.data() + done, read.record.size() - done, start + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return systemError(errno);
        if (got == 0)  // the file shrank after fstat
            return systemError(ENODATA);
        done += static_cast<std::size_t>(got);
    }
    read.hasTag = Id3v1Tag(read.record).isValid();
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
    if (const auto rich = ReadRichTag(path, false).tag)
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
    const RichRead rich = ReadRichTag(path, true);
    const auto line = [&](const char* label, const std::string& value) {
        if (!value.empty())
            text += label + value + kLineBreak;
    };
    const TagRead& tagRead = std::get<TagRead>(read);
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
