/*
 * Resolves a type name to one slot in two steps: typeSlotsNamed gathers the slots bearing the
 * name, and chooseTypeSlot narrows them by comparing role words with the show's channels.
 */
#include "engine/patch/TypeSlotChoice.h"

#include "engine/core/BinaryIo.h"

#include <algorithm>

namespace brillor {

namespace {

// The type's role words are those of the channels from start on.
bool rolesMatch(ShowState& show, int16_t slot, int32_t start)
{
    const ClsFixture& type = show.fixtureTypeSlot(slot);
    // Testing both ends bounds the run: start 10 with 4 channels used tests 10 and 13.
    if (type.ChannelsUsed < 1 || !show.validChannel(start) || !show.validChannel(start + type.ChannelsUsed - 1))
        return false;
    for (int j = 1; j <= std::min<int>(type.ChannelsUsed, ClsFixture::maxChannels); ++j)
        if (trimBlanks(show.channelFunction[static_cast<std::size_t>(start + j - 1)]) != trimBlanks(type.Channel_prop(j)))
            return false;
    return true;
}

} // namespace

std::vector<int16_t> typeSlotsNamed(ShowState& show, const std::string& trimmedName)
{
    std::vector<int16_t> slots;
    for (int32_t t = 1; t <= show.fixtureTypeCount; ++t)
        if (trimBlanks(show.fixtureTypeSlot(t).Name) == trimmedName)
            slots.push_back(static_cast<int16_t>(t));
    return slots;
}

int16_t chooseTypeSlot(ShowState& show, const std::vector<int16_t>& slots, int32_t start, int16_t current)
{
    // A lone slot is returned without comparing roles, so it wins even when its role words differ.
    if (slots.size() <= 1)
        return slots.empty() ? 0 : slots.front();
    std::vector<int16_t> matching;
    for (int16_t s : slots)
        if (rolesMatch(show, s, start))
            matching.push_back(s);
    // With slots 2, 5 and 7 of which 2 and 5 match, a current slot of 2 stays, while 7 gives way
    // to 5. When none match, all three compete and 7 stays.
    const std::vector<int16_t>& pool = matching.empty() ? slots : matching;
    if (std::find(pool.begin(), pool.end(), current) != pool.end())
        return current;
    return pool.back();
}

} // namespace brillor
