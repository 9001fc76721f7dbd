#pragma once
// Moving a show between the live ShowState and the show file's block model.

#include "engine/show/ShowFileData.h"
#include "engine/show/ShowState.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace brillor {

// A value of the show that the file's Byte fields cannot hold.
class ShowOverflow : public std::runtime_error {
public:
    ShowOverflow() : std::runtime_error("Overflow") {}
};

// Refreshes state.extras.builtInTypeTables from type slots 1..25 (an empty type is
// created in an empty slot) and captures every table the show file stores. Slots 26 and
// above become extra type records. Throws ShowOverflow when a type's ChannelsUsed, from
// or too lies outside 0..255; the state is then unchanged apart from created empty slots.
ShowFileData captureShowFile(ShowState& state);

// Copies the file's tables into a state that is already sized for data.channelCount and
// cleared: the per-channel and per-fixture tables, the counts, the extras (including the
// built-in type tables) and the types of slots 26 and above.
void applyShowFile(ShowFileData&& data, ShowState& state);

// Rebuilds type slots 1..25 from state.extras.builtInTypeTables. Reports each value range
// it restores through status ("LOADING FIXTURE TRAITS  'name'").
void rebuildBuiltInTypes(ShowState& state, const std::function<void(const std::string&)>& status = {});

// fixtureTypeCount = the highest taken slot (0 when none); the table is sized to slots
// 1..max(25, that slot). Marks the show changed when the size changed.
int32_t returnLastTakenLightAndRedim(ShowState& state);

} // namespace brillor
