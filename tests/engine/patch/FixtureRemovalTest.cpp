// Removing fixtures from the stage selection and whole matrices: the renumbering, the freed
// channels and type slots, the groups, the questions, the save, a failure part way.
#include "PatchBench.h"

#include "engine/patch/FixtureRemoval.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace brillor::test {
namespace {

using ::testing::ElementsAre;

// Four channels per fixture put the five default fixtures on 1, 5, 9, 13 and 17, the numbers the
// tests below count with.
const std::vector<std::string> kPar{"dimmer", "red", "green", "blue"};

// Places its Pars back to back, so fixture k holds channels 4k-3 to 4k, and lays them out before
// any test acts.
struct RemovalBench : PatchBench {
    explicit RemovalBench(int fixtures = 5)
    {
        // PatchBench does not connect the stage to the main state or the desk, so this is done
        // here before the icons are laid out.
        stage.setMainState(&ctx.mainState);
        stage.setDesk(&ctx.desk);
        for (int k = 1; k <= fixtures; ++k)
            place("Par " + std::to_string(k), "Par", (k - 1) * 4 + 1, kPar);
        layOutAll();
        stage.changeFixtureLayer("View 1");
    }
    // Adds a fixture to the stage selection and records it as the current one. Earlier selections
    // stay, so two calls select two fixtures, while the desk and the main state hold only the
    // last. Layout must have run first, because the start channel and the type are read from the
    // fixture.
    void select(int32_t f)
    {
        stage.selectIcon(f, true);
        ctx.desk.selectedFixtureStart = fixture(f).fixtureStartChannel;
        ctx.mainState.selectedFixture = f;
        ctx.mainState.selectedFixtureType = fixture(f).fixtureType;
    }
    std::vector<std::string> names()
    {
        std::vector<std::string> out;
        for (int32_t f = 1; f <= ctx.show.fixtureCount; ++f)
            out.push_back(fixture(f).fixtureNames);
        return out;
    }
    std::vector<int32_t> starts()
    {
        std::vector<int32_t> out;
        for (int32_t f = 1; f <= ctx.show.fixtureCount; ++f)
            out.push_back(fixture(f).fixtureStartChannel);
        return out;
    }
    FixtureRemoval removal{ctx, stage, windows};
};

// Builds a member list as the group table stores it, with a comma after each number:
// manyMembers(10, 3) gives "10,11,12,".
std::string manyMembers(int from, int count)
{
    std::string s;
    for (int k = 0; k < count; ++k)
        s += std::to_string(from + k) + ",";
    return s;
}

// Par 3 holds channels 9 to 12. Par 4 and Par 5 move up one number but keep their channels, so the
// starts become 1, 5, 13, 17 with a gap at 9.
TEST(FixtureRemoval, RemovingTheThirdOfFiveRenumbersKeepsChannelsAndGroups)
{
    RemovalBench b;
    ShowState& s = b.ctx.show;
    auto& groups = s.extras.groupMembers;
    groups[1] = "1,3,5,";
    // A member is compared as a whole number: the 3 in 13 and 23 must not count as fixture 3, and
    // both only move down by one.
    groups[2] = "13,23,";
    groups[3] = "3,";
    // Members 10 to 259 all lie above the removed fixture, so the expected list is the same length
    // starting at 9.
    groups[4] = manyMembers(10, 250);
    s.invertChannel[10] = 1;
    // These two marks show that a fixture's whole record moves with it to its new number, not only
    // its name.
    b.fixture(4).fixtureIconLeft = 777;
    b.fixture(5).fixtureView = "Back";
    b.select(3);
    b.prompter.messageAnswers = {MessageAnswer::Yes};
    b.removal.removefixture_Click();

    EXPECT_THAT(b.prompter.messages(), ElementsAre(std::string(kRemoveQuestion) + "Par 3"));
    EXPECT_EQ(s.fixtureCount, 4);
    EXPECT_THAT(b.names(), ElementsAre("Par 1", "Par 2", "Par 4", "Par 5"));
    EXPECT_THAT(b.starts(), ElementsAre(1, 5, 13, 17));
    EXPECT_EQ(b.fixture(3).fixtureIconLeft, 777);
    EXPECT_EQ(b.fixture(4).fixtureView, "Back");
    for (int c = 9; c <= 12; ++c) {
        EXPECT_EQ(s.channelFunction[c], "none");
        EXPECT_EQ(s.channelFixtureName[c], "");
        EXPECT_EQ(s.invertChannel[c], 0); // a later fixture here must not go out inverted
    }
    EXPECT_EQ(groups[1], "1,4,");
    EXPECT_EQ(groups[2], "12,22,");
    EXPECT_EQ(groups[3], "");
    EXPECT_EQ(groups[4], manyMembers(9, 250)); // every member kept, not only the first 200
    EXPECT_EQ(b.stage.iconCount(), 4);
    EXPECT_EQ(b.stage.myFixtureName(3), "Par 4");
    EXPECT_FALSE(b.stage.isSelected(3)); // the selection does not pass to the next fixture
    EXPECT_EQ(b.saves, 1);
    EXPECT_TRUE(s.showChanged) << "changed until the queued save is done";
    EXPECT_TRUE(b.stage.simulationTimer);
    EXPECT_FALSE(b.windows.progressVisible);
}

// The hook notes the patch as it stands at the moment of the call. If the renumbering ran first,
// the text would read "3 of 4, 4 is Par 5".
TEST(FixtureRemoval, PresetsAreFixedWhileThePatchStillCountsTheRemovedFixture)
{
    RemovalBench b;
    std::vector<std::string> calls;
    b.program.fixPresetsForFixtureRemove_ = [&](int32_t f) {
        calls.push_back(std::to_string(f) + " of " + std::to_string(b.ctx.show.fixtureCount) + ", 4 is " +
                        b.fixture(4).fixtureNames);
    };
    b.select(3);
    b.prompter.messageAnswers = {MessageAnswer::Yes};
    b.removal.removefixture_Click();
    EXPECT_THAT(calls, ElementsAre("3 of 5, 4 is Par 4"));
    EXPECT_EQ(b.ctx.show.fixtureCount, 4);
}

// With one fixture left the removal takes the ordinary path: the channels are freed and one save
// is made, but the group's name survives.
TEST(FixtureRemoval, TheOnlyFixtureIsRemovedAsUsualAndTheShowIsNeverCleared)
{
    {
        RemovalBench b(1);
        b.removal.removefixture_Click(); // nothing selected: nothing happens
        EXPECT_TRUE(b.prompter.messages().empty());
        EXPECT_EQ(b.ctx.show.fixtureCount, 1);
        EXPECT_EQ(b.saves, 0);
    }
    {
        RemovalBench b(1);
        b.ctx.show.extras.groupNames[1] = "All";
        b.select(1);
        // The same selection is asked about twice, first No and then Yes, which gives the two
        // messages and the single save below.
        b.prompter.messageAnswers = {MessageAnswer::No};
        b.removal.removefixture_Click();
        EXPECT_EQ(b.ctx.show.fixtureCount, 1);
        b.prompter.messageAnswers = {MessageAnswer::Yes};
        b.removal.removefixture_Click();
        EXPECT_EQ(b.ctx.show.fixtureCount, 0);
        EXPECT_EQ(b.ctx.show.channelFunction[1], "none");
        EXPECT_EQ(b.ctx.show.extras.groupNames[1], "All");
        EXPECT_EQ(b.saves, 1);
        EXPECT_EQ(b.prompter.messages().size(), 2u);
    }
}

// The Pars use type slot 1 and the fog machine slot 2, which no fixture needs once fixture 3 is
// gone.
TEST(FixtureRemoval, AnIdleTypeSlotIsFreedButNeverSlot25)
{
    RemovalBench b(2);
    b.place("Fog 1", "Fog", 20, {"fog"});
    b.layOutAll();
    ShowState& s = b.ctx.show;
    // Slot 25 is marked taken although no fixture uses it, so it would be freed too if it were
    // treated like slot 2.
    ClsFixture& kept = s.fixtureTypeSlot(25);
    kept.Name = "Haze";
    kept.taken = true;
    b.select(3);
    b.prompter.messageAnswers = {MessageAnswer::Yes};
    b.removal.removefixture_Click();
    EXPECT_FALSE(s.fixtureTypeSlot(2).taken);
    EXPECT_EQ(s.fixtureTypeSlot(2).Name, "");
    EXPECT_TRUE(s.fixtureTypeSlot(1).taken);
    EXPECT_TRUE(s.fixtureTypeSlot(25).taken);
}

// Fixtures 2 and 3 carry the matrix flag and are removed. Fixture 4 has only the matrix name and a
// position, so it stays as fixture 2 with both cleared. One save covers the whole matrix.
TEST(FixtureRemoval, RemovingAMatrixTakesItsPixelsAndClearsStrayMatrixEntries)
{
    RemovalBench b;
    for (int f : {2, 3}) {
        b.fixture(f).fixtureMatrixFlag = "YesMatrix";
        b.fixture(f).fixtureMatrixName = "Wall";
    }
    b.fixture(4).fixtureMatrixName = "Wall";
    b.fixture(4).fixtureMatrixX = 3;
    b.ctx.mainState.matrixToDelete = "Wall";
    b.prompter.messageAnswers = {MessageAnswer::Yes};
    b.removal.ClkDeleteMatrix_Click();
    EXPECT_THAT(b.prompter.messages(), ElementsAre(std::string(kRemoveMatrixQuestion) + "Wall"));
    EXPECT_THAT(b.names(), ElementsAre("Par 1", "Par 4", "Par 5"));
    EXPECT_EQ(b.fixture(2).fixtureMatrixName, "");
    EXPECT_EQ(b.fixture(2).fixtureMatrixX, 0);
    EXPECT_EQ(b.ctx.mainState.matrixToDelete, "");
    EXPECT_EQ(b.saves, 1);
}

TEST(FixtureRemoval, AFailurePartWayRestoresTheSimulationAndClosesTheWorkingWindow)
{
    RemovalBench b;
    // This replaces the bench's save counter, so the failure comes after the question was answered
    // with Yes. The click handler has to catch it itself, as nothing here expects an exception.
    b.program.saveConfigurationSoon_ = [] { throw std::runtime_error("disk full"); };
    b.select(2);
    b.prompter.messageAnswers = {MessageAnswer::Yes};
    b.removal.removefixture_Click();
    EXPECT_EQ(b.prompter.messages().back(), "remove Fixture: disk full");
    EXPECT_TRUE(b.stage.simulationTimer);
    EXPECT_FALSE(b.windows.progressVisible);
}

TEST(FixtureRemoval, MovingTheSelectionToAViewRefusesAMatrixView)
{
    RemovalBench b;
    // A fixture's matrix name alone makes "Wall" a matrix view; it is not entered in the view
    // names.
    b.fixture(5).fixtureMatrixName = "Wall";
    b.ctx.show.viewNames[1] = "Back";
    b.select(1);
    b.select(2);
    // "View 1" is offered although the test names only "Back", and the matrix view is left out of
    // the list.
    EXPECT_THAT(b.removal.layerItems(), ElementsAre("View 1", "Back"));
    EXPECT_TRUE(b.removal.layerChecked("View 1"));
    b.removal.clkLayerList("Back");
    EXPECT_EQ(b.fixture(1).fixtureView, "Back");
    EXPECT_EQ(b.fixture(2).fixtureView, "Back");
    // The refusal comes before any fixture is touched, so both keep the view from the move above.
    b.removal.clkLayerList("Wall");
    EXPECT_THAT(b.prompter.messages(), ElementsAre(kMatrixViewRefused));
    EXPECT_EQ(b.fixture(1).fixtureView, "Back");
}

// Par 2 holds channels 5 to 8. The tick needs all four held, so releasing channel 8 alone takes it
// away.
TEST(FixtureRemoval, SoloTickFollowsTheHeldChannels)
{
    RemovalBench b;
    b.select(2);
    EXPECT_FALSE(b.removal.soloTicked());
    for (int c = 5; c <= 8; ++c)
        b.ctx.show.spotlightChannel[c] = 1;
    EXPECT_TRUE(b.removal.soloTicked());
    b.ctx.show.spotlightChannel[8] = 0;
    EXPECT_FALSE(b.removal.soloTicked());
}

} // namespace
} // namespace brillor::test
