// The fixture properties window on its own: the address of a fixture in the second
// universe, and the start-channel button handing the fixture to the patch dialog.
#include "engine/show/ShowState.h"
#include "support/ScriptedPrompter.h"
#include "ui/core/SkinnedButton.h"
#include "ui/patch/frmFixtureProperties.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace brillor::test {
namespace {

TEST(frmFixtureProperties, StartChannelButtonMovesThroughThePatchDialog)
{
    ShowState show;
    show.channelCount = 1024;
    show.redimForMoreUniverses(1024);
    ClsFixture& type = show.fixtureTypeSlot(1);
    type.Name = "Spot";
    type.ChannelsUsed = 3;
    show.fixtures[1].fixtureType = 1;
    show.fixtures[1].fixtureStartChannel = 520;
    show.fixtures[1].fixtureNames = "Spot 1";
    show.fixtureCount = 1;
    ScriptedPrompter prompter;
    std::vector<std::string> calls;
    FixturePropertiesServices s{show, prompter, {}, {}, {}, {}, {}, {}};
    s.moveInPatchDialog = [&](int32_t start, int32_t end, int32_t universe) {
        calls.push_back(std::to_string(start) + "-" + std::to_string(end) + " U" + std::to_string(universe));
    };
    frmFixtureProperties window(std::move(s));
    window.setFixture(1);
    window.showDetails();
    window.show();
    EXPECT_EQ(window.lblStartChannel()->text(), "Start Channel: 8   Universe: 2");
    EXPECT_EQ(window.lblFixtureName()->text(), "Profile Definition: Spot");
    EXPECT_EQ(window.lblFixtureNumber()->text(), "Fixture Number:  1");
    EXPECT_TRUE(window.frmDipSwitch()->isOn(4));
    EXPECT_FALSE(window.frmDipSwitch()->isOn(1));

    QTest::mouseClick(window.cmdStartChannel(), Qt::LeftButton);
    EXPECT_EQ(calls, (std::vector<std::string>{"8-11 U2"}));
    EXPECT_FALSE(window.isVisible()) << "hidden while the patch dialog is open";
    window.close();
    EXPECT_TRUE(prompter.asked.empty());
}

TEST(frmFixtureProperties, SwitchesAreBuiltBeforeTheAddressAndTheStartChannelHandlerMovesTheFixture)
{
    ShowState show;
    show.channelCount = 512;
    show.redimForMoreUniverses(512);
    ClsFixture& type = show.fixtureTypeSlot(1);
    type.Name = "Wash";
    type.ChannelsUsed = 16;
    show.fixtures[1].fixtureType = 1;
    show.fixtures[1].fixtureStartChannel = 300;
    show.fixtureCount = 1;
    ScriptedPrompter prompter;
    std::vector<std::string> calls;
    FixturePropertiesServices s{show, prompter, {}, {}, {}, {}, {}, {}};
    s.moveInPatchDialog = [&](int32_t start, int32_t end, int32_t universe) {
        calls.push_back(std::to_string(start) + "-" + std::to_string(end) + " U" + std::to_string(universe));
    };
    frmFixtureProperties window(std::move(s));
    DipSwitchFrame& dips = *window.frmDipSwitch();
    EXPECT_EQ(dips.switchCount(), 0) << "no switches before the window is filled";
    window.buildDipSwitches();
    EXPECT_EQ(dips.switchCount(), 9);
    for (int i = 1; i <= 9; ++i)
        EXPECT_FALSE(dips.isOn(i)) << "switch " << i << " without an address";

    // 300 = 256 + 32 + 8 + 4; a second showing builds the switches afresh.
    window.setFixture(1);
    window.showDetails();
    window.showDetails();
    std::vector<int> on;
    for (int i = 1; i <= 9; ++i)
        if (dips.isOn(i))
            on.push_back(i);
    EXPECT_EQ(on, (std::vector<int>{3, 4, 6, 9}));

    window.show();
    window.cmdStartChannel_Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"300-316 U1"}));
    EXPECT_FALSE(window.isVisible());
}

} // namespace
} // namespace brillor::test
