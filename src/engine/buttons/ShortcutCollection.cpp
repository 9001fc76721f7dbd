#include "engine/buttons/ShortcutCollection.h"

#include "engine/core/IniFile.h"
#include "engine/core/TextHelpers.h"

#include <algorithm>

namespace brillor {

bool ShortcutCollection::add(const std::string& name, clsSequence descriptor)
{
    std::string key = trimControlChars(name);
    if (find(key))
        return false;
    entries_.emplace_back(std::move(key), std::move(descriptor));
    return true;
}

const clsSequence* ShortcutCollection::find(const std::string& name) const
{
    const std::string key = trimControlChars(name);
    for (const auto& [k, d] : entries_)
        if (k == key)
            return &d;
    return nullptr;
}

bool ShortcutCollection::release(const std::string& name, const std::filesystem::path& statusFile)
{
    const std::string key = trimControlChars(name);
    const auto at = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == key; });
    if (at == entries_.end())
        return false;
    const clsSequence descriptor = std::move(at->second);
    entries_.erase(at);
    const std::string section = trimControlChars(descriptor.theName);
    const std::string page = trimControlChars(descriptor.myPage);
    if (!section.empty() && !page.empty())
        writeIniString(statusFile, section, page, "off");
    return true;
}

} // namespace brillor
