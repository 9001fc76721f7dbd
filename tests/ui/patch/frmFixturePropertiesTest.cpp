// The fixture properties window on its own: the address of a fixture in the second
// universe, and the start-channel button handing the fixture to the patch dialog.
#include "engine/show/ShowState.h"
#include "support/ScriptedPrompter.h"
#include "ui/core/SkinnedButton.h"
#include "ui/patch/frmFixtureProperties.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace brillor::test {
namespace {

// One fixture of a type of `used` channels at `start`, and the window over it; the
// patch dialog's moves are kept in `calls`.
struct OneFixture {
    // Gives each test one patched fixture in slot 1, whose type also sits in slot 1. The end
    // channel in the tests follows from used: start plus used, so 520 with 3 channels ends at 523,
    // or 11 within universe 2.
    OneFixture(int32_t channels, const char* typeName, int16_t used, int32_t start, const char* name = "")
    {
        show.channelCount = channels;
        show.redimForMoreUniverses(channels);
        ClsFixture& type = show.fixtureTypeSlot(1);
        type.Name = typeName;
        type.ChannelsUsed = used;
        show.fixtures[1].fixtureType = 1;
        show.fixtures[1].fixtureStartChannel = start;
        show.fixtures[1].fixtureNames = name;
        show.fixtureCount = 1;
    }
    // Built on the first call and kept, so later calls return the same window with the state it
    // has by then.
    frmFixtureProperties& window()
    {
        if (!window_) {
            window_ = std::make_unique<frmFixtureProperties>(FixturePropertiesServices{show, prompter, program});
        }
        return *window_;
    }
    ShowState show;
    ScriptedPrompter prompter;
    // Must stay declared ahead of program, whose constructor binds a reference to this vector.
    std::vector<std::string> calls;

private:
    // Records the patch dialog's moves; the rest does nothing here.
    struct Program final : FixturePropertiesPort {
        explicit Program(std::vector<std::string>& calls) : calls(calls) {}
        std::vector<std::string>& calls;
        void fixture_layout(int32_t) override {}
        void renamefixture_Click() override {}
        void clkEditFixtureDefinition_Click() override {}
        void moveInPatchDialog(int32_t start, int32_t end, int32_t universe) override
        {
            // Start, end and universe become one text, so 8, 11 and 2 are kept as "8-11 U2" and a
            // whole move is compared at once.
            calls.push_back(std::to_string(start) + "-" + std::to_string(end) + " U" + std::to_string(universe));
        }
        void programmingMode() override {}
        void log(const std::string&) override {}
    } program{calls};

private:
    // Declared last so that it is destroyed first, while the show, prompter and port handed to the
    // window still exist.
    std::unique_ptr<frmFixtureProperties> window_;
};

TEST(frmFixtureProperties, StartChannelButtonMovesThroughThePatchDialog)
{
    // 1024 channels make two universes of 512, so channel 520 is address 520 - 512 = 8 in universe
    // 2.
    OneFixture f(1024, "Spot", 3, 520, "Spot 1");
    frmFixtureProperties& window = f.window();
    ScriptedPrompter& prompter = f.prompter;
    std::vector<std::string>& calls = f.calls;
    window.setFixture(1);
    window.showDetails();
    window.show();
    EXPECT_EQ(window.lblStartChannel()->text(), "Start Channel: 8   Universe: 2");
    EXPECT_EQ(window.lblFixtureName()->text(), "Profile Definition: Spot");
    EXPECT_EQ(window.lblFixtureNumber()->text(), "Fixture Number:  1");
    // Switch n stands for 2 to the power n - 1, so address 8 is switch 4. Had the window used 520
    // without taking the universe off, this would be a different pattern.
    EXPECT_TRUE(window.frmDipSwitch()->isOn(4));
    EXPECT_FALSE(window.frmDipSwitch()->isOn(1));

    QTest::mouseClick(window.cmdStartChannel(), Qt::LeftButton);
    // The end is start plus channels used, 8 + 3 = 11, one past the last channel the fixture
    // occupies.
    EXPECT_EQ(calls, (std::vector<std::string>{"8-11 U2"}));
    EXPECT_FALSE(window.isVisible()) << "hidden while the patch dialog is open";
    window.close();
    EXPECT_TRUE(prompter.asked.empty());
}

TEST(frmFixtureProperties, SwitchesAreBuiltBeforeTheAddressAndTheStartChannelHandlerMovesTheFixture)
{
    OneFixture f(512, "Wash", 16, 300);
    frmFixtureProperties& window = f.window();
    std::vector<std::string>& calls = f.calls;
    DipSwitchFrame& dips = *window.frmDipSwitch();
    EXPECT_EQ(dips.switchCount(), 0) << "no switches before the window is filled";
    // Builds the switches with no fixture set, which must leave all nine off. Nine switches reach
    // 511, the sum of 1 to 256.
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
    // The parts 4, 8, 32 and 256 are switches 3, 4, 6 and 9. A second showing that added to the
    // first would change the switch count or the pattern.
    EXPECT_EQ(on, (std::vector<int>{3, 4, 6, 9}));

    window.show();
    // Calls the handler directly instead of clicking. The port gets 300 + 16 = 316 as the end, and
    // universe 1 because 300 lies within the first 512 channels.
    window.cmdStartChannel_Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"300-316 U1"}));
    EXPECT_FALSE(window.isVisible());
}

} // namespace
} // namespace brillor::test
