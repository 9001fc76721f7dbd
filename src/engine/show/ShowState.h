#pragma once
// The show's live output, patch and channel settings: per-channel tables indexed by
// channel number 1..channelCount (all universes in a row; index 0 unused, except
// spotlightChannel which runs 0..channelCount), the placed fixtures, the show scalars,
// the fixture-type table and the step tables of playbacks 1 to 8.

#include "engine/core/ClsFixture.h"
#include "engine/core/StayingNotice.h"
#include "engine/show/BlindValueTable.h"
#include "engine/show/ShowExtras.h"
#include "engine/show/ShowLife.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace brillor {

using Flag = uint8_t; // a Boolean table entry; std::vector<bool> is too slow for the tick

constexpr int32_t kChannelsPerUniverse = 512;
constexpr int32_t kMaxUniverses = 64;

// Universe (1-based) and DMX address (1..512) of channel c (1-based).
constexpr int32_t universeOfChannel(int32_t c) { return (c - 1) / kChannelsPerUniverse + 1; }
constexpr int32_t addressOfChannel(int32_t c) { return (c - 1) % kChannelsPerUniverse + 1; }

// One row of the patch: a placed fixture.
struct PlacedFixture {
    int16_t fixtureType = 0;          // index into fixtureTypes
    // Channel numbers are 32-bit: a fixture may lie anywhere in 64 universes (32768 channels).
    int32_t fixtureStartChannel = 0;  // first channel, absolute over all universes
    std::string fixtureNames;
    int32_t fixtureIconTop = 0;
    int32_t fixtureIconLeft = 0;
    int16_t areaPanHigh = 0, areaTiltHigh = 0, areaPanLow = 0, areaTiltLow = 0;
    std::string fixtureView;          // empty = "View 1"
    std::string fixtureMatrixFlag;    // "YesMatrix" for a matrix pixel
    std::string fixtureMatrixName;
    int32_t fixtureMatrixX = 0, fixtureMatrixY = 0;
    bool fixtureMoving = false;
    int32_t fixtureOriginalPan = 0, fixtureOriginalTilt = 0;
    int32_t fixturePanChannel = 0, fixturePanFineChannel = 0;
    int32_t fixtureTiltChannel = 0, fixtureTiltFineChannel = 0;
    int32_t fixtureDimmerChannel = 0, fixtureFogChannel = 0, fixtureHazeFanChannel = 0;
    int32_t fixtureShutterChannel = 0, fixtureGoboRotationChannel = 0;
    bool fixtureHasColorMixer = false;
    int32_t fixtureRotationX = 0, fixtureRotationY = 0, fixtureRotationZ = 0, fixtureBeamAngle = 0;
    float fixtureVizRotation = 0.0f;
};

// Per-step timing tables of one of playbacks 1..8; steps 0..N (names 1..N, index 0 unused).
struct StepTables {
    std::vector<std::string> stepSceneNames;
    std::vector<float> stepSceneTimes;
    std::vector<float> stepFadeUpTimes;
    std::vector<float> stepFadeDownTimes;
    std::vector<float> stepDelayUpTimes;
    std::vector<float> stepDelayDownTimes;
    std::vector<float> stepFollowTimes;
    std::vector<int32_t> stepNextScene;
    std::vector<Flag> stepFlags;
};

class ShowState : public BlindTables {
public:
    ShowState();

    int32_t channelCount = 0;
    // Raised by whatever changes channel roles or fade and fade-out flags, the placed
    // fixtures or their types (patching, a profile's defaults, loading or clearing a show),
    // so that tables derived from them are read again once, not on every output tick
    // (PatchWatch keeps the flag for such a table). Who reads the show may subscribe. Whoever
    // assigns a whole show over one that tables were read from raises it.
    mutable StayingNotice<> patchChanged;
    // Fixtures were added or removed, or a loaded show's fixtures were laid out: whatever
    // lists the placed fixtures lists them again (the Fixture List opens afresh).
    StayingNotice<> fixturesListed;
    void raisePatchChanged() { patchChanged.raise(); }
    // The show's close, rename and the program's quit, heard by every holder of show state.
    mutable ShowLife life;
    int32_t universeCount() const { return channelCount / kChannelsPerUniverse; }

    // Per-channel tables (size channelCount + 1).
    std::vector<int32_t> dmxLevels;
    std::vector<int32_t> lastSentLevels;
    std::vector<int16_t> channelOwner;
    // blindValues and blindValueStamps (and the playbacks' records not yet in them) come
    // from BlindTables.
    std::vector<Flag> invertChannel;
    std::vector<std::string> channelFunction;
    std::vector<int16_t> channelFixture;
    std::vector<std::string> channelFixtureName;
    std::vector<std::string> channelFixtureType;
    std::vector<std::string> channelValueText;
    std::vector<Flag> fadeChannel;
    std::vector<Flag> fadeOutChannel;
    std::vector<Flag> syncChannel;
    std::vector<int16_t> channelSyncSource;
    std::vector<Flag> channelIsSyncSource;
    std::vector<Flag> dmxPilotChannel;
    std::vector<int16_t> channelSceneInterval;
    std::vector<int16_t> channelMin;
    std::vector<int16_t> channelMax;
    std::vector<Flag> spotlightChannel;
    std::vector<Flag> blackedOutChannel;
    std::vector<Flag> chaserRecordMarks;
    std::vector<int32_t> channelMasterLevel;
    std::vector<int32_t> channelSubmasterLevel;
    std::vector<int32_t> simulationPreviousLevels;
    std::vector<int32_t> snapshotLevels;
    std::vector<int32_t> strobeSavedLevels;
    std::vector<float> channelFadeLevel;
    std::vector<int32_t> copiedSceneValues;
    std::vector<Flag> strobeIntensityChannel;
    std::vector<Flag> strobeRateChannel;
    std::vector<int32_t> strobeRateMax;
    std::vector<int32_t> strobeRateMin;
    std::vector<Flag> strobeChaseState;
    std::vector<std::string> channelReservedText;
    std::vector<std::string> masterShortcutFiles;
    std::vector<std::string> dmxPilotFiles;
    std::vector<std::string> viewNames;

    // Placed fixtures: rows 1..fixtureCount in use, sized like the channel tables.
    std::vector<PlacedFixture> fixtures;
    int16_t fixtureCount = 0;
    int32_t layoutFixtureCount = 0;

    // Fixture types, slots from 1 (index 0 unused). A slot's object is created on first use.
    std::vector<std::shared_ptr<ClsFixture>> fixtureTypes;
    int32_t fixtureTypeCount = 0;
    // The object of slot `slot`, created when missing; grows the table when needed.
    ClsFixture& fixtureTypeSlot(int slot);
    // Sizes the table to slots 1..slots, keeping the objects of the slots that remain.
    void resizeFixtureTypes(int slots);

    // Show scalars.
    int16_t currentPlayback = 1;
    std::string currentConfigurationFile;
    // The show's name (its folder under Sequences).
    const std::string& currentConfiguration() const { return currentConfiguration_; }
    void setCurrentConfiguration(std::string name) { currentConfiguration_ = std::move(name); }
    bool showChanged = false;
    bool sequenceChanged = false;
    std::string lastDialogPath;
    bool configurationLoaded = false;

    // Groups, playback names, shortcut lists, strobe minimums, the 3D scene and the show
    // file's type tables: carried by the show file for the windows that use them.
    ShowExtras extras;

    // Step tables of playbacks 1..8 (index 0 unused).
    std::array<StepTables, 9> stepTables;

    // Resizes every per-channel and per-fixture table to count, keeping entries, and
    // gives every newly added channel its starting value. The caller has set
    // channelCount = count already; the playback unload and the fog list resize are the
    // caller's (they live outside the show state).
    void redimForMoreUniverses(int32_t count);
    // Sizes the step tables of playbacks 1..8 to steps 0..stepCount.
    void reDimMyVariables(int32_t stepCount);

    bool validChannel(int32_t c) const { return c >= 1 && c <= channelCount; }

    // The show's close: every channel goes to rest, whoever set it (a playback, a typed
    // level, a locate, a fog burst, strobe all, solo): level 0, no hand-edited mark, no
    // hold. The next show starts from there, and its playbacks take what they drive.
    void putEveryChannelAtRest();

private:
    std::string currentConfiguration_;
};

// The longest step count among the playback windows plus one; 0 without windows.
// stepCountOf(p) answers the step count of playback number p (0 when none carries it).
int32_t checkForLargestChaser(int32_t documentCount, const std::function<int32_t(int32_t)>& stepCountOf);

} // namespace brillor
