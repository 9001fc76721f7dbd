#pragma once
// Locating a fixture: it is brought up to a plain open beam (shutter open, dimmer full,
// colour and gobo open, pan and tilt centred) so that the operator sees which unit it is,
// and its earlier levels are put back when the next fixture is located or the locate is
// released. The located channels are marked in chaserRecordMarks, so the playbacks leave
// them alone meanwhile; a locate overrides whatever owns the channels, without asking.
// The locate belongs to the show it was made on: the show's close forgets it (the close
// puts the channels at rest), so the next locate gives nothing of that show back.

#include "engine/core/Subscription.h"

#include <cstdint>
#include <vector>

namespace brillor {

class ShowState;

class FixtureLocate {
public:
    explicit FixtureLocate(ShowState& show);
    FixtureLocate(const FixtureLocate&) = delete;
    FixtureLocate& operator=(const FixtureLocate&) = delete;

    // Restores the fixture located last, then (unless releaseOnly) saves the levels and
    // opens fixtureNumber.
    void highLightFixture(int32_t fixtureNumber, bool releaseOnly);

    // The fixture whose levels a restore would put back; 0 when none is located.
    int32_t lastLocatedFixture() const { return lastLocatedFixture_; }

private:
    void restoreLastLocated();
    void open(int32_t fixture);
    void setMarked(int32_t channel, int32_t level);

    ShowState& show_;
    std::vector<int32_t> locateSavedLevels_; // channels 1..channelCount
    int32_t lastLocatedFixture_ = 0;
    Subscription showReleasing_;
};

} // namespace brillor
