#pragma once
// The running buttons (shortcutCollection): one descriptor per trimmed button name, in the
// order they were added. Adding a name that is there already changes nothing. Only a
// release (ButtonStateStore::release) stores the button as "off" in the show's
// shortcutsStatus.ini; emptying the list (a tab rebuild, a new show) writes nothing, so
// running buttons come back at the next start.

#include "engine/buttons/clsSequence.h"

#include <filesystem>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace brillor {

class ShortcutCollection {
public:
    // False when the trimmed name is already a key.
    bool add(const std::string& name, clsSequence descriptor);
    bool contains(const std::string& name) const { return find(name) != nullptr; }
    const clsSequence* find(const std::string& name) const;
    // Removes the button without storing anything (ButtonStateStore::release stores it).
    bool erase(const std::string& name);
    void clear()
    {
        entries_.clear();
        index_.clear();
    }
    std::size_t size() const { return entries_.size(); }
    const std::vector<std::pair<std::string, clsSequence>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, clsSequence>> entries_;
    std::unordered_map<std::string, std::size_t> index_; // key -> entry

};

} // namespace brillor
