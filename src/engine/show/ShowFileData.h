#pragma once
// Everything one .ACF show file holds, block by block, before it touches the live show.
// The reader fills one of these completely (and checks it) before anything is swapped
// in; the writer is fed one captured from the live show. Column tables hold exactly
// channelCount elements, element i for channel or fixture i + 1.

#include "engine/show/ShowExtras.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace brillor {

// A fixture type of slot 26 or above as the show file stores it (no pan/tilt range,
// beam angle or kind: the record has no field for them).
struct StoredFixtureType {
    static constexpr int kRanges = kStoredTypeRanges * kStoredTypeChannels; // 1600
    static constexpr std::size_t rangeElement(int c, int r) { return static_cast<std::size_t>((r - 1) * kStoredTypeChannels + (c - 1)); }

    int16_t taken = 0;
    std::string Name;                 // trimmed of blanks
    uint8_t ChannelsUsed = 0;
    std::string iconpath;             // trimmed of blanks
    std::array<std::string, kStoredTypeChannels> Channel_prop; // element c - 1, trimmed
    std::vector<std::string> properties = std::vector<std::string>(kRanges);  // trimmed
    std::vector<uint8_t> from = std::vector<uint8_t>(kRanges, 0);
    std::vector<uint8_t> too = std::vector<uint8_t>(kRanges, 0);
    bool operator==(const StoredFixtureType&) const = default;
};

struct ShowFileData {
    int32_t channelCount = 512;

    // Per-channel tables.
    std::vector<uint8_t> fadeChannel;
    std::vector<std::string> channelFunction;
    std::vector<uint8_t> invertChannel;
    std::vector<uint8_t> syncChannel;
    std::vector<int16_t> channelSyncSource;
    std::vector<uint8_t> dmxPilotChannel;
    std::vector<int32_t> strobeRateMax;
    std::vector<int32_t> strobeRateMin;
    std::vector<uint8_t> strobeIntensityChannel;
    std::vector<uint8_t> strobeRateChannel;
    std::vector<std::string> channelFixtureName;
    std::vector<std::string> channelFixtureType;
    std::vector<int16_t> channelMin;
    std::vector<int16_t> channelMax;
    std::vector<std::string> dmxPilotFiles;
    std::vector<std::string> masterShortcutFiles;
    std::vector<std::string> channelReservedText;
    std::vector<int16_t> channelSceneInterval;
    std::vector<std::string> viewNames;

    // Per-fixture tables.
    std::vector<int32_t> fixtureIconTop;
    std::vector<int32_t> fixtureIconLeft;
    std::vector<std::string> fixtureNames;
    std::vector<int16_t> areaPanHigh, areaTiltHigh, areaPanLow, areaTiltLow;
    std::vector<int32_t> fixtureRotationX, fixtureRotationY, fixtureRotationZ, fixtureBeamAngle;
    std::vector<std::string> fixtureView;
    std::vector<std::string> fixtureMatrixFlag;
    std::vector<int32_t> fixtureMatrixX, fixtureMatrixY;
    std::vector<std::string> fixtureMatrixName;

    int16_t fixtureCount = 0;
    int32_t fixtureTypeCount = 0;

    // Groups, names, shortcut lists, 3D scene and the slot 1..25 type tables.
    ShowExtras extras;

    // Slots 26..(25 + moreTypes.size()).
    std::vector<StoredFixtureType> moreTypes;

    // Sizes every column table to n elements of zeros and empty texts, and the type
    // tables to their fixed sizes.
    void allocate(int32_t n);
    // The column tables only: for data whose extras are copied in whole.
    void allocateColumns(int32_t n);
};

} // namespace brillor
