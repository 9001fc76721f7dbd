// Channel FX: the active effect, re-applied on every release with the new parameters.

#include "ColourRig.h"

#include "engine/effects/ChannelFxModel.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

using Values = std::vector<int32_t>;
using Effect = ChannelFxModel::Effect;

class ChannelFxModelTest : public ::testing::Test {
protected:
    ChannelFxModelTest()
    {
        rig.add(ColourRig::Dim, 2, 1);
        rig.selectAll();
        rig.stepsOf(1, 20);
        rig.model.stepEnd = 20;
        // An empty step range: the stagger leaves what the effect wrote.
        rig.model.stepStart = 21;
        fx.setFXData("dimmer");
    }
    // The window: it keeps the messages told.
    struct Window final : ChannelFxView {
        explicit Window(std::vector<std::string>& t) : told(t) {}
        void tell(const std::string& text) override { told.push_back(text); }
        void fxChanged() override {}
        std::vector<std::string>& told;
    };
    ColourRig rig;
    std::vector<std::string> told;
    Window window{told};
    ChannelFxModel fx{rig.fx, window};
};

TEST_F(ChannelFxModelTest, NothingActiveReleasesApplyNothing)
{
    fx.sldrMax_Scroll(100);
    fx.released();
    fx.upDown_Step(1);
    fx.released();
    EXPECT_EQ(rig.column(1, 1, 4), (Values{0, 0, 0, 0}));
    EXPECT_EQ(fx.active(), Effect::None);
    EXPECT_EQ(fx.themeColour(Effect::Sine), ChannelFxModel::kIdleColour);
    EXPECT_EQ(fx.lblMax, "100-MAX");
}

TEST_F(ChannelFxModelTest, LowAboveHighIsPassedAsItIsAndTheWaveRunsFromLowToHigh)
{
    fx.sldrMin_Scroll(200);
    fx.sldrMax_Scroll(50);
    fx.effectClick(Effect::Sine);
    EXPECT_EQ(rig.column(1, 1, 6), (Values{200, 154, 112, 79, 57, 50}));
    EXPECT_TRUE(fx.onTop);
    EXPECT_EQ(fx.themeColour(Effect::Sine), 0);
    EXPECT_EQ(fx.themeColour(Effect::Chase), ChannelFxModel::kDimColour);
    EXPECT_TRUE(told.empty());
}

TEST_F(ChannelFxModelTest, WaveOneIsAppliedAgainWithANewHighAndLeavesTheStacking)
{
    // The wave function chosen last: none yet, so the cosine, at twice the angle.
    fx.effectClick(Effect::Wave);
    EXPECT_FALSE(fx.onTop);
    EXPECT_EQ(rig.column(1, 1, 3), (Values{255, 206, 79}));
    fx.sldrMax_Scroll(100);
    fx.released();
    EXPECT_EQ(rig.column(1, 1, 3), (Values{100, 81, 31}));
    EXPECT_FALSE(fx.onTop);
    EXPECT_EQ(fx.active(), Effect::Wave);
}

TEST_F(ChannelFxModelTest, UpDownsStopAtZeroAndTenAndSetFxDataKeepsTheActiveEffect)
{
    for (int i = 0; i < 15; ++i)
        fx.upDown_Step(1);
    EXPECT_EQ(fx.lblStepOffset, "10");
    for (int i = 0; i < 15; ++i)
        fx.udFixtureOffset_Step(-1);
    EXPECT_EQ(fx.lblFixtureOffset, "0");

    fx.effectClick(Effect::Chase);
    fx.setFXData("red");
    EXPECT_EQ(fx.active(), Effect::Chase);
    EXPECT_EQ(fx.lstChannels, "red");
}

TEST_F(ChannelFxModelTest, AFailedWaveIsReported)
{
    rig.model.dialog.txtSteps = "0"; // loaded with a step box the dialog refuses
    rig.model.dialog.loaded = true;
    fx.effectClick(Effect::CoSine);
    ASSERT_FALSE(told.empty());
    EXPECT_NE(told.back().find("An error has occured"), std::string::npos);
}

} // namespace
} // namespace brillor::test
