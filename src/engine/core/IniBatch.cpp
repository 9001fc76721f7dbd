/*
 * Holds one settings file's lines in memory, answers look-ups from them and collects edits until a
 * save. changed_ records whether an edit altered the lines, and readable_ whether the first read
 * succeeded; save() consults both before it writes.
 */
#include "engine/core/IniBatch.h"

#include "engine/core/IniFile.h"

namespace brillor {

IniBatch::IniBatch(std::filesystem::path file) : file_(std::move(file))
{
    if (auto ini = IniText::readForChange(file_))
        lines_ = std::move(*ini);
    else
        readable_ = false;
}

std::string IniBatch::text(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    if (auto value = lines_.value(section, key))
        return std::move(*value);
    while (!defaultValue.empty() && defaultValue.back() == ' ')
        defaultValue.remove_suffix(1);
    return cutToCharacters(defaultValue, iniValueLimit);
}

void IniBatch::set(std::string_view section, std::string_view key, std::string_view value)
{
    // Storing the value already there leaves changed_ alone, so it causes no write.
    if (lines_.value(section, key) == std::optional<std::string>(std::string(value)))
        return;
    lines_.set(section, key, value);
    changed_ = true;
}

void IniBatch::eraseKey(std::string_view section, std::string_view key)
{
    // The call stands left of || so that it runs even when changed_ is already true.
    changed_ = lines_.eraseKey(section, key) || changed_;
}

void IniBatch::eraseSection(std::string_view section)
{
    changed_ = lines_.eraseSection(section) || changed_;
}

void IniBatch::renameSection(std::string_view from, std::string_view to)
{
    changed_ = lines_.renameSection(from, to) || changed_;
}

bool IniBatch::save() { return save(true); }

bool IniBatch::saveUnsynced() { return save(false); }

bool IniBatch::save(bool synced)
{
    if (!changed_)
        return true;
    // On failure changed_ stays true, so a later save() tries again.
    if (!readable_ || !(synced ? lines_.save(file_) : lines_.saveUnsynced(file_)))
        return false;
    changed_ = false;
    return true;
}

} // namespace brillor
