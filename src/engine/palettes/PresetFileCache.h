#pragma once
// Decoded preset files kept between presses: a preset pressed again is not decoded again
// while its file is unchanged. A file counts as unchanged while its size and modification
// time are, and no preset file was written by this program since it was read (a rewrite
// within the clock's resolution keeps both).

#include "engine/palettes/UsfFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace brillor {

class PresetFileCache {
public:
    struct Result {
        std::shared_ptr<const UsfFile::Decoded> decoded; // null when the read failed
        std::string error;
    };
    // The file decoded, read again when it changed. A failed read is not kept.
    Result read(const std::filesystem::path& file);
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }

    // More files than this and the cache starts over: a show has many presets, but the
    // operator presses a few of them again and again.
    static constexpr std::size_t kMaxFiles = 256;

private:
    struct Entry {
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        uint64_t generation = 0;
        std::shared_ptr<const UsfFile::Decoded> decoded;
    };
    std::unordered_map<std::string, Entry> entries_;
};

} // namespace brillor
