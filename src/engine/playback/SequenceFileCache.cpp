/*
 * Keeps decoded sequence files in memory so that a repeated claim or start costs one stat instead
 * of a full read. A caller asks find first and goes to read when it gets null; read always runs
 * the reader and replaces what was held for that path. The map of entries, the use list and the
 * held byte count describe the same set, so they change together, and removal goes through drop.
 * Results are shared pointers, so dropping an entry does not pull a sequence away from a playback
 * still using it.
 */
#include "engine/playback/SequenceFileCache.h"

#include "engine/core/BinaryIo.h"
#include "engine/playback/FileBlocks.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>

namespace brillor {

namespace {

int64_t nanoseconds(const struct timespec& t)
{
    return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + static_cast<int64_t>(t.tv_nsec);
}

// How long after a change of the file its times may still read the same: the file clock
// moves a tick of a few ms at a time; a file system that keeps whole seconds (both times
// on a second) has a grain of up to two.
int64_t grainNs(const SequenceFileCache::Identity& id)
{
    // Both times must fall on a whole second for the coarse grain: 12.000 s and 12.000 s give 2 s,
    // 12.000 s and 12.345 s give 100 ms.
    constexpr int64_t second = 1'000'000'000;
    if (id.modifiedNs % second == 0 && id.changedNs % second == 0)
        return 2 * second;
    return 100'000'000;
}

int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

// Universe and step count from 1 and are not checked here. The result points either to a static
// row or into scratch, so it may be overwritten by the next call that uses the same scratch.
const uint8_t* CachedSequence::levelsOf(int32_t universe, int32_t step,
                                        std::array<uint8_t, kSequenceAddresses>& scratch) const
{
    static constexpr std::array<uint8_t, kSequenceAddresses> kNone{};
    const PackedUniverse& u = universes[static_cast<std::size_t>(universe - 1)];
    if (u.addresses.empty())
        return kNone.data();
    scratch.fill(0);
    const uint8_t* cells = u.row(step);
    // With addresses {3, 10}, step 2 starts at cells[2]: cells[2] goes to scratch[2] and cells[3]
    // to scratch[9]. The other addresses keep the zero from the fill.
    for (std::size_t k = 0; k < u.addresses.size(); ++k)
        scratch[static_cast<std::size_t>(u.addresses[k] - 1)] = cells[k];
    return scratch.data();
}

// The size that read weighs against the bound. It is stored in the entry, so that drop subtracts
// exactly what was added.
std::size_t CachedSequence::bytes() const
{
    std::size_t n = sizeof(*this) + data.steps.size() * sizeof(SequenceStep) +
                    data.universes.size() * sizeof(SequenceUniverse);
    for (const SequenceStep& s : data.steps)
        n += s.sceneName.capacity() + s.command.capacity();
    for (const PackedUniverse& u : universes)
        n += sizeof(u) + u.addresses.size() * sizeof(int32_t) + u.cells.size();
    return n;
}

std::optional<SequenceFileCache::Identity> SequenceFileCache::identityOf(const std::filesystem::path& file)
{
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return std::nullopt;
    return Identity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), static_cast<uint64_t>(st.st_size),
                    nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
}

std::shared_ptr<const CachedSequence> SequenceFileCache::find(const std::filesystem::path& file)
{
    const auto at = entries_.find(file.string());
    if (at == entries_.end())
        return nullptr;
    Entry& e = at->second;
    const std::optional<Identity> now = identityOf(file);
    if (!e.trusted || !now || !(*now == e.identity)) {
        drop(at);
        return nullptr;
    }
    // splice moves the list node without copying it, so the iterator stored in the entry stays
    // valid.
    uses_.splice(uses_.begin(), uses_, e.use);
    return e.sequence;
}

std::shared_ptr<const CachedSequence> SequenceFileCache::read(const std::filesystem::path& file)
{
    const std::string key = file.string();
    // The old entry goes before the reader runs: if that throws, nothing is held for the path, and
    // the emplace below never meets an existing key.
    if (const auto old = entries_.find(key); old != entries_.end())
        drop(old);
    // The identity is taken before the bytes: a change made while they are read shows
    // as a new identity next time.
    const std::optional<Identity> identity = identityOf(file);
    const int64_t startedNs = nowNs();
    auto sequence = std::make_shared<const CachedSequence>(reader_(file));
    if (!identity)
        return sequence;
    Entry e;
    e.identity = *identity;
    // A status change at 10.00 s with a 100 ms grain is trusted only when reading began after
    // 10.10 s. Begun at 10.05 s, the entry is kept untrusted and the next find drops it.
    e.trusted = identity->changedNs + grainNs(*identity) < startedNs;
    e.sequence = sequence;
    e.bytes = sequence->bytes();
    // A sequence larger than the whole bound is handed out unkept, before the loop below could
    // empty the cache for it.
    if (e.bytes > boundBytes_)
        return sequence;
    // drop also removes the last name from the use list, so each pass sees a new oldest entry.
    while (heldBytes_ + e.bytes > boundBytes_ && !uses_.empty())
        drop(entries_.find(uses_.back()));
    uses_.push_front(key);
    e.use = uses_.begin();
    heldBytes_ += e.bytes;
    entries_.emplace(key, std::move(e));
    return sequence;
}

void SequenceFileCache::drop(std::unordered_map<std::string, Entry>::iterator at)
{
    // The entry is erased last, because the byte count and the list position are read from it.
    heldBytes_ -= at->second.bytes;
    uses_.erase(at->second.use);
    entries_.erase(at);
}

CachedSequence SequenceFileCache::readFile(const std::filesystem::path& file)
{
    CachedSequence read;
    FileBlocks blocks(file);
    read.data = SequenceFile::decodeWithoutLevels(
        blocks.size(), [&blocks](std::uintmax_t offset, std::size_t count) { return blocks.at(offset, count); });
    read.shape = {read.data.stepCount(), read.data.universeCount(), blocks.size()};
    const int32_t steps = read.shape.steps;
    read.universes.resize(static_cast<std::size_t>(read.shape.universes));
    // One universe's levels at a time, whole, to find the addresses that hold a value; then
    // those alone are kept.
    std::vector<uint8_t> whole(static_cast<std::size_t>(steps) * kSequenceAddresses);
    for (int32_t u = 1; u <= read.shape.universes; ++u) {
        std::array<uint8_t, kSequenceAddresses> any{};
        for (int32_t s = 1; s <= steps; ++s) {
            // The view is good only until the next blocks.at, hence the copy into whole.
            const std::string_view levels = blocks.at(SequenceFile::channelRecordOffset(read.shape, u, s), kSequenceAddresses);
            uint8_t* to = whole.data() + static_cast<std::size_t>(s - 1) * kSequenceAddresses;
            std::copy(levels.begin(), levels.end(), reinterpret_cast<char*>(to));
            // OR over the steps: levels 0, 128, 0 leave 128, so the address is kept; only an
            // address at zero in every step is left out.
            for (std::size_t a = 0; a < any.size(); ++a)
                any[a] |= to[a];
        }
        PackedUniverse& packed = read.universes[static_cast<std::size_t>(u - 1)];
        for (int32_t a = 1; a <= kSequenceAddresses; ++a)
            if (any[static_cast<std::size_t>(a - 1)] != 0)
                packed.addresses.push_back(a);
        const std::size_t n = packed.addresses.size();
        packed.cells.resize(n * static_cast<std::size_t>(steps));
        // With two addresses kept, step 3 starts at cells[4], the layout that row expects. With
        // none, cells stays empty and levelsOf answers with its zero row.
        for (int32_t s = 1; s <= steps && n > 0; ++s) {
            const uint8_t* from = whole.data() + static_cast<std::size_t>(s - 1) * kSequenceAddresses;
            uint8_t* to = packed.cells.data() + static_cast<std::size_t>(s - 1) * n;
            for (std::size_t k = 0; k < n; ++k)
                to[k] = from[packed.addresses[k] - 1];
        }
    }
    return read;
}

} // namespace brillor
