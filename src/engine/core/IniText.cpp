#include "engine/core/IniText.h"

#include "engine/core/Ansi.h"
#include "engine/core/FileHelpers.h"
#include "engine/core/IniFile.h"

#include <exception>
#include <fstream>
#include <iterator>
#include <system_error>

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

// The file's bytes; no value when the file is missing or unreadable.
std::optional<std::string> readBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes;
    try {
        // A folder opens as a stream and throws on the first read.
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (in.bad())
        return std::nullopt;
    return bytes;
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

} // namespace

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

std::optional<IniText> IniText::read(const std::filesystem::path& file)
{
    const auto bytes = readBytes(file);
    if (!bytes)
        return std::nullopt;
    return fromBytes(*bytes);
}

IniText IniText::fromBytes(std::string_view bytes)
{
    // A byte-order mark left by a Windows editor would hide the first section.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    const std::string text = decodeLines(bytes);
    IniText ini;
    if (text.find("\r\n") == std::string::npos && text.find('\n') != std::string::npos)
        ini.eol_ = "\n";
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        ini.lines_.push_back(std::move(line));
        start = end + 1;
    }
    return ini;
}

std::optional<IniText> IniText::readForChange(const std::filesystem::path& file)
{
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return ec ? std::nullopt : std::optional<IniText>(IniText{});
    return read(file);
}

namespace {
std::string lowerName(std::string_view name)
{
    std::string out(name);
    for (char& c : out)
        c = lower(c);
    return out;
}
} // namespace

std::size_t IniText::findSection(std::string_view section) const
{
    if (!indexed_) {
        index_.clear();
        for (std::size_t i = 0; i < lines_.size(); ++i)
            if (const auto name = sectionOf(lines_[i]))
                index_.emplace(lowerName(*name), i); // the first header of a name counts
        indexed_ = true;
    }
    const auto it = index_.find(lowerName(section));
    return it == index_.end() ? lines_.size() : it->second;
}

std::size_t IniText::sectionEnd(std::size_t head) const
{
    std::size_t i = head + 1;
    while (i < lines_.size() && !sectionOf(lines_[i]))
        ++i;
    return i;
}

std::size_t IniText::findKey(std::size_t head, std::size_t end, std::string_view key) const
{
    for (std::size_t i = head + 1; i < end; ++i) {
        const auto kv = keyOf(lines_[i]);
        if (kv && sameName(kv->first, key))
            return i;
    }
    return end;
}

std::optional<std::string> IniText::value(std::string_view section, std::string_view key) const
{
    const std::size_t head = findSection(section);
    if (head == lines_.size())
        return std::nullopt;
    const std::size_t end = sectionEnd(head);
    const std::size_t at = findKey(head, end, key);
    if (at == end)
        return std::nullopt;
    return readValue(keyOf(lines_[at])->second);
}

std::string IniText::readValue(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return cutToCharacters(value, iniValueLimit);
}

std::optional<std::string_view> IniText::sectionName(std::string_view line) { return sectionOf(line); }

std::optional<std::pair<std::string_view, std::string_view>> IniText::keyAndValue(std::string_view line)
{
    return keyOf(line);
}

bool IniText::firstHeaderOf(std::string_view name, std::unordered_set<std::string>& seen)
{
    return seen.insert(lowerName(name)).second;
}

void IniText::set(std::string_view section, std::string_view key, std::string_view value)
{
    std::string line = std::string(key) + "=" + std::string(value);
    for (std::size_t i = key.size() + 1; i < line.size(); ++i)
        if (line[i] == '\r' || line[i] == '\n')
            line[i] = ' ';
    const std::size_t head = findSection(section);
    if (head == lines_.size()) {
        // Appended: the lines above keep their places.
        std::string header = "[" + std::string(section) + "]";
        if (indexed_)
            index_.emplace(lowerName(*sectionOf(header)), lines_.size());
        lines_.push_back(std::move(header));
        lines_.push_back(std::move(line));
        return;
    }
    const std::size_t end = sectionEnd(head);
    const std::size_t at = findKey(head, end, key);
    if (at < end) {
        lines_[at] = std::move(line);
        return;
    }
    // After the section's last non-empty line, so blank separators stay below it.
    std::size_t insert = end;
    while (insert > head + 1 && trim(lines_[insert - 1]).empty())
        --insert;
    dropIndex();
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insert), std::move(line));
}

bool IniText::eraseKey(std::string_view section, std::string_view key)
{
    const std::size_t head = findSection(section);
    if (head == lines_.size())
        return false;
    bool changed = false;
    std::size_t end = sectionEnd(head);
    for (std::size_t at = findKey(head, end, key); at < end; at = findKey(head, end, key)) {
        dropIndex();
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(at));
        --end;
        changed = true;
    }
    return changed;
}

bool IniText::eraseSection(std::string_view section)
{
    const std::size_t head = findSection(section);
    if (head == lines_.size())
        return false;
    const std::size_t end = sectionEnd(head);
    dropIndex();
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(head), lines_.begin() + static_cast<std::ptrdiff_t>(end));
    return true;
}

bool IniText::renameSection(std::string_view from, std::string_view to)
{
    bool changed = false;
    if (!sameName(from, to))
        while (eraseSection(to))
            changed = true;
    const std::size_t head = findSection(from);
    if (head < lines_.size()) {
        lines_[head] = "[" + std::string(to) + "]";
        dropIndex();
        changed = true;
    }
    // A later section of the old name, never read while the first stood, would be read now.
    if (!sameName(from, to))
        while (eraseSection(from))
            changed = true;
    return changed;
}

std::string IniText::joined() const
{
    std::string out;
    for (const auto& line : lines_) {
        out += line;
        out += eol_;
    }
    return out;
}

// A failed write leaves the old file whole (temporary file beside it, then a rename).
bool IniText::save(const std::filesystem::path& file) const { return writeFileAtomically(file, joined()).empty(); }

bool IniText::saveUnsynced(const std::filesystem::path& file) const
{
    return replaceFileUnsynced(file, joined()).empty();
}

} // namespace brillor
