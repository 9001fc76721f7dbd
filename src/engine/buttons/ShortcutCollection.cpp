/*
 * Keeps the entries in a vector in the order they were added, with a hash map from each trimmed
 * name to its position there, so every change has to update both.
 */
#include "engine/buttons/ShortcutCollection.h"

#include "engine/core/TextHelpers.h"

namespace brillor {

bool ShortcutCollection::add(const std::string& name, clsSequence descriptor)
{
    std::string key = trimControlChars(name);
    if (find(key))
        return false;
    // Takes the size before the entry is appended, and the key before the next line moves it away.
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::move(key), std::move(descriptor));
    return true;
}

const clsSequence* ShortcutCollection::find(const std::string& name) const
{
    const auto it = index_.find(trimControlChars(name));
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

bool ShortcutCollection::erase(const std::string& name)
{
    const auto found = index_.find(trimControlChars(name));
    if (found == index_.end())
        return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(found->second));
    // Entries behind the erased one moved down a place, so the positions are numbered again: with
    // 0, 1, 2 and 1 erased, the old 2 is now found at 1.
    index_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i)
        index_.emplace(entries_[i].first, i);
    return true;
}

} // namespace brillor
