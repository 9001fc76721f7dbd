#include "engine/core/IniFile.h"

#include "engine/core/Ansi.h"
#include "engine/core/BinaryIo.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

namespace brillor {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && (isBlank(s.back()) || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

// At most limit characters of a UTF-8 text (never cutting a character in two).
std::string cutToCharacters(std::string_view text, std::size_t limit)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue; // continuation byte
        if (count == limit)
            return std::string(text.substr(0, i));
        ++count;
    }
    return std::string(text);
}

// A settings file as lines, with the line ending it uses.
struct IniText {
    std::vector<std::string> lines;
    std::string eol = "\r\n";
};

// Each line on its own: kept when it is valid UTF-8, else taken as Windows-1252. Another
// program may have added a Windows-1252 line to a UTF-8 file (or the reverse); deciding for
// the whole file would turn the other lines into mojibake, and the next write would keep it.
std::string decodeLines(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view line = bytes.substr(0, end == std::string_view::npos ? bytes.size() : end + 1);
        if (isValidUtf8(line))
            text += line;
        else
            text += ansiToUtf8(line);
        bytes.remove_prefix(line.size());
    }
    return text;
}

// The bytes of a settings file as UTF-8 text.
std::string decodeIniBytes(std::string_view bytes)
{
    // A byte-order mark left by a Windows editor would hide the first section.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    return decodeLines(bytes);
}

// Contents of the file as UTF-8; no value when the file is missing or unreadable.
std::optional<std::string> readText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return decodeIniBytes(bytes);
}

IniText splitLines(const std::string& text)
{
    IniText ini;
    if (text.find("\r\n") == std::string::npos && text.find('\n') != std::string::npos)
        ini.eol = "\n";
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        ini.lines.push_back(std::move(line));
        start = end + 1;
    }
    return ini;
}

// The section name of a "[name]" line, or no value for any other line.
std::optional<std::string_view> sectionOf(std::string_view line)
{
    const std::string_view t = trim(line);
    if (t.empty() || t.front() != '[')
        return std::nullopt;
    std::string_view name = t.substr(1);
    const std::size_t close = name.find(']');
    if (close != std::string_view::npos)
        name = name.substr(0, close);
    return trim(name);
}

// Key and raw value of a "key=value" line; no value for a line without '='.
std::optional<std::pair<std::string_view, std::string_view>> keyOf(std::string_view line)
{
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    return std::make_pair(trim(line.substr(0, eq)), trim(line.substr(eq + 1)));
}

// Index of the first line of the section's header; lines.size() when it is missing.
std::size_t findSection(const IniText& ini, std::string_view section)
{
    for (std::size_t i = 0; i < ini.lines.size(); ++i) {
        const auto name = sectionOf(ini.lines[i]);
        if (name && sameName(*name, section))
            return i;
    }
    return ini.lines.size();
}

// One past the last line belonging to the section whose header is at index head.
std::size_t sectionEnd(const IniText& ini, std::size_t head)
{
    std::size_t i = head + 1;
    while (i < ini.lines.size() && !sectionOf(ini.lines[i]))
        ++i;
    return i;
}

std::size_t findKey(const IniText& ini, std::size_t head, std::size_t end, std::string_view key)
{
    for (std::size_t i = head + 1; i < end; ++i) {
        const auto kv = keyOf(ini.lines[i]);
        if (kv && sameName(kv->first, key))
            return i;
    }
    return end;
}

std::string joinLines(const IniText& ini)
{
    std::string out;
    for (const auto& line : ini.lines) {
        out += line;
        out += ini.eol;
    }
    return out;
}

// A failed write leaves the old file whole (temporary file beside it, then a rename).
bool replaceFile(const std::filesystem::path& file, std::string_view bytes)
{
    return writeFileAtomically(file, bytes).empty();
}

// Loads the file for a change: an empty text when it does not exist yet, no value when it
// exists but cannot be read (a write would then lose its contents).
std::optional<IniText> loadForChange(const std::filesystem::path& file)
{
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return ec ? std::nullopt : std::optional<IniText>(IniText{});
    const auto text = readText(file);
    if (!text)
        return std::nullopt;
    return splitLines(*text);
}

// The key's value in the decoded text, or the default; with no text, the default.
std::string lookUp(const std::optional<std::string>& text, std::string_view section, std::string_view key,
                   std::string_view defaultValue)
{
    if (text) {
        const IniText ini = splitLines(*text);
        const std::size_t head = findSection(ini, section);
        if (head < ini.lines.size()) {
            const std::size_t end = sectionEnd(ini, head);
            const std::size_t at = findKey(ini, head, end, key);
            if (at < end) {
                std::string_view value = keyOf(ini.lines[at])->second;
                if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                    value = value.substr(1, value.size() - 2);
                return cutToCharacters(value, iniValueLimit);
            }
        }
    }
    while (!defaultValue.empty() && defaultValue.back() == ' ')
        defaultValue.remove_suffix(1);
    return cutToCharacters(defaultValue, iniValueLimit);
}

} // namespace

std::string readIniString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                          std::string_view defaultValue)
{
    return lookUp(readText(file), section, key, defaultValue);
}

std::string readIniStringFromBytes(std::string_view bytes, std::string_view section, std::string_view key,
                                   std::string_view defaultValue)
{
    return lookUp(decodeIniBytes(bytes), section, key, defaultValue);
}

bool writeIniString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                    std::string_view value)
{
    std::string stored(value);
    for (char& c : stored)
        if (c == '\r' || c == '\n')
            c = ' ';
    auto ini = loadForChange(file);
    if (!ini)
        return false;
    std::string line = std::string(key) + "=" + stored;
    const std::size_t head = findSection(*ini, section);
    if (head == ini->lines.size()) {
        ini->lines.push_back("[" + std::string(section) + "]");
        ini->lines.push_back(std::move(line));
    } else {
        const std::size_t end = sectionEnd(*ini, head);
        const std::size_t at = findKey(*ini, head, end, key);
        if (at < end) {
            ini->lines[at] = std::move(line);
        } else {
            // After the section's last non-empty line, so blank separators stay below it.
            std::size_t insert = end;
            while (insert > head + 1 && trim(ini->lines[insert - 1]).empty())
                --insert;
            ini->lines.insert(ini->lines.begin() + static_cast<std::ptrdiff_t>(insert), std::move(line));
        }
    }
    return replaceFile(file, joinLines(*ini));
}

bool deleteIniKey(const std::filesystem::path& file, std::string_view section, std::string_view key)
{
    auto ini = loadForChange(file);
    if (!ini)
        return false;
    const std::size_t head = findSection(*ini, section);
    if (head == ini->lines.size())
        return true;
    bool changed = false;
    std::size_t end = sectionEnd(*ini, head);
    for (std::size_t at = findKey(*ini, head, end, key); at < end; at = findKey(*ini, head, end, key)) {
        ini->lines.erase(ini->lines.begin() + static_cast<std::ptrdiff_t>(at));
        --end;
        changed = true;
    }
    return !changed || replaceFile(file, joinLines(*ini));
}

bool deleteIniSection(const std::filesystem::path& file, std::string_view section)
{
    auto ini = loadForChange(file);
    if (!ini)
        return false;
    const std::size_t head = findSection(*ini, section);
    if (head == ini->lines.size())
        return true;
    const std::size_t end = sectionEnd(*ini, head);
    ini->lines.erase(ini->lines.begin() + static_cast<std::ptrdiff_t>(head),
                     ini->lines.begin() + static_cast<std::ptrdiff_t>(end));
    return replaceFile(file, joinLines(*ini));
}

} // namespace brillor
