#pragma once
// The channel analyses of the patch: every placed fixture's start channel and type, its
// pan, tilt, dimmer, shutter, gobo-rotation, fog and haze-fan channels, its colour-mixer
// flag and the fade-out flags of its channels are derived from the role words of the
// channels it is patched on, never stored. They run at start-up, after a show is loaded,
// whenever the stage icons are built and after every change of the patch.
//
// A fixture is found by the name its stage icon holds: the channel whose first-channel name
// is that name (the last one, when a damaged show holds it twice) is its start. Role words
// are compared exactly; some analyses trim them first (see each).

#include "engine/core/Prompter.h"
#include "engine/patch/PatchNameIndex.h"
#include "engine/patch/StageIcons.h"
#include "engine/show/ShowState.h"

#include <cstdint>

namespace brillor {

class FixtureAnalyses {
public:
    FixtureAnalyses(ShowState& show, const StageIcons& icons, Prompter& prompter)
        : show_(show), icons_(icons), prompter_(prompter)
    {
    }

    // fixtureStartChannel and fixtureType of one fixture from its icon's name (among type
    // slots of the same name, as chooseTypeSlot picks). A name on no channel keeps both; a fixture left without a type while types exist gets type 1 and
    // "Show File May Be Corrupt! Fixture:<name>". The index form serves runs over many
    // fixtures (one pass over the channels for all of them).
    void findlightclass(int32_t fixture);
    void findlightclass(int32_t fixture, const PatchNameIndex& index);
    // Channels with the role "pan", "panfine", "tilt", "tiltfine" as stored; the last wins.
    void findPanandTilt(int32_t fixture);
    // The first trimmed colour word (red, green, blue, cyan, magenta, yellow) sets the flag;
    // a block without one clears it; a type without channels leaves it.
    void findifcolormixer(int32_t fixture);
    // Shutter and gobo-rotation channels (trimmed roles) and the fade-out flags of the
    // fixture's channels: its dimmer when the type has one, else its red, green, blue,
    // white and amber channels (and the dimmer-like ones when no red, green or blue).
    void findIfBeamHasShutter(int32_t fixture);
    bool fixtureHasDimmer(int32_t fixture);
    // Dimmer, fog and haze-fan channels of every fixture (roles as stored), and the owning
    // fixture of every patched channel.
    void getFixtureDimmersandFoggers();
    // channelIsSyncSource over all channels; the last channel naming a source decides.
    void findSyncChannels();
    void resetAreaLimitsForFixture(int32_t fixture);
    // Every analysis again for every fixture and type.
    void refreshLoadedFixtureTypes();

    ShowState& show() { return show_; }
    const StageIcons& icons() const { return icons_; }

private:
    // The fixture's channel block within the show: first..last, empty (first > last) when
    // it has no start channel or type yet. A block reaching past the show is cut at its end.
    struct Block {
        int32_t first = 1;
        int32_t last = 0;
    };
    Block block(int32_t fixture);
    void dimmersAndFoggers(int32_t fixture);
    // A fixture left without a type while types exist: type 1, and the operator is told.
    void markUnknownType(int32_t fixture);
    bool validFixture(int32_t fixture) const
    {
        return fixture >= 1 && fixture < static_cast<int32_t>(show_.fixtures.size());
    }

    ShowState& show_;
    const StageIcons& icons_;
    Prompter& prompter_;
};

} // namespace brillor
