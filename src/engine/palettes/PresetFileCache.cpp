/*
 * Answers a preset read from memory while the file's time, size and the program's write generation
 * all match the kept entry, and decodes it afresh otherwise.
 */
#include "PresetFileCache.h"

namespace brillor {

PresetFileCache::Result PresetFileCache::read(const std::filesystem::path& file)
{
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(file, ec);
    const std::uintmax_t size = ec ? 0 : std::filesystem::file_size(file, ec);
    // Taken before the decode: a preset written meanwhile leaves an older number here, so the next
    // read decodes again.
    const uint64_t generation = UsfFile::writeGeneration();
    const std::string key = file.string();
    if (!ec) {
        const auto it = entries_.find(key);
        if (it != entries_.end() && it->second.time == time && it->second.size == size &&
            it->second.generation == generation)
            return {it->second.decoded, {}};
    }
    UsfFile::ReadResult read = UsfFile::read(file);
    if (!read.ok) {
        entries_.erase(key);
        return {nullptr, read.error};
    }
    auto decoded = std::make_shared<const UsfFile::Decoded>(std::move(read.decoded));
    // Without a time and size an entry could not be checked later, so it is not kept.
    if (!ec) {
        if (entries_.size() >= kMaxFiles)
            entries_.clear();
        entries_[key] = Entry{time, size, generation, decoded};
    }
    return {decoded, {}};
}

} // namespace brillor
