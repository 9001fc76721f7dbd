// The channel analyses: what a placed fixture's start, type, role channels and fade-out
// flags come to from the role words of its channels, as start-up and a load derive them.
#include "PatchBench.h"

#include "engine/show/ShowFileContent.h"

#include <gmock/gmock.h>

namespace brillor::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Role channels found in one fixture at channel 1 (0 = none).
struct RoleCase {
    const char* what;
    std::vector<std::string> roles;
    // These are channel numbers of the whole patch, not offsets. With the fixture at channel 1
    // they equal the place in roles counted from 1.
    int32_t pan, tilt, shutter, gobo, dimmer, fog, hazeFan;
};

TEST(FixtureAnalyses, RoleChannelsByRoleWords)
{
    // The words are not all compared alike. Pan, tilt and dimmer must match as stored, so "Pan", "
    // pan" and " dimmer" find nothing, while " shutter " is found despite its blanks. Where a role
    // occurs twice the later channel wins: two pans on channels 1 and 2 give pan 2, and tilt
    // follows on 3.
    const RoleCase cases[] = {
        {"two pans: the later", {"pan", "pan", "tilt"}, 2, 3, 0, 0, 0, 0, 0},
        {"Pan and blank pan match nothing", {"Pan", " pan", " tilt"}, 0, 0, 0, 0, 0, 0, 0},
        {"trimmed shutter", {"x", " shutter "}, 0, 0, 2, 0, 0, 0, 0},
        {"rotating gobo", {"rotating gobo"}, 0, 0, 0, 1, 0, 0, 0},
        {"gobospin", {"x", "gobospin"}, 0, 0, 0, 2, 0, 0, 0},
        {"gobo rotation", {"gobo rotation"}, 0, 0, 0, 1, 0, 0, 0},
        {"goborot, last wins", {"goborot", "goborot"}, 0, 0, 0, 2, 0, 0, 0},
        {"dimmer2 counts as a dimmer", {"dimmer2"}, 0, 0, 0, 0, 1, 0, 0},
        {"strobe intensity", {"red", "strobe intensity"}, 0, 0, 0, 0, 2, 0, 0},
        {"fog and haze fan", {"fog", "haze fan"}, 0, 0, 0, 0, 0, 1, 2},
        {"haze", {"haze", "x"}, 0, 0, 0, 0, 0, 1, 0},
        {" dimmer as stored is no dimmer", {" dimmer"}, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const RoleCase& c : cases) {
        PatchBench b;
        b.place("F 1", "T", 1, c.roles);
        b.layOutAll();
        const PlacedFixture& p = b.fixture(1);
        EXPECT_EQ(p.fixtureStartChannel, 1) << c.what;
        EXPECT_EQ(p.fixtureType, 1) << c.what;
        EXPECT_EQ(p.fixturePanChannel, c.pan) << c.what;
        EXPECT_EQ(p.fixtureTiltChannel, c.tilt) << c.what;
        EXPECT_EQ(p.fixtureShutterChannel, c.shutter) << c.what;
        EXPECT_EQ(p.fixtureGoboRotationChannel, c.gobo) << c.what;
        EXPECT_EQ(p.fixtureDimmerChannel, c.dimmer) << c.what;
        EXPECT_EQ(p.fixtureFogChannel, c.fog) << c.what;
        EXPECT_EQ(p.fixtureHazeFanChannel, c.hazeFan) << c.what;
    }
}

// Fade-out flags of a fixture at channel 1, every channel's flag set before (1) or not
// (0) as given, and the colour-mixer flag.
struct FadeOutCase {
    const char* what;
    std::vector<std::string> roles;
    // Both lists hold one flag for each role, so entry k belongs to channel k + 1.
    std::vector<Flag> before;
    std::vector<Flag> after;
    bool mixer;
};

TEST(FixtureAnalyses, FadeOutFlagsAndMixer)
{
    // A "dimmer" channel is marked and the colours then keep what they had, so {0, 1, 0, 1}
    // becomes {1, 1, 0, 1}. With no such channel the colours are marked instead, and channels that
    // are neither lose their flag: amber, dimmer2, pan goes from {0, 0, 1} to {1, 1, 0}. The mixer
    // flag follows red, green, blue or cyan here, as amber alone does not raise it.
    const FadeOutCase cases[] = {
        {"dimmer + RGB: the dimmer, colours keep theirs", {"dimmer", "red", "green", "blue"}, {0, 1, 0, 1},
         {1, 1, 0, 1}, true},
        {"RGBW without dimmer: all four", {"red", "green", "blue", "white"}, {0, 0, 0, 0}, {1, 1, 1, 1}, true},
        {"red4 is cleared", {"red", "green", "blue", "red4"}, {0, 0, 0, 1}, {1, 1, 1, 0}, true},
        {"dimmer + cyan: cyan keeps, dimmer marked", {"dimmer", "cyan"}, {0, 1}, {1, 1}, true},
        {"dimmer + cyan: cyan keeps unset", {"dimmer", "cyan"}, {0, 0}, {1, 0}, true},
        {"amber without dimmer and no RGB: dimmer-like marked too", {"amber", "dimmer2", "pan"}, {0, 0, 1},
         {1, 1, 0}, false},
        {"dimmer2 is no type dimmer: colours marked, dimmer2 not", {"dimmer2", "red"}, {0, 0}, {0, 1}, true},
        {"trimmed intensity", {" intensity ", "gobo"}, {0, 1}, {1, 0}, false},
    };
    for (const FadeOutCase& c : cases) {
        PatchBench b;
        b.place("F 1", "T", 1, c.roles);
        // The flags go in after the fixture is placed and before the analyses run, so the result
        // tells a flag that was written from one that was left alone.
        for (std::size_t k = 0; k < c.before.size(); ++k)
            b.ctx.show.fadeOutChannel[k + 1] = c.before[k];
        b.layOutAll();
        std::vector<Flag> after;
        for (std::size_t k = 0; k < c.roles.size(); ++k)
            after.push_back(b.ctx.show.fadeOutChannel[k + 1]);
        EXPECT_EQ(after, c.after) << c.what;
        EXPECT_EQ(b.fixture(1).fixtureHasColorMixer, c.mixer) << c.what;
    }
}

TEST(FixtureAnalyses, StartAndTypeByIconName)
{
    PatchBench b;
    b.place("Par 1", "Par", 10, {"red", "green", "blue"});
    b.place("Spot 1", "Spot", 20, {"pan", "tilt"});
    b.layOutAll();
    EXPECT_EQ(b.fixture(1).fixtureStartChannel, 10);
    EXPECT_EQ(b.fixture(2).fixtureStartChannel, 20);
    EXPECT_EQ(b.fixture(2).fixtureType, 2);
    EXPECT_EQ(b.ctx.show.channelFixture[21], 2);

    // A channel freed later keeps the fixture number it had until a show is loaded.
    b.ctx.show.channelFunction[21] = "none";
    b.stage.analyses().getFixtureDimmersandFoggers();
    EXPECT_EQ(b.ctx.show.channelFixture[21], 2);

    // A name on no channel: start and type stay.
    b.fixture(2).fixtureNames = "Gone";
    b.layOutAll();
    EXPECT_EQ(b.fixture(2).fixtureStartChannel, 20);
    EXPECT_EQ(b.fixture(2).fixtureType, 2);
    EXPECT_THAT(b.prompter.messages(), IsEmpty());
}

TEST(FixtureAnalyses, NoTypeGivesTypeOneWithOneMessageUnlessThereAreNoTypes)
{
    PatchBench b;
    b.place("Par 1", "Par", 1, {"red"});
    // The type is spoiled on the channel only, after place() has entered "Par" in the type table.
    // The lookup by name therefore fails although a type exists, and the fixture falls back to
    // type 1 with a message.
    b.ctx.show.channelFixtureType[1] = "Unknown";
    b.layOutAll();
    EXPECT_EQ(b.fixture(1).fixtureType, 1);
    EXPECT_THAT(b.prompter.messages(), ElementsAre("Show File May Be Corrupt! Fixture:Par 1"));

    PatchBench none;
    none.place("Par 1", "Par", 1, {"red"});
    // With an empty type table there is no type 1 to fall back on, so the type stays 0 and the
    // operator is not told anything.
    none.ctx.show.fixtureTypeCount = 0;
    none.layOutAll();
    EXPECT_EQ(none.fixture(1).fixtureType, 0);
    EXPECT_THAT(none.prompter.messages(), IsEmpty());
}

TEST(FixtureAnalyses, DuplicateNamesTakeTheLastChannelOfTheName)
{
    // A damaged show: two fixtures named alike, on two types.
    PatchBench b;
    b.place("Twin", "Par", 1, {"red", "green", "blue"});
    b.place("Twin", "Spot", 40, {"pan", "tilt"});
    b.layOutAll();
    // Channels are looked up by fixture name, so both fixtures get the same answer: the last
    // channel entry named "Twin" belongs to the placement at 40, and its start, type 2 and pan
    // channel 40 all come from there.
    for (int32_t f : {1, 2}) {
        EXPECT_EQ(b.fixture(f).fixtureStartChannel, 40) << f;
        EXPECT_EQ(b.fixture(f).fixtureType, 2) << f;
        EXPECT_EQ(b.fixture(f).fixturePanChannel, 40) << f;
    }
}

TEST(FixtureAnalyses, OneFixtureAtATimeGivesTheAnswersOfTheWholeRun)
{
    // Duplicate names, a blank-padded name, a later channel of the name whose type is
    // unknown (the earlier channel's type stays), a type listed twice.
    PatchBench b;
    b.place("Twin", "Par", 1, {"red", "green", "blue"});
    b.place("Twin", "Spot", 40, {"pan", "tilt"});
    b.place(" Pad ", "Spot", 50, {"pan", "tilt"});
    b.place("Odd", "Par", 60, {"red", "green", "blue"});
    b.place("Odd", "Par", 70, {"red", "green", "blue"});
    b.ctx.show.channelFixtureType[70] = "Nothing";
    b.place("Late", "Par", 80, {"red", "green", "blue"});
    // The leading blank makes slot 3 a second "Par" once names are trimmed, and the count must be
    // raised to 3 for the slot to take part in the search.
    b.ctx.show.fixtureTypeSlot(3).Name = " Par";
    b.ctx.show.fixtureTypeCount = 3;
    b.layOutAll();
    std::vector<std::pair<int32_t, int16_t>> whole;
    for (int32_t f = 1; f <= b.ctx.show.fixtureCount; ++f) {
        whole.emplace_back(b.fixture(f).fixtureStartChannel, b.fixture(f).fixtureType);
        // Start and type are wiped once noted down. Without this, findlightclass() could do
        // nothing at all and the comparison below would still hold.
        b.fixture(f).fixtureStartChannel = 0;
        b.fixture(f).fixtureType = 0;
    }
    for (int32_t f = 1; f <= b.ctx.show.fixtureCount; ++f) {
        b.stage.analyses().findlightclass(f);
        EXPECT_EQ(std::pair(b.fixture(f).fixtureStartChannel, b.fixture(f).fixtureType), whole[static_cast<std::size_t>(f - 1)])
            << f;
    }
    // The list counts from 0, so entry 2 is fixture 3, " Pad ". It is found despite its blanks,
    // and "Spot" is type 2 because "Par" was placed first.
    EXPECT_EQ(whole[2], std::pair(50, int16_t{2}));
    // "Odd" on 60 (Par), then 70 unknown: of the slots named Par, 1 and 3 (" Par", no
    // channels), slot 1 is the one whose role words are those of the channels.
    EXPECT_EQ(whole[3], std::pair(70, int16_t{1}));
    // Channel 70 has an unknown type, yet no message is due, because channel 60 had already given
    // "Odd" a type.
    EXPECT_THAT(b.prompter.messages(), IsEmpty());
}

TEST(FixtureAnalyses, LaterSyncEntriesDecideTheSource)
{
    PatchBench b;
    ShowState& s = b.ctx.show;
    // All sources are cleared first, so that channels 5, 6 and 7 are the only ones naming a source
    // of 1 or 2.
    for (int32_t c = 1; c <= s.channelCount; ++c)
        s.channelSyncSource[static_cast<std::size_t>(c)] = 0;
    s.syncChannel[5] = 1;
    s.channelSyncSource[5] = 1;
    s.channelSyncSource[6] = 1; // not synced, default source
    s.syncChannel[7] = 1;
    s.channelSyncSource[7] = 2;
    b.stage.analyses().findSyncChannels();
    // Channel 5 marks channel 1 as a source, then channel 6, which names the same source but is
    // not synced, takes the mark away again. No later channel names source 2, so the mark set by
    // channel 7 stands.
    EXPECT_EQ(s.channelIsSyncSource[1], 0);
    EXPECT_EQ(s.channelIsSyncSource[2], 1);
}

TEST(FixtureAnalyses, RefreshPutsAreasBackAndDerivesEverything)
{
    PatchBench b;
    b.place("Head 1", "Head", 100, {"pan", "tilt", "dimmer"});
    // A narrowed pan area is planted here so that its return to 255 can be seen after the refresh.
    b.fixture(1).areaPanHigh = 12;
    b.stage.setFixtureName(1, "Head 1");
    b.stage.analyses().refreshLoadedFixtureTypes();
    const PlacedFixture& p = b.fixture(1);
    EXPECT_EQ(p.fixtureStartChannel, 100);
    EXPECT_EQ(p.fixtureDimmerChannel, 102);
    EXPECT_EQ(p.areaPanHigh, 255);
    EXPECT_EQ(b.ctx.show.fadeOutChannel[102], 1);
    // The type counts the dimmer from the fixture's first channel, giving 3, while the placed
    // fixture holds the channel of the patch: 100 + 3 - 1 = 102.
    EXPECT_EQ(b.ctx.show.fixtureTypeSlot(1).dimmmerChannel, 3);
}

TEST(FixtureAnalyses, FixturesBeyondSixteenBitChannelsKeepTheirChannels)
{
    // 64 universes of 512 channels end at 32768, one more than a signed 16-bit number can hold.
    // Pan is put last so that a channel number narrowed to 16 bits anywhere on the way would show.
    PatchBench b(64);
    // The last fixture of universe 64 reaches channel 32768.
    b.place("Far 1", "Far", 32765, {"shutter", "tilt", "dimmer", "pan"});
    b.layOutAll();
    EXPECT_EQ(b.fixture(1).fixtureStartChannel, 32765);
    EXPECT_EQ(b.fixture(1).fixtureTiltChannel, 32766);
    EXPECT_EQ(b.fixture(1).fixtureDimmerChannel, 32767);
    EXPECT_EQ(b.fixture(1).fixturePanChannel, 32768);
    EXPECT_EQ(b.ctx.show.fadeOutChannel[32767], 1);
}

TEST(FixtureAnalyses, LastTakenTypeSizesTheTable)
{
    // With no type taken the result is 0, but the table still keeps its 25 slots and the unused
    // slot 0, hence 26 entries.
    ShowState s;
    EXPECT_EQ(returnLastTakenLightAndRedim(s), 0);
    EXPECT_EQ(s.fixtureTypes.size(), 26u); // slots 1..25
    EXPECT_EQ(s.fixtureTypeCount, 0);

    s.resizeFixtureTypes(40);
    s.fixtureTypeSlot(30).taken = true;
    // The flag is cleared so that the check below sees only what the second call does. That call
    // cuts the table from 40 slots to the last taken one, leaving 31 entries with slot 0.
    s.showChanged = false;
    EXPECT_EQ(returnLastTakenLightAndRedim(s), 30);
    EXPECT_EQ(s.fixtureTypes.size(), 31u);
    EXPECT_TRUE(s.showChanged);
    EXPECT_EQ(s.fixtureTypeCount, 30);
}

} // namespace
} // namespace brillor::test
