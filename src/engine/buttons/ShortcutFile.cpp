/*
 * Answers look-ups from a parsed copy of an ini file and writes changes back to it. Look-ups and
 * changes first go through refresh(), which reads the file again when its stamp differs, unless
 * unsaved changes, a hold or a watch stop it. Look-ups use a hash table built from the lines on
 * demand, while changes go to the lines themselves and mark the table as outdated. After changes,
 * save() must run before the disk is looked at again.
 */
#include "engine/buttons/ShortcutFile.h"

#include <system_error>

namespace brillor {

ShortcutFile::ShortcutFile(std::filesystem::path file) : file_(std::move(file)) {}

ShortcutFile::Stamp ShortcutFile::currentStamp() const
{
    std::error_code error;
    Stamp stamp;
    stamp.size = std::filesystem::file_size(file_, error);
    // A file whose size or time cannot be had gives the default stamp, so one that stays missing
    // compares equal and is not read again at each look-up.
    if (error)
        return {};
    stamp.time = std::filesystem::last_write_time(file_, error);
    if (error)
        return {};
    stamp.exists = true;
    return stamp;
}

void ShortcutFile::refresh() const
{
    // Pending changes are this object's own newer state: never drop them for the disk's.
    if (changed_)
        return;
    // Returns before stale_ is cleared, so a change marked during a hold is not lost: the first
    // look-up after the hold still finds it.
    if (held_ && loaded_ && checkedWhileHeld_)
        return;
    if (watched_ && loaded_ && !stale_)
        return;
    stale_ = false;
    checkedWhileHeld_ = held_;
    // The stamp is taken before the file is read. If another program writes in between, the older
    // stamp is kept and the next check reads the file again.
    const Stamp now = currentStamp();
    if (loaded_ && now == stamp_)
        return;
    valuesChanged();
    if (auto ini = IniText::readForChange(file_)) {
        lines_ = std::move(*ini);
        readable_ = true;
    } else {
        lines_ = IniText{};
        readable_ = false;
    }
    stamp_ = now;
    loaded_ = true;
}

namespace {
// Lowers only A to Z, whatever the locale; other bytes, such as those of accented letters, must
// match exactly.
char lowered(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
} // namespace

// Hashes the lowered characters because the map needs equal hashes for names that SameName calls
// equal: "Go" and "GO" must land together.
std::size_t ShortcutFile::NameHash::operator()(std::string_view name) const
{
    std::size_t h = 1469598103934665603ull;
    for (const char c : name)
        h = (h ^ static_cast<unsigned char>(lowered(c))) * 1099511628211ull;
    return h;
}

bool ShortcutFile::SameName::operator()(std::string_view a, std::string_view b) const noexcept
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowered(a[i]) != lowered(b[i]))
            return false;
    return true;
}

void ShortcutFile::valuesChanged() const
{
    tableCurrent_ = false;
}

const ShortcutFile::Sections& ShortcutFile::table() const
{
    if (tableCurrent_)
        return table_;
    table_.clear();
    lines_.forEachValue([this](std::string_view section, std::string_view key, std::string value) {
        Keys& keys = table_.try_emplace(std::string(section)).first->second;
        keys.try_emplace(std::string(key), std::move(value)); // the first line of a key counts
    });
    tableCurrent_ = true;
    return table_;
}

std::string ShortcutFile::text(std::string_view section, std::string_view key) const
{
    refresh();
    const Sections& sections = table();
    const auto s = sections.find(section);
    if (s == sections.end())
        return {};
    const auto k = s->second.find(key);
    return k == s->second.end() ? std::string() : k->second;
}

// The keys come in the hash map's order, which need not be the order of the lines in the file.
std::vector<std::string> ShortcutFile::keysHolding(std::string_view section, std::string_view value) const
{
    refresh();
    std::vector<std::string> keys;
    const Sections& sections = table();
    if (const auto s = sections.find(section); s != sections.end())
        for (const auto& [key, text] : s->second)
            if (SameName{}(text, value))
                keys.push_back(key);
    return keys;
}

void ShortcutFile::set(std::string_view section, std::string_view key, std::string_view value)
{
    refresh();
    if (lines_.value(section, key) == std::optional<std::string>(std::string(value)))
        return;
    lines_.set(section, key, value);
    valuesChanged();
    changed_ = true;
}

void ShortcutFile::erase(std::string_view section, std::string_view key)
{
    refresh();
    if (lines_.eraseKey(section, key)) {
        valuesChanged();
        changed_ = true;
    }
}

void ShortcutFile::eraseIfEmpty(std::string_view section)
{
    refresh();
    // A section gets into the table only with its first value, so a header without keys is not
    // found here and goes on to be erased.
    const Sections& sections = table();
    if (const auto s = sections.find(section); s != sections.end() && !s->second.empty())
        return;
    if (lines_.eraseSection(section)) {
        valuesChanged();
        changed_ = true;
    }
}

bool ShortcutFile::save()
{
    if (!changed_)
        return true;
    if (!readable_ || !lines_.save(file_)) {
        // Forget the unsaved changes: the file on disk stays the truth.
        changed_ = false;
        // Makes the next refresh() read the file even if its stamp is unchanged or it is held or
        // watched; the dropped changes would otherwise stay in lines_.
        loaded_ = false;
        ++failedSaves_;
        valuesChanged();
        return false;
    }
    changed_ = false;
    // Takes over the stamp of the file just written, so the next look-up does not read it back.
    stamp_ = currentStamp();
    return true;
}

} // namespace brillor
