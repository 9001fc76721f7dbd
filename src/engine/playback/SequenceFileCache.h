#pragma once
// Sequence files as the playbacks use them, read once for each version of the file on disk.
//
// A release claims the channels of every running playback again from its file, inside an
// output tick; a start loads one. Reading and decoding a file of many steps and universes
// each time cost that tick far more than its period, for files that had not changed. The
// cache keeps what it read of a file with the file's identity (device, inode, size, and
// the modification and status-change times in ns) and reads the file again only when that
// identity changes: an edit in place changes the times, a save through a renamed file the
// inode as well. A file whose status changed just before it was read is read again next
// time: an edit within the file clock's grain would leave the same identity behind.
//
// What is kept is what the playbacks take from a file: the sequence without its levels,
// and per universe the levels of the addresses that hold a value in some step, packed, so
// a sequence of four lit universes in a file of sixty-four costs four. The cache holds at
// most a bound of bytes, dropping what was used longest ago.

#include "engine/playback/SequenceData.h"
#include "engine/playback/SequenceFile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace brillor {

// The levels of one universe of a sequence, for the addresses that hold a value in some
// step only.
struct PackedUniverse {
    std::vector<int32_t> addresses;  // 1..512, ascending
    std::vector<uint8_t> cells;      // step s (1-based) at (s - 1) * addresses.size()
    const uint8_t* row(int32_t step) const
    {
        return cells.data() + static_cast<std::size_t>(step - 1) * addresses.size();
    }
};

struct CachedSequence {
    SequenceData data;                     // every universe's levels left empty, masks kept
    SequenceFile::Shape shape;
    std::vector<PackedUniverse> universes; // universe u at universes[u - 1]

    // The 512 levels of step s of universe u: a row of zeros for a universe without values,
    // else unpacked into scratch.
    const uint8_t* levelsOf(int32_t universe, int32_t step, std::array<uint8_t, kSequenceAddresses>& scratch) const;
    std::size_t bytes() const;
};

class SequenceFileCache {
public:
    struct Identity {
        uint64_t device = 0;
        uint64_t inode = 0;
        uint64_t size = 0;
        int64_t modifiedNs = 0;
        int64_t changedNs = 0;
        bool operator==(const Identity&) const = default;
    };
    // Reads a sequence file whole (FormatError on a damaged or unreadable file).
    using Reader = std::function<CachedSequence(const std::filesystem::path&)>;

    SequenceFileCache() = default;
    explicit SequenceFileCache(std::size_t boundBytes) : boundBytes_(boundBytes) {}

    // What was read of the file, when its identity has not changed since; null otherwise.
    std::shared_ptr<const CachedSequence> find(const std::filesystem::path& file);
    // Reads the file (through the reader) and keeps it. Throws FormatError.
    std::shared_ptr<const CachedSequence> read(const std::filesystem::path& file);

    // The file's identity now; none when it cannot be looked at.
    static std::optional<Identity> identityOf(const std::filesystem::path& file);
    // The reader the cache uses unless given another.
    static CachedSequence readFile(const std::filesystem::path& file);

    // For a test that counts reads.
    void setReader(Reader reader) { reader_ = std::move(reader); }
    std::size_t heldBytes() const { return heldBytes_; }

private:
    struct Entry {
        Identity identity;
        bool trusted = false; // false: read again next time (see above)
        std::shared_ptr<const CachedSequence> sequence;
        std::size_t bytes = 0;
        std::list<std::string>::iterator use;
    };
    void drop(std::unordered_map<std::string, Entry>::iterator at);

    std::size_t boundBytes_ = std::size_t{512} * 1024 * 1024;
    std::size_t heldBytes_ = 0;
    Reader reader_ = &SequenceFileCache::readFile;
    std::unordered_map<std::string, Entry> entries_;
    std::list<std::string> uses_; // most recent first
};

} // namespace brillor
