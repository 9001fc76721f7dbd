#pragma once
// One pass over the patch that answers, for every fixture name, where a fixture of that
// name starts and which type slots may be its type: the last channel whose first-channel
// name is the name, and the slots named as the last such channel whose type name some slot
// bears (all trimmed). These are the answers a walk over every channel for each fixture
// would give, at the cost of one walk for all fixtures.

#include "engine/show/ShowState.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace brillor {

struct PatchNameEntry {
    int32_t startChannel = 0;    // 0: no channel holds the name
    int32_t typeChannel = 0;     // the channel the slots were found for; 0: none
    std::vector<int16_t> slots;  // ascending; empty: no slot bears the type of any such channel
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
