#include "engine/buttons/ShortcutFile.h"

#include <atomic>
#include <system_error>

namespace brillor {

namespace {
// Saves by any shortcut file of this program: another object's save (the group editor's,
// say) is seen by a watched file at once, before the folder watcher's notice arrives.
std::atomic<std::uint64_t> savesInProgram{0};
} // namespace

ShortcutFile::ShortcutFile(std::filesystem::path file) : file_(std::move(file)) {}

ShortcutFile::Stamp ShortcutFile::currentStamp() const
{
    std::error_code error;
    Stamp stamp;
    stamp.size = std::filesystem::file_size(file_, error);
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
    if (held_ && loaded_ && checkedWhileHeld_)
        return;
    const std::uint64_t saves = savesInProgram.load(std::memory_order_relaxed);
    if (watched_ && loaded_ && !stale_ && saves == savesSeen_)
        return;
    stale_ = false;
    savesSeen_ = saves;
    checkedWhileHeld_ = held_;
    const Stamp now = currentStamp();
    if (loaded_ && now == stamp_)
        return;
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

std::string ShortcutFile::text(std::string_view section, std::string_view key) const
{
    refresh();
    return lines_.value(section, key).value_or(std::string());
}

void ShortcutFile::set(std::string_view section, std::string_view key, std::string_view value)
{
    refresh();
    if (lines_.value(section, key) == std::optional<std::string>(std::string(value)))
        return;
    lines_.set(section, key, value);
    changed_ = true;
}

void ShortcutFile::erase(std::string_view section, std::string_view key)
{
    refresh();
    changed_ = lines_.eraseKey(section, key) || changed_;
}

bool ShortcutFile::save()
{
    if (!changed_)
        return true;
    if (!readable_ || !lines_.save(file_)) {
        // Forget the unsaved changes: the file on disk stays the truth.
        changed_ = false;
        loaded_ = false;
        writeFailed_ = true;
        return false;
    }
    changed_ = false;
    stamp_ = currentStamp();
    savesInProgram.fetch_add(1, std::memory_order_relaxed);
    return true;
}

} // namespace brillor
