#pragma once
// The lines of one settings file in memory, with the rules of IniFile.h: section and key
// names match without regard to case, values are stored as they stand, a value read back
// is at most iniValueLimit characters. readIniString and its kin read or change a file
// through it one key at a time; IniBatch keeps one for many keys.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace brillor {

class IniText {
public:
    // The file's lines; no value when it is missing or unreadable.
    static std::optional<IniText> read(const std::filesystem::path& file);
    // The lines of a settings file's bytes held in memory (one received over the network,
    // say), decoded as a file's are.
    static IniText fromBytes(std::string_view bytes);
    // The file's lines for a change: empty lines when it does not exist yet, no value when
    // it exists but cannot be read (a write would then lose its contents).
    static std::optional<IniText> readForChange(const std::filesystem::path& file);

    // The key's value (blanks around it and one pair of enclosing quotes removed, cut to
    // iniValueLimit characters); no value when the section or key is missing.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // Every value value() can find, once each, as value() gives it: the keys of the first
    // section of each name (a later section of the same name is never read), a repeated
    // key as often as it stands (value() reads its first line; a caller keeps the first).
    template <class Visit> void forEachValue(Visit&& visit) const
    {
        std::unordered_set<std::string> seen;
        bool reading = false;
        std::string_view section;
        for (const std::string& line : lines_) {
            if (const auto name = sectionName(line)) {
                reading = firstHeaderOf(*name, seen);
                section = *name;
                continue;
            }
            if (!reading)
                continue;
            if (const auto kv = keyAndValue(line))
                visit(section, kv->first, readValue(kv->second));
        }
    }
    // Stores the value (line breaks become blanks), adding section and key as needed.
    void set(std::string_view section, std::string_view key, std::string_view value);
    // Removes every line of the key; true when anything was removed.
    bool eraseKey(std::string_view section, std::string_view key);
    // Removes the section with its keys; true when it was there.
    bool eraseSection(std::string_view section);
    // Files the keys of section `from` under the name `to`: whatever stood under `to` goes
    // first, and nothing is left to read under `from`. True when anything changed.
    bool renameSection(std::string_view from, std::string_view to);
    // Replaces the file atomically; false when it could not be written.
    bool save(const std::filesystem::path& file) const;
    // The same write without waiting for the disk (replaceFileUnsynced).
    bool saveUnsynced(const std::filesystem::path& file) const;
    // The bytes save() writes.
    std::string joined() const;

private:
    static std::optional<std::string_view> sectionName(std::string_view line);
    static std::optional<std::pair<std::string_view, std::string_view>> keyAndValue(std::string_view line);
    // A stored value as value() gives it: one pair of enclosing quotes removed, cut to
    // iniValueLimit characters.
    static std::string readValue(std::string_view stored);
    // True the first time a section name (in any case) is met; notes it in `seen`.
    static bool firstHeaderOf(std::string_view name, std::unordered_set<std::string>& seen);

    std::size_t findSection(std::string_view section) const;
    std::size_t sectionEnd(std::size_t head) const;
    std::size_t findKey(std::size_t head, std::size_t end, std::string_view key) const;

    // Lower-case section name -> line of its first header, built at the first look-up and
    // dropped when lines move.
    void dropIndex() { indexed_ = false; }

    std::vector<std::string> lines_;
    std::string eol_ = "\r\n";
    mutable std::unordered_map<std::string, std::size_t> index_;
    mutable bool indexed_ = false;
};

// Cuts a UTF-8 text to at most limit characters, never splitting a character.
std::string cutToCharacters(std::string_view text, std::size_t limit);

} // namespace brillor
