// The patch commit as the operator runs it: placing fixtures, the refusals that change and
// save nothing, the names, the type slot and its update, rotations and the groups.
#include "PatchBench.h"

#include "engine/patch/PropertyLookup.h"
#include "engine/show/ShowFile.h"
#include "engine/show/ShowFileContent.h"

#include <gmock/gmock.h>

namespace brillor::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shown when a channel is taken or the start or count makes no usable range. The
// onto-a-patched-channel case shows another message before it.
constexpr const char* kRetry = "All channels needed are not available, please retry at different start channel.";
// The reason is added directly after the full stop, as in "...to load.Type mismatch", so the tests
// join the two without a space.
constexpr const char* kLoadError = "Error Loading Fixtures, Please enter Amount of fixtures to load.";

// The names in fixture order, starting at 1 because slot 0 holds no fixture.
std::vector<std::string> names(PatchBench& b)
{
    std::vector<std::string> out;
    for (int32_t f = 1; f <= b.ctx.show.fixtureCount; ++f)
        out.push_back(b.fixture(f).fixtureNames);
    return out;
}

TEST(PatchCommit, PlacesFixturesDerivesThemAndSaves)
{
    PatchBench b(2);
    b.editProfile("Par 64", {"dimmer", "red", "green", "blue"});
    // The universe index counts from 0, so 1 means the second universe and adds 512 to the
    // address. Four fixtures of four channels fill 522 to 537, and the last starts at 534.
    const PatchOutcome out = b.patch("10", "4", [](PatchRequest& r) { r.universeIndex = 1; });
    EXPECT_EQ(out.result, PatchResult::Patched);
    EXPECT_EQ(out.message, "4 Par 64(s) loaded");
    ShowState& s = b.ctx.show;
    EXPECT_EQ(s.fixtureCount, 4);
    EXPECT_THAT(names(b), ElementsAre("Par 64 1", "Par 64 2", "Par 64 3", "Par 64 4"));
    // Universe 2, address 10: channel 522.
    EXPECT_EQ(b.fixture(1).fixtureStartChannel, 522);
    EXPECT_EQ(b.fixture(4).fixtureStartChannel, 534);
    // Only the first channel of a fixture carries its name; the others hold an empty text, as
    // channel 523 shows.
    EXPECT_EQ(s.channelFixtureName[522], "Par 64 1");
    EXPECT_EQ(s.channelFixtureName[523], "");
    EXPECT_EQ(s.channelFunction[523], "red");
    EXPECT_EQ(s.channelFixtureType[537], "Par 64");
    // The dimmer is each fixture's first channel, so for fixture 2 it is its start, 522 + 4 = 526.
    EXPECT_EQ(b.fixture(2).fixtureDimmerChannel, 526);
    EXPECT_EQ(s.fadeOutChannel[526], 1);
    EXPECT_EQ(s.fixtureTypeCount, 1);
    EXPECT_TRUE(s.fixtureTypeSlot(1).taken);
    EXPECT_EQ(s.fixtureTypeSlot(1).ChannelsUsed, 4);
    // The type holds the dimmer's place within the fixture, 1, whereas the fixture above holds the
    // channel in the show.
    EXPECT_EQ(s.fixtureTypeSlot(1).dimmmerChannel, 1);
    EXPECT_EQ(b.stage.myFixtureName(3), "Par 64 3");
    EXPECT_EQ(b.saves, 1);
    EXPECT_TRUE(s.showChanged) << "the save is queued: the show is changed until it is done";
    EXPECT_TRUE(b.stage.simulationTimer);
    EXPECT_FALSE(b.windows.progressVisible);
    // The caption is still readable after the window was closed, and tells which step was
    // announced last.
    EXPECT_EQ(b.windows.progressCaption, "Updating Palette Information");
}

// Requests that are refused: nothing is written, nothing saved, the simulation runs again
// and the Progress window is closed.
struct RefusalCase {
    // Added to each check's output, so a failure names its case.
    const char* what;
    bool oldFixture; // a fixture on channel 100
    std::string start;
    std::string count;
    // The complete list in the order shown, so an additional message fails the case too.
    std::vector<std::string> messages;
};

// The profile has two channels. From channel 2, 256 fixtures would end on 2 + 512 - 1 = 513, one
// past the end. From channel 99, two fixtures cover 99 to 102 and meet the old one on 100.
TEST(PatchCommit, RefusalsChangeAndSaveNothing)
{
    const RefusalCase cases[] = {
        {"past the end", true, "2", "256",
         {"Not all channles are available at this time, try loading fewer fixtures or increasing number of universes"}},
        {"onto a patched channel", true, "99", "2",
         {"Not all channels are available, you will need to remove fixtures to load them with current starting "
          "channel.",
          kRetry}},
        {"negative count", true, "1", "-1", {kRetry}},
        {"start 0", true, "0", "1", {kRetry}},
        {"letters as start", true, "abc", "1", {std::string(kLoadError) + "Type mismatch"}},
        {"empty count", true, "1", "", {std::string(kLoadError) + "Type mismatch"}},
        {"half a fixture", true, "1", "2.5", {std::string(kLoadError) + "Type mismatch"}},
    };
    for (const RefusalCase& c : cases) {
        PatchBench b;
        if (c.oldFixture)
            b.place("Old 1", "Old", 100, {"dimmer"});
        b.editProfile("Twin", {"red", "green"});
        // A full copy taken after the old fixture and the profile are in place, so a difference
        // found later can come only from the commit.
        const ShowState before = b.ctx.show;
        const PatchOutcome out = b.patch(c.start, c.count);
        EXPECT_EQ(out.result, PatchResult::Refused) << c.what;
        EXPECT_EQ(b.prompter.messages(), c.messages) << c.what;
        const ShowState& s = b.ctx.show;
        EXPECT_EQ(s.fixtureCount, before.fixtureCount) << c.what;
        EXPECT_EQ(s.channelFunction, before.channelFunction) << c.what;
        EXPECT_EQ(s.channelFixtureType, before.channelFixtureType) << c.what;
        EXPECT_EQ(s.fadeChannel, before.fadeChannel) << c.what;
        EXPECT_EQ(s.dmxPilotChannel, before.dmxPilotChannel) << c.what;
        EXPECT_EQ(s.fixtureTypeCount, before.fixtureTypeCount) << c.what;
        EXPECT_EQ(s.fixtureTypes.size(), before.fixtureTypes.size()) << c.what;
        // The slot after the last used one must not stay reserved, or a refused patch would use up
        // a type slot.
        EXPECT_FALSE(b.ctx.show.fixtureTypeSlot(before.fixtureTypeCount + 1).taken) << c.what;
        EXPECT_EQ(s.extras.groupMembers, before.extras.groupMembers) << c.what;
        EXPECT_EQ(b.saves, 0) << c.what;
        EXPECT_TRUE(b.stage.simulationTimer) << c.what;
        EXPECT_FALSE(b.windows.progressVisible) << c.what;
    }
}

// Fixtures that end on the show's last channel fit, from channel 1 as from any other.
TEST(PatchCommit, FixturesMayEndOnTheLastChannel)
{
    struct Case {
        const char* profile;
        int universes;
        const char* start;
        const char* count;
        // When the patch starts on channel 1 there is no channel before it, so 0 skips the check
        // further down.
        int32_t firstFree; // the channel before the patch's first; 0: none
    } cases[] = {
        {"Generic Dimmer", 1, "1", "512", 0},
        {"Generic Dimmer", 1, "2", "511", 1},
        {"Generic RGB Par", 1, "3", "170", 2},    // 3 + 170 x 3 - 1 = 512
        {"Generic Strobe", 2, "1", "512", 0},     // 512 x 2 fill both universes
    };
    for (const Case& c : cases) {
        PatchBench b(c.universes);
        b.editShippedProfile(c.profile);
        // Automatic groups are switched off here; AutomaticGroups below covers them.
        const PatchOutcome out = b.patch(c.start, c.count, [](PatchRequest& r) { r.autoGroups = false; });
        ASSERT_EQ(out.result, PatchResult::Patched) << c.profile << " " << c.count << ": " << out.message;
        const ShowState& s = b.ctx.show;
        EXPECT_EQ(s.fixtureCount, std::stoi(c.count)) << c.profile;
        EXPECT_EQ(b.saves, 1) << c.profile;
        // The channel just before the patch must still be free, which shows that the range did not
        // slip by one.
        if (c.firstFree) {
            EXPECT_EQ(s.channelFunction[static_cast<std::size_t>(c.firstFree)], "none") << c.profile;
        }
    }
    // With one channel each, fixture number and channel are the same, so the last fixture must
    // start on channel 512.
    PatchBench b;
    b.editShippedProfile("Generic Dimmer");
    ASSERT_TRUE(b.patch("1", "512", [](PatchRequest& r) { r.autoGroups = false; }).ok());
    EXPECT_EQ(b.ctx.show.channelFixtureName[512], "Generic Dimmer 512");
    EXPECT_EQ(b.fixture(512).fixtureStartChannel, 512);
}

// The comparison with "none" is exact: another case, a leading blank or an empty text all count as
// taken.
TEST(PatchCommit, ChannelsNotExactlyNoneAreTaken)
{
    for (const char* held : {"None", " none", ""}) {
        PatchBench b;
        b.ctx.show.channelFunction[3] = held;
        b.editProfile("Twin", {"red", "green"});
        EXPECT_EQ(b.patch("2", "1").result, PatchResult::Refused) << '"' << held << '"';
        // The first request covers channels 2 and 3, this one 4 and 5. Its success on the same
        // bench shows that channel 3 alone caused the refusal and that the refusal left the patch
        // usable.
        EXPECT_EQ(b.patch("4", "1").result, PatchResult::Patched) << '"' << held << '"';
    }
}

// The first Pars are numbered from 1 although ten other fixtures exist. The second batch counts on
// from the total: 13 fixtures stand by then, so it gets 14 and 15, not 4 and 5.
TEST(PatchCommit, NamesCountOnAndNeverRepeat)
{
    PatchBench b;
    for (int i = 1; i <= 10; ++i)
        b.place("Other " + std::to_string(i), "Other", 400 + i, {"dimmer"});
    b.layOutAll();
    b.editProfile("Par", {"red", "green", "blue"});
    ASSERT_TRUE(b.patch("1", "3").ok());
    ASSERT_TRUE(b.patch("20", "2").ok());
    // The ten fixtures placed first are skipped in the comparison below.
    const auto all = names(b);
    EXPECT_THAT(std::vector<std::string>(all.begin() + 10, all.end()),
                ElementsAre("Par 1", "Par 2", "Par 3", "Par 14", "Par 15"));
    EXPECT_EQ(b.fixture(11).fixtureStartChannel, 1);
    EXPECT_EQ(b.fixture(14).fixtureStartChannel, 20);
}

TEST(PatchCommit, ANameFreedByARemovalIsNotGivenTwice)
{
    // Par 1, Par 2, Par 3 were patched and Par 2 removed: the fixtures renumbered to two.
    PatchBench b;
    // Placed by hand to give the state a removal leaves behind: two fixtures, with a gap in the
    // names and on channels 4 to 6.
    b.place("Par 1", "Par", 1, {"red", "green", "blue"});
    b.place("Par 3", "Par", 7, {"red", "green", "blue"});
    b.layOutAll();
    b.editProfile("Par", {"red", "green", "blue"});
    b.prompter.messageAnswers = {MessageAnswer::Yes}; // update the patched type
    ASSERT_TRUE(b.patch("20", "2").ok());
    // Counting on from two fixtures would give "Par 3", which is in use, so the numbering steps on
    // to 4 and 5. A repeated name would make two fixtures look up the same channels.
    EXPECT_THAT(names(b), ElementsAre("Par 1", "Par 3", "Par 4", "Par 5"));
    // Each fixture finds its own channels.
    EXPECT_EQ(b.fixture(2).fixtureStartChannel, 7);
    EXPECT_EQ(b.fixture(3).fixtureStartChannel, 20);
    EXPECT_EQ(b.fixture(4).fixtureStartChannel, 23);
}

// The new fixtures get names without a doubled blank, and as Par 1 and Par 2 are in use they
// become 3 and 4.
TEST(PatchCommit, ATrailingBlankInTheProfileNameStartsAtOneWithoutRepeating)
{
    PatchBench b;
    b.editProfile("Par", {"red", "green", "blue"});
    ASSERT_TRUE(b.patch("1", "2").ok());
    b.editProfile("Par ", {"red", "green", "blue"});
    b.prompter.messageAnswers = {MessageAnswer::No}; // a second type of the same name
    ASSERT_TRUE(b.patch("10", "2").ok());
    EXPECT_THAT(names(b), ElementsAre("Par 1", "Par 2", "Par 3", "Par 4"));
    // The type slot keeps the blank while the channel table holds the trimmed name, so a channel's
    // type text alone cannot tell these two types apart.
    EXPECT_EQ(b.ctx.show.fixtureTypeSlot(2).Name, "Par ");
    EXPECT_EQ(b.ctx.show.channelFixtureType[10], "Par");
}

// No keeps the patched type as it is and stores the editor's profile in the next slot under the
// same name. A type name is therefore not unique in a show, and the fixture's type number decides.
TEST(PatchCommit, NoToTheUpdateGivesASecondSlot)
{
    PatchBench b;
    b.editProfile("Par", {"red", "green", "blue"});
    ASSERT_TRUE(b.patch("1", "1").ok());
    b.editProfile("Par", {"red", "green", "blue"});
    b.prompter.messageAnswers = {MessageAnswer::No};
    ASSERT_TRUE(b.patch("10", "1").ok());
    EXPECT_TRUE(b.prompter.wasAsked("This Fixture type is already Patched. Do you want to UPDATE the present "
                                    "profile? If you chose no your new Fixtures will have a different profile."));
    ShowState& s = b.ctx.show;
    EXPECT_EQ(s.fixtureTypeCount, 2);
    EXPECT_EQ(s.fixtureTypeSlot(2).Name, "Par");
    EXPECT_TRUE(s.fixtureTypeSlot(2).taken);
    EXPECT_EQ(b.fixture(1).fixtureType, 1); // the earlier fixture stays on its type
    EXPECT_EQ(b.fixture(2).fixtureType, 2);
}

// The shipped moving head patched, then a changed copy of it patched under the same name
// with No to the update: the earlier head keeps its type (its shutter still opens at 15),
// the new one has the changed type, after every analysis and, when the two differ in their
// role words, after the show is saved and loaded again too.
TEST(PatchCommit, NoToTheUpdateLeavesTheEarlierFixturesOnTheirType)
{
    // The channel within the profile whose range column is changed below.
    constexpr int kShutter = 7;
    struct Case {
        const char* what;
        bool otherRoles;
    } cases[] = {
        {"same role words, another shutter range", false},
        {"another role word too", true},
    };
    for (const Case& c : cases) {
        PatchBench b;
        b.editShippedProfile("Generic Moving Head 16bit");
        ASSERT_TRUE(b.patch("1", "1").ok()) << c.what;
        b.editShippedProfile("Generic Moving Head 16bit");
        // The lookup of "Open" answers with the upper end of its range, so moving that end from 15
        // to 99 makes it tell which of the two types a fixture uses.
        b.ctx.editorProfile.profile().setToo(2, rangeColumnOf(kShutter), 99); // "Open" 8..99
        // The list counts from 0, so this is the ninth channel's role word, and the two types now
        // differ in it.
        if (c.otherRoles)
            b.ctx.editorProfile.fields.roleNames[8] = "macro";
        b.prompter.messageAnswers = {MessageAnswer::No};
        ASSERT_TRUE(b.patch("20", "1").ok()) << c.what;
        // Takes the show as a parameter so that the same checks serve the patched show and the one
        // loaded again.
        const auto check = [&](ShowState& s, const char* when) {
            ASSERT_EQ(s.fixtureCount, 2) << c.what << when;
            EXPECT_EQ(s.fixtures[1].fixtureType, 1) << c.what << when;
            EXPECT_EQ(s.fixtures[2].fixtureType, 2) << c.what << when;
            EXPECT_EQ(returnAValueForAPropertyName(s, 1, "Open", "Shutter"), 15) << c.what << when;
            EXPECT_EQ(returnAValueForAPropertyName(s, 2, "Open", "Shutter"), 99) << c.what << when;
        };
        check(b.ctx.show, "");
        // The types and the layout are worked out again on purpose. Both types have the same name,
        // so an analysis that went by name alone would put both fixtures on one slot.
        b.stage.analyses().refreshLoadedFixtureTypes();
        b.layOutAll();
        check(b.ctx.show, " after the analyses");
        if (!c.otherRoles)
            continue;
        PatchBench loaded;
        // The show goes through the written file's form into a fresh bench, so nothing can carry
        // over in memory. The built-in types are rebuilt before the layout, which needs them to
        // analyse the fixtures.
        applyShowFile(ShowFile::read(ShowFile::write(captureShowFile(b.ctx.show))), loaded.ctx.show);
        rebuildBuiltInTypes(loaded.ctx.show);
        loaded.layOutAll();
        check(loaded.ctx.show, " after a reload");
    }
}

// A count of 0 places nothing and only offers to update the type. Yes rewrites the role words on
// the channels of both existing heads and then derives their dimmers again.
TEST(PatchCommit, UpdateOnlyRewritesEveryFixtureOfTheType)
{
    PatchBench b;
    b.editProfile("Head", {"pan", "tilt", "gobo"});
    ASSERT_TRUE(b.patch("1", "2").ok());
    // The blanks around the role word are deliberate: the channels must receive it trimmed.
    b.editProfile("Head", {"pan", "tilt", " dimmer "});
    ClsFixture& profile = b.ctx.editorProfile.profile();
    // The label and the upper end of the range go into the same cell, row 1 of column 4, and both
    // are read back from the type slot after the update.
    profile.setProperties(1, 4, "Full");
    profile.setToo(1, 4, 255);
    profile.iconpath = "head.bmp";
    profile.fixtureType = "Moving Head";
    b.prompter.messageAnswers = {MessageAnswer::Yes};
    const PatchOutcome out = b.patch("300", "0");
    EXPECT_EQ(out.result, PatchResult::Updated);
    EXPECT_EQ(out.message, "Head Profile was updated ");
    EXPECT_TRUE(b.prompter.wasAsked("Do you want to only UPDATE the present profile?"));
    ShowState& s = b.ctx.show;
    EXPECT_EQ(s.fixtureCount, 2);
    // The heads cover 1 to 3 and 4 to 6, so the changed third role lies on channels 3 and 6. The
    // start of 300 is not used.
    EXPECT_EQ(s.channelFunction[3], "dimmer");
    EXPECT_EQ(s.channelFunction[6], "dimmer");
    EXPECT_EQ(s.channelFunction[300], "none");
    const ClsFixture& type = s.fixtureTypeSlot(1);
    EXPECT_EQ(type.properties(1, 4), "Full");
    EXPECT_EQ(type.too(1, 4), 255);
    EXPECT_EQ(type.iconpath, "head.bmp");
    EXPECT_EQ(type.fixtureType, "Moving Head");
    EXPECT_EQ(b.fixture(2).fixtureDimmerChannel, 6);
    // One save from the first patch and one from the update.
    EXPECT_EQ(b.saves, 2);

    // No to the question: nothing happens.
    b.editProfile("Head", {"pan", "tilt", "zoom"});
    b.prompter.messageAnswers = {MessageAnswer::No};
    EXPECT_EQ(b.patch("1", "0").result, PatchResult::Refused);
    // The role stays "dimmer" because the refused profile's "zoom" never reaches the channels.
    EXPECT_EQ(s.channelFunction[3], "dimmer");
    EXPECT_EQ(b.saves, 2);
}

// Existing fixtures hold three channels each, so a four-channel profile would not fit them. Both
// ways to an update are tried: count 0, which only updates, and count 1, which would also place a
// fixture.
TEST(PatchCommit, AProfileOfAnotherChannelCountCannotUpdateThePatchedType)
{
    for (const char* count : {"0", "1"}) {
        PatchBench b;
        b.editProfile("Head", {"pan", "tilt", "gobo"});
        ASSERT_TRUE(b.patch("1", "2").ok());
        b.editProfile("Head", {"pan", "tilt", "gobo", "dimmer"});
        b.prompter.messageAnswers = {MessageAnswer::Yes};
        const PatchOutcome out = b.patch("100", count);
        EXPECT_EQ(out.result, PatchResult::Refused) << count;
        EXPECT_THAT(out.message, ::testing::HasSubstr("3 channels")) << count;
        EXPECT_THAT(out.message, ::testing::HasSubstr("4 channels")) << count;
        EXPECT_EQ(b.ctx.show.fixtureTypeSlot(1).ChannelsUsed, 3) << count;
        EXPECT_EQ(b.ctx.show.channelFunction[100], "none") << count;
        // The one save belongs to the first patch; the refused one adds none.
        EXPECT_EQ(b.saves, 1) << count;
    }
}

TEST(PatchCommit, MovingMirrorsTurn)
{
    PatchBench b;
    b.editProfile("Scan", {"pan", "tilt"});
    // Set after editProfile, because that call puts a new profile object in the editor and would
    // drop the value.
    b.ctx.editorProfile.profile().fixtureType = "Moving Mirror";
    ASSERT_TRUE(b.patch("1", "2").ok());
    b.editProfile("Spot", {"pan", "tilt"});
    b.ctx.editorProfile.profile().fixtureType = "Moving Head";
    ASSERT_TRUE(b.patch("10", "1").ok());
    // Both mirrors get the turn of 27000, while the moving head patched afterwards stays at 0, so
    // it depends on the kind of fixture and not on its pan and tilt channels.
    EXPECT_EQ(b.fixture(1).fixtureRotationY, 27000);
    EXPECT_EQ(b.fixture(2).fixtureRotationY, 27000);
    EXPECT_EQ(b.fixture(3).fixtureRotationY, 0);
}

TEST(PatchCommit, AGridWithoutItsChannelRowsIsRefused)
{
    PatchBench b;
    b.editProfile("Short", {});
    // editProfile derives the count from the role list, so it has to be overwritten to claim two
    // channels that have no rows.
    b.ctx.editorProfile.fields.channelCount = "2";
    const PatchOutcome out = b.patch("1", "1");
    EXPECT_EQ(out.result, PatchResult::Refused);
    // The type text is checked because a commit that found the missing row only while writing
    // could already have marked channel 1.
    EXPECT_EQ(b.ctx.show.channelFixtureType[1], "");
    EXPECT_EQ(b.ctx.show.fixtureCount, 0);
    EXPECT_EQ(b.saves, 0);
}

TEST(PatchCommit, BlankProfileNameLeavesTheSimulationAlone)
{
    PatchBench b;
    // A name of blanks only counts as blank, the same as an empty one.
    b.editProfile("  ", {"dimmer"});
    EXPECT_EQ(b.patch("1", "1").message,
              " Fixture name cannot be blank, Please check Fixture profile, fixture cannot be patched");
    // The simulation was running before the call, and this refusal must leave it that way.
    EXPECT_TRUE(b.stage.simulationTimer);
    EXPECT_EQ(b.ctx.show.channelFunction[1], "none");
}

// Automatic groups: the type group and, for more than one fixture, Even and Odd in the
// next free slots; existing groups are never overwritten.
struct GroupCase {
    const char* what;
    int32_t count;
    std::vector<int> occupied; // group slots holding a group before
    std::vector<std::pair<int, std::string>> expect; // slot, "name:members"
    // Whether the message about missing group slots is expected; it also makes the test fill slots
    // 1 to 254.
    bool warned;
};

// Each group takes the next free slot in turn. With 2 and 4 in use, the type group goes to 1, Even
// to 3 and Odd to 5. With only 255 and 256 free, the type group takes 255. One slot is too few for
// the pair, so neither is made and the operator is told.
TEST(PatchCommit, AutomaticGroups)
{
    const GroupCase cases[] = {
        {"one fixture: the type group only", 1, {}, {{1, "Par:1,"}, {2, ":"}}, false},
        {"two fixtures", 2, {}, {{1, "Par:1,2,"}, {2, "Par Even:2,"}, {3, "Par Odd:1,"}}, false},
        {"five fixtures", 5, {}, {{1, "Par:1,2,3,4,5,"}, {2, "Par Even:2,4,"}, {3, "Par Odd:1,3,5,"}}, false},
        {"occupied slots are stepped over", 3, {2, 4},
         {{1, "Par:1,2,3,"}, {2, "G2:9,"}, {3, "Par Even:2,"}, {4, "G4:9,"}, {5, "Par Odd:1,3,"}}, false},
        {"the last two slots: no room for Even and Odd", 2, {},
         {{255, "Par:1,2,"}, {256, ":"}}, true},
    };
    for (const GroupCase& c : cases) {
        PatchBench b;
        auto& x = b.ctx.show.extras;
        for (int g : c.occupied) {
            x.groupNames[static_cast<std::size_t>(g)] = "G" + std::to_string(g);
            x.groupMembers[static_cast<std::size_t>(g)] = "9,";
        }
        if (c.warned) // every slot but 255 and 256 taken
            for (int g = 1; g <= 254; ++g)
                x.groupMembers[static_cast<std::size_t>(g)] = "9,";
        b.editProfile("Par", {"dimmer"});
        ASSERT_TRUE(b.patch("1", std::to_string(c.count)).ok()) << c.what;
        // Name and members are compared as one text, so a slot that must stay empty is expected as
        // a bare ":".
        for (const auto& [slot, text] : c.expect)
            EXPECT_EQ(x.groupNames[static_cast<std::size_t>(slot)] + ":" + x.groupMembers[static_cast<std::size_t>(slot)],
                      text)
                << c.what << " slot " << slot;
        EXPECT_EQ(b.prompter.wasAsked("No free group slots"), c.warned) << c.what;
    }
}

} // namespace
} // namespace brillor::test
