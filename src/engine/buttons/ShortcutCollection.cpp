#include "engine/buttons/ShortcutCollection.h"

#include "engine/core/IniFile.h"
#include "engine/core/TextHelpers.h"

namespace brillor {

bool ShortcutCollection::add(const std::string& name, clsSequence descriptor)
{
    std::string key = trimControlChars(name);
    if (find(key))
        return false;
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
    index_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i)
        index_.emplace(entries_[i].first, i);
    return true;
}

bool ShortcutCollection::release(const std::string& name, const std::filesystem::path& statusFile)
{
    const std::string key = trimControlChars(name);
    const auto found = index_.find(key);
    if (found == index_.end())
        return false;
    const auto at = entries_.begin() + static_cast<std::ptrdiff_t>(found->second);
    const clsSequence descriptor = std::move(at->second);
    entries_.erase(at);
    index_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i)
        index_.emplace(entries_[i].first, i);
    const std::string section = trimControlChars(descriptor.theName);
    const std::string page = trimControlChars(descriptor.myPage);
    if (!section.empty() && !page.empty())
        writeIniString(statusFile, section, page, "off");
    return true;
}

} // namespace brillor
