/*
 * Indexes the patch in the constructor, type slots first because the channel pass looks them up,
 * and answers each later search from the finished map. The index does not follow changes made to
 * the show afterwards.
 */
#include "engine/patch/PatchNameIndex.h"

#include "engine/core/BinaryIo.h"

namespace brillor {

PatchNameIndex::PatchNameIndex(ShowState& show)
{
    // Trimmed type name -> the slots of that name.
    std::unordered_map<std::string, std::vector<int16_t>> slots;
    for (int32_t t = 1; t <= show.fixtureTypeCount; ++t)
        slots[trimBlanks(show.fixtureTypeSlot(t).Name)].push_back(static_cast<int16_t>(t));

    const int32_t last = std::min<int32_t>(show.channelCount, static_cast<int32_t>(show.channelFixtureName.size()) - 1);
    for (int32_t c = 1; c <= last; ++c) {
        const std::string& held = show.channelFixtureName[static_cast<std::size_t>(c)];
        if (held.empty())
            continue;
        std::string name = trimBlanks(held);
        if (name.empty())
            continue;
        PatchNameEntry& e = byName_[std::move(name)];
        // A later channel overwrites an earlier one, but the type part changes only when a slot is
        // found. A name on channels 5 and 20 whose type is known at 5 alone ends with startChannel
        // 20 and typeChannel 5.
        e.startChannel = c;
        const auto slot = slots.find(trimBlanks(show.channelFixtureType[static_cast<std::size_t>(c)]));
        if (slot != slots.end()) {
            e.typeChannel = c;
            e.slots = slot->second;
        }
    }
}

const PatchNameEntry* PatchNameIndex::find(const std::string& trimmedName) const
{
    if (trimmedName.empty())
        return nullptr;
    const auto it = byName_.find(trimmedName);
    return it == byName_.end() ? nullptr : &it->second;
}

} // namespace brillor
