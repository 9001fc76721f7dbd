#pragma once
// One of the show's shortcut settings files, kept parsed: a look-up first checks the file's
// size and time and reads it again when either changed (another window or program wrote
// it), and a change is written at once, so the next key or note sees it. A watched file
// skips that look at the disk until told the folder changed. The program reads and writes a
// show's files through one object each (the button page's), so its own saves need no
// telling.

#include "engine/core/IniText.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace brillor {

class ShortcutFile {
public:
    explicit ShortcutFile(std::filesystem::path file);

    // The value, blanks around it removed; empty when the key or the file is missing.
    std::string text(std::string_view section, std::string_view key) const;

    // The keys of the section whose value is the text, matched without regard to case as
    // names are.
    std::vector<std::string> keysHolding(std::string_view section, std::string_view value) const;

    // Changes are held until save(); a file that exists but cannot be read is never
    // written over.
    void set(std::string_view section, std::string_view key, std::string_view value);
    void erase(std::string_view section, std::string_view key);
    // Removes the section once no key is left in it, so a name whose last entry went leaves
    // no header behind.
    void eraseIfEmpty(std::string_view section);
    bool save();
    // How many saves of this object failed: a caller that makes several changes compares
    // the count before and after them and reports a failure once.
    int failedSaves() const { return failedSaves_; }

    const std::filesystem::path& file() const { return file_; }

    // While held, the file is checked against the disk once, at the first look-up: one key
    // or MIDI event reads many entries and needs only one look at the disk.
    void hold(bool on) const
    {
        held_ = on;
        checkedWhileHeld_ = false;
    }

    // Watched: whoever calls watch(true) promises markChanged() after every change on disk
    // that this object did not save (a folder watcher does).
    void watch(bool on) const
    {
        watched_ = on;
        stale_ = true;
    }
    bool watched() const { return watched_; }
    void markChanged() const { stale_ = true; }
    // Checks the disk as a look-up does and makes the look-up table, so that the next
    // look-up finds it ready.
    void prepare() const
    {
        refresh();
        table();
    }

private:
    struct Stamp {
        bool exists = false;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type time{};
        bool operator==(const Stamp&) const = default;
    };
    Stamp currentStamp() const;
    void refresh() const;

    // The file's values by section and key, names matched without regard to case: a
    // MIDI controller's stream looks up several entries per message, each then two hash
    // look-ups instead of a walk over the section's lines. Made again after any change.
    // Not noexcept: the maps then keep each entry's hash, and a look-up does not hash the
    // entries it passes again.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const;
    };
    struct SameName {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const noexcept;
    };
    using Keys = std::unordered_map<std::string, std::string, NameHash, SameName>;
    using Sections = std::unordered_map<std::string, Keys, NameHash, SameName>;
    const Sections& table() const;
    // The values changed: the table is made again at the next look-up.
    void valuesChanged() const;
    mutable Sections table_;
    mutable bool tableCurrent_ = false;

    std::filesystem::path file_;
    mutable IniText lines_;
    mutable Stamp stamp_;
    mutable bool loaded_ = false;
    mutable bool readable_ = true;
    bool changed_ = false;
    int failedSaves_ = 0;
    mutable bool held_ = false;
    mutable bool checkedWhileHeld_ = false;
    mutable bool watched_ = false;
    mutable bool stale_ = true;
};

} // namespace brillor
