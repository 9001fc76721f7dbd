#pragma once
// One pass over the patch that answers, for every fixture name, where a fixture of that
// name starts and which type slot it is: the last channel whose first-channel name is the
// name, and the last slot whose name is that channel's type name (both trimmed). These are
// the answers a walk over every channel for each fixture would give, at the cost of one
// walk for all fixtures.

#include "engine/show/ShowState.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace brillor {

struct PatchNameEntry {
    int32_t startChannel = 0; // 0: no channel holds the name
    int16_t typeSlot = 0;     // 0: no slot matched the type of any channel holding the name
};

class PatchNameIndex {
public:
    // Reads channels 1..channelCount and type slots 1..fixtureTypeCount (an empty slot
    // gets an empty object, as every analysis that reaches it does).
    explicit PatchNameIndex(ShowState& show);

    // The entry of a trimmed fixture name; nullptr for an empty name or one on no channel.
    const PatchNameEntry* find(const std::string& trimmedName) const;

private:
    std::unordered_map<std::string, PatchNameEntry> byName_;
};

} // namespace brillor
