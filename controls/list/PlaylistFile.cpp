#include "PlaylistFile.h"

#include "AtomicFile.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <system_error>

namespace omx {

namespace {

constexpr std::string_view lineEnd = "\r\n";

// The stretch of a line before its first CR or LF, found with two memchr
// scans: a 100,000-item playlist is 7.5 MB to copy, and looking at it byte
// by byte took most of a save.
std::size_t untilBreak(std::string_view line)
{
    if (line.empty())
        return 0;
    const auto* lf = static_cast<const char*>(std::memchr(line.data(), '\n', line.size()));
    const std::size_t untilLf = lf != nullptr ? static_cast<std::size_t>(lf - line.data()) : line.size();
    const auto* cr = static_cast<const char*>(std::memchr(line.data(), '\r', untilLf));
    return cr != nullptr ? static_cast<std::size_t>(cr - line.data()) : untilLf;
}

void appendLine(std::string& out, std::string_view line)
{
    for (;;) {
        const std::size_t plain = untilBreak(line);
        out.append(line.substr(0, plain));
        if (plain == line.size())
            break;
        out += ' ';
        const bool crLf = line[plain] == '\r' && plain + 1 < line.size() && line[plain + 1] == '\n';
        line.remove_prefix(plain + (crLf ? 2 : 1));
    }
    out += lineEnd;
}

// memchr from hit to hit: far quicker than looking at every byte when the
// hits are a line's length apart.
std::size_t occurrences(std::string_view text, char c)
{
    std::size_t found = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    while ((at = static_cast<const char*>(std::memchr(at, c, static_cast<std::size_t>(end - at)))) != nullptr) {
        ++found;
        ++at;
    }
    return found;
}

// Hands out the lines of a text one by one, ended by CR LF, CR or LF or by
// the end of the text; nothing once the text is used up.
class LineReader {
public:
    explicit LineReader(std::string_view text)
        : m_text(text)
    {
    }

    std::optional<std::string_view> next()
    {
        if (m_pos >= m_text.size())
            return std::nullopt;
        const std::size_t end = lineEnd();
        const std::string_view line = m_text.substr(m_pos, end - m_pos);
        m_pos = end;
        if (m_pos < m_text.size()) {
            if (m_text[m_pos] == '\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '\n')
                ++m_pos;
            ++m_pos;
        }
        return line;
    }

    // Where the line at m_pos ends: the first LF, unless a CR comes before
    // it. Two memchr scans beat a search for either character byte by byte.
    std::size_t lineEnd() const
    {
        const char* begin = m_text.data() + m_pos;
        const std::size_t left = m_text.size() - m_pos;
        const auto* lf = static_cast<const char*>(std::memchr(begin, '\n', left));
        const std::size_t untilLf = lf != nullptr ? static_cast<std::size_t>(lf - begin) : left;
        const auto* cr = static_cast<const char*>(std::memchr(begin, '\r', untilLf));
        return m_pos + (cr != nullptr ? static_cast<std::size_t>(cr - begin) : untilLf);
    }

    // An upper bound of the lines left: every line but the last ends in a
    // CR, an LF or both.
    std::size_t remainingLinesAtMost() const
    {
        const std::string_view rest = m_text.substr(m_pos);
        return occurrences(rest, '\r') + occurrences(rest, '\n') + 1;
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

}  // namespace

std::string playlistNumber(std::int32_t value)
{
    std::string out = value < 0 ? std::string() : std::string(" ");
    out += std::to_string(value);
    out += ' ';
    return out;
}

std::optional<std::int32_t> parsePlaylistNumber(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    line = line.substr(first, line.find_last_not_of(' ') - first + 1);
    if (line.front() == '+')
        line.remove_prefix(1);
    if (line.empty() || line.front() == '+')
        return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    if (error != std::errc() || end != line.data() + line.size())
        return std::nullopt;
    return value;
}

std::string playlistText(const ListItems& list)
{
    return playlistText(list.items(), list.ListCurrent());
}

std::string playlistText(const std::vector<ListItems::Item>& items, std::int32_t current)
{
    std::size_t size = 64;
    for (const ListItems::Item& item : items)
        size += item.text.size() + item.data.size() + 2 * lineEnd.size();
    std::string out;
    out.reserve(size);
    appendLine(out, playlistHeader);
    appendLine(out, playlistNumber(static_cast<std::int32_t>(items.size())));
    appendLine(out, playlistNumber(current));
    for (const ListItems::Item& item : items) {
        appendLine(out, item.text);
        appendLine(out, item.data);
    }
    return out;
}

bool appendPlaylistText(ListItems& list, std::string text)
{
    const auto block = std::make_shared<const std::string>(std::move(text));
    LineReader lines(*block);
    if (lines.next() != playlistHeader)
        return false;
    const auto countLine = lines.next();
    const auto count = countLine ? parsePlaylistNumber(*countLine) : std::nullopt;
    const auto currentLine = lines.next();
    const auto current = currentLine ? parsePlaylistNumber(*currentLine) : std::nullopt;
    if (!count || !current)
        return false;
    // The count is only a promise: room is made for no more items than the
    // rest of the text has line pairs, and items are read while it lasts.
    list.reserveItems(std::min(static_cast<std::size_t>(std::max(*count, 0)), lines.remainingLinesAtMost() / 2));
    for (std::int32_t k = 0; k < *count; ++k) {
        const auto itemText = lines.next();
        const auto itemData = itemText ? lines.next() : std::nullopt;
        if (!itemData)
            return false;
        list.AddItem(ItemText(block, *itemText), ItemText(block, *itemData), -1);
    }
    list.RestoreCurrent(*current);
    return true;
}

bool ListItems::Serialize(const std::filesystem::path& file) const
{
    return writeFileAtomically(file, playlistText(*this));
}

bool ListItems::Deserialize(const std::filesystem::path& file)
{
    std::optional<std::string> text = readWholeFile(file);
    return text && appendPlaylistText(*this, std::move(*text));
}

}  // namespace omx
