/*
 * Reads and updates INI-style profile text made of bracketed section headers, key=value lines and
 * other lines, such as those starting with ';', which are left alone. splitLines turns the text
 * into Line records of offsets and kinds. findSection and findKey search those records
 * case-insensitively and take the first match. findProfileValue and setProfileValue work on text
 * only, and profileResult cuts a value to at most maxProfileValueLength characters.
 * readProfileString and writeProfileString add the file read and the atomic write. An update
 * replaces only the value of an existing key or inserts new lines, so all other text, line endings
 * included, stays as it was.
 */
#include "Profile.h"

#include "AsciiCase.h"
#include "AtomicFile.h"

#include <system_error>
#include <vector>

namespace omx {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isQuote(char c)
{
    return c == '"' || c == '\'';
}

// The same quote must stand at both ends, so 'a" is not enclosed and neither is a lone quote.
bool enclosedInQuotes(std::string_view value)
{
    return value.size() >= 2 && isQuote(value.front()) && value.back() == value.front();
}

enum class LineKind { Other, Section, Key };

// One line of profile text, as offsets into it.
struct Line {
    std::size_t begin = 0;
    std::size_t contentEnd = 0;  // before the line ending
    std::size_t end = 0;  // after the line ending
    LineKind kind = LineKind::Other;
    std::string_view name;
    std::size_t valueBegin = 0;  // keys: after "=" and the blanks that follow it
};

std::vector<Line> splitLines(std::string_view text)
{
    std::vector<Line> lines;
    // Three leading marker bytes, when present, are skipped so they never become part of the first
    // line's name.
    std::size_t position = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (position < text.size()) {
        Line line;
        line.begin = position;
        const std::size_t newline = text.find('\n', position);
        line.end = newline == std::string_view::npos ? text.size() : newline + 1;
        line.contentEnd = newline == std::string_view::npos ? text.size() : newline;
        // For CRLF endings, the CR just before the LF is left out of the content.
        if (line.contentEnd > line.begin && text[line.contentEnd - 1] == '\r')
            --line.contentEnd;
        const std::string_view content = text.substr(line.begin, line.contentEnd - line.begin);
        const std::string_view trimmed = trimBlanks(content);
        // A '[' with no ']' on its line makes an Other line, neither a section nor a key.
        if (trimmed.starts_with('[')) {
            if (const std::size_t close = trimmed.find(']'); close != std::string_view::npos) {
                line.kind = LineKind::Section;
                line.name = trimBlanks(trimmed.substr(1, close - 1));
            }
        } else if (!trimmed.starts_with(';')) {
            // The first '=' splits the line, so "path=a=b" gives the key path and the value a=b.
            if (const std::size_t equals = content.find('='); equals != std::string_view::npos) {
                line.kind = LineKind::Key;
                line.name = trimBlanks(content.substr(0, equals));
                std::size_t valueBegin = line.begin + equals + 1;
                while (valueBegin < line.contentEnd && isBlank(text[valueBegin]))
                    ++valueBegin;
                line.valueBegin = valueBegin;
            }
        }
        lines.push_back(line);
        position = line.end;
    }
    return lines;
}

// Where the first section of that name starts and ends, as line indexes
// (the header and one past its last line).
struct SectionSpan {
    std::size_t header = 0;
    std::size_t end = 0;
};

std::optional<SectionSpan> findSection(const std::vector<Line>& lines, std::string_view section)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != LineKind::Section || !equalsIgnoringCase(lines[i].name, section))
            continue;
        std::size_t end = i + 1;
        // A section ends at the next header of any name, so a later header with the same name is
        // never searched.
        while (end < lines.size() && lines[end].kind != LineKind::Section)
            ++end;
        return SectionSpan { i, end };
    }
    return std::nullopt;
}

std::optional<std::size_t> findKey(const std::vector<Line>& lines, SectionSpan span, std::string_view key)
{
    for (std::size_t i = span.header + 1; i < span.end; ++i) {
        if (lines[i].kind == LineKind::Key && equalsIgnoringCase(lines[i].name, key))
            return i;
    }
    return std::nullopt;
}

bool hasLineBreakOrNul(std::string_view text)
{
    // The explicit length keeps the NUL in the set; a plain literal would end just before it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool canStoreSection(std::string_view section)
{
    // A section name with outer blanks or a ']' would read back differently from how it was
    // written.
    return !section.empty() && trimBlanks(section) == section && section.find(']') == std::string_view::npos
        && !hasLineBreakOrNul(section);
}

bool canStoreKey(std::string_view key)
{
    // A key starting with '[' or ';' would read back as a header or as an ignored line.
    return !key.empty() && trimBlanks(key) == key && key.find('=') == std::string_view::npos && !key.starts_with('[')
        && !key.starts_with(';') && !hasLineBreakOrNul(key);
}

std::string encodeValue(std::string_view value)
{
    // Double quotes are added only where reading back would change the value. In " a" the leading
    // blank would be trimmed, and 'x' would lose its own quotes, so both are stored inside an
    // outer pair.
    const bool altered = !value.empty() && (isBlank(value.front()) || isBlank(value.back()) || enclosedInQuotes(value));
    return altered ? "\"" + std::string(value) + "\"" : std::string(value);
}

std::string_view lineEndingOf(std::string_view text)
{
    const std::size_t newline = text.find('\n');
    // The first line's ending is used for every added line, and text without any LF gets LF.
    return newline != std::string_view::npos && newline > 0 && text[newline - 1] == '\r' ? "\r\n" : "\n";
}

// What a line needs so that text can follow it: nothing when it ends in a
// line break; after a CR alone at the end of the text, the LF that completes
// it (a further break would make the CR part of the line); else a break.
std::string_view breakToFollow(std::string_view text, const Line& line, std::string_view ending)
{
    const char last = text[line.end - 1];
    return last == '\n' ? "" : last == '\r' ? "\n" : ending;
}

bool isBlankLine(std::string_view text, const Line& line)
{
    return trimBlanks(text.substr(line.begin, line.contentEnd - line.begin)).empty();
}

}  // namespace

std::optional<std::string> findProfileValue(std::string_view text, std::string_view section, std::string_view key)
{
    const std::vector<Line> lines = splitLines(text);
    const auto span = findSection(lines, section);
    if (!span)
        return std::nullopt;
    const auto index = findKey(lines, *span, key);
    if (!index)
        return std::nullopt;
    const Line& line = lines[*index];
    // The value is trimmed before its quotes come off, so in k = " a " the blanks outside the
    // quotes go and those inside stay.
    std::string_view value = trimBlanks(text.substr(line.valueBegin, line.contentEnd - line.valueBegin));
    if (enclosedInQuotes(value))
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

std::string profileResult(std::string_view value)
{
    value = value.substr(0, value.find('\0'));
    // Counted in characters, not bytes, so a cut never splits a UTF-8
    // sequence; a stray byte counts as one character.
    std::size_t position = 0;
    for (std::size_t characters = 0; characters < maxProfileValueLength && position < value.size(); ++characters) {
        const auto lead = static_cast<unsigned char>(value[position++]);
        // Counts the continuation bytes a lead byte announces. For é, stored as 0xC3 0xA9, the
        // lead 0xC3 means one byte follows, and the two bytes count as one character.
        const std::size_t following = lead >= 0xF0 && lead < 0xF8 ? 3
            : lead >= 0xE0 && lead < 0xF0                         ? 2
            : lead >= 0xC0 && lead < 0xE0                         ? 1
                                                                  : 0;
        // Only bytes of the form 10xxxxxx are taken as continuations, so a truncated sequence
        // never swallows the next character.
        for (std::size_t i = 0;
             i < following && position < value.size() && (static_cast<unsigned char>(value[position]) & 0xC0) == 0x80;
             ++i)
            ++position;
    }
    value = value.substr(0, position);
    while (!value.empty() && isBlank(value.back()))
        value.remove_suffix(1);
    return std::string(value);
}

std::optional<std::string> setProfileValue(
    std::string_view text, std::string_view section, std::string_view key, std::string_view value)
{
    // Names and values that would read back differently, or break the line structure, are refused
    // with no result.
    if (!canStoreSection(section) || !canStoreKey(key) || hasLineBreakOrNul(value))
        return std::nullopt;
    const std::string encoded = encodeValue(value);
    const std::string_view ending = lineEndingOf(text);
    const std::vector<Line> lines = splitLines(text);
    std::string result;
    result.reserve(text.size() + section.size() + key.size() + encoded.size() + 8);

    const auto span = findSection(lines, section);
    if (span) {
        if (const auto index = findKey(lines, *span, key)) {
            const Line& line = lines[*index];
            // Only the value part of the line is replaced; the key's spelling, the blanks before
            // the value and the line ending stay.
            result.append(text.substr(0, line.valueBegin)).append(encoded).append(text.substr(line.contentEnd));
            return result;
        }
        // The new key goes after the section's last non-blank line, so blank lines that separate
        // the section from the next one stay after it.
        std::size_t last = span->header;
        for (std::size_t i = span->header + 1; i < span->end; ++i) {
            if (!isBlankLine(text, lines[i]))
                last = i;
        }
        const Line& after = lines[last];
        result.append(text.substr(0, after.end));
        result.append(breakToFollow(text, after, ending));
        result.append(key).append("=").append(encoded).append(ending).append(text.substr(after.end));
        return result;
    }

    result.append(text);
    // An existing last line is completed and, unless it is blank, followed by an empty line before
    // the new section.
    if (!lines.empty()) {
        result.append(breakToFollow(text, lines.back(), ending));
        if (!isBlankLine(text, lines.back()))
            result.append(ending);
    }
    result.append("[").append(section).append("]").append(ending);
    result.append(key).append("=").append(encoded).append(ending);
    return result;
}

std::string readProfileString(
    const std::filesystem::path& file, std::string_view section, std::string_view key, std::string_view defaultValue)
{
    const auto text = readWholeFile(file);
    // A missing file and a missing key both give the default, which is then cut like a found
    // value.
    const auto value = text ? findProfileValue(*text, section, key) : std::nullopt;
    return profileResult(value ? std::string_view(*value) : defaultValue);
}

bool writeProfileString(
    const std::filesystem::path& file, std::string_view section, std::string_view key, std::string_view value)
{
    std::error_code error;
    // Replacing a link would cut the user's link; the file it names is meant.
    std::filesystem::path target = file;
    if (std::filesystem::is_symlink(file, error)) {
        // weakly_canonical resolves the whole link chain, so the write goes to the file the chain
        // ends at.
        target = std::filesystem::weakly_canonical(file, error);
        if (error)
            return false;
    }
    std::string old;
    if (std::filesystem::exists(target, error)) {
        // A file that exists but cannot be read must not be replaced by one
        // holding only the new key.
        auto content = readWholeFile(target);
        if (!content)
            return false;
        old = std::move(*content);
    } else if (error) {
        return false;
    }
    const auto updated = setProfileValue(old, section, key, value);
    return updated && writeFileAtomically(target, *updated);
}

}  // namespace omx
