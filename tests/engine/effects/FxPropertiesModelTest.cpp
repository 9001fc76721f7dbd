// The FX Properties dialog's model: its load, the size and step boxes, the halving of the
// sizes, the refused step counts and which of OK and createShape starts the playback.
#include "engine/effects/FxPropertiesModel.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace brillor::test {
namespace {

// Stands in for the dialog's surroundings and writes the model's calls into one list, so a test
// can compare their order as well as their values. Messages go into a list of their own, which
// lets a refused entry show as a message with no call. The model is driven directly through its
// public boxes and buttons.
struct RecordingDialog final : FxPropertiesPort {
    void drawCircle(int32_t x, int32_t y, int32_t m, int32_t m1) override
    {
        calls.push_back("draw " + std::to_string(x) + "/" + std::to_string(y) + " x" + std::to_string(m) + "/" +
                        std::to_string(m1));
    }
    void createFX(int32_t x, int32_t y, int32_t, int32_t) override
    {
        calls.push_back("fx " + std::to_string(x) + "/" + std::to_string(y));
    }
    void setStepCount(int32_t n) override { calls.push_back("steps " + std::to_string(n)); }
    void updateMyStepRange() override { calls.push_back("range"); }
    void refreshShape() override { calls.push_back("refresh"); }
    // Answers from the flag and leaves no trace in calls. Since start() does not set the flag, a
    // test decides itself whether the playback runs.
    bool running() const override { return isRunning; }
    void start() override { calls.push_back("start"); }
    void message(const std::string& text) override { messages.push_back(text); }

    std::vector<std::string> calls;
    std::vector<std::string> messages;
    bool isRunning = false;
    // Declared last so that the lists exist before the model receives this port.
    FxPropertiesModel model{*this};
};

TEST(FxPropertiesModelTest, EveryLoadShowsTwentyStepsAndTheModesLabels)
{
    RecordingDialog d;
    d.model.load();
    EXPECT_EQ(d.model.txtSteps, "20");
    EXPECT_EQ(d.model.caption, "Shape Properties");
    EXPECT_EQ(d.model.lblX, "Size For X");
    EXPECT_TRUE(d.calls.empty()); // the load applies no step count
    d.model.txtSteps = "7";
    d.model.load(); // still loaded: unchanged
    EXPECT_EQ(d.model.txtSteps, "7");
    // Cancel unloads the dialog. Without it the next load would be ignored like the one above, and
    // the new mode would not show.
    d.model.cancelButton_Click();
    d.model.myLoadMode = 1;
    d.model.load();
    EXPECT_EQ(d.model.txtSteps, "20");
    EXPECT_EQ(d.model.caption, "FX Properties");
    EXPECT_EQ(d.model.lblX, "Max Value");
    EXPECT_EQ(d.model.lblY, "Min Value");
    EXPECT_EQ(d.model.sldrY, 1);
    EXPECT_EQ(d.model.txtSize1, "1");
}

TEST(FxPropertiesModelTest, OkHalvesTheSizesDrawsRefreshesStartsAndCloses)
{
    struct Case {
        std::string x, y, drawn;
    };
    // Halves that fall between two numbers go to the even one: 1 gives 0.5 and then 0, 3 gives 1.5
    // and then 2, 255 gives 127.5 and then 128. Cutting off or always rounding up would fail one
    // of these.
    for (const Case& c : {Case{"128", "128", "draw 64/64 x2/1"}, Case{"1", "3", "draw 0/2 x2/1"},
                          Case{"255", "0", "draw 128/0 x2/1"}}) {
        RecordingDialog d;
        d.model.multiplyer = 2;
        d.model.load();
        d.model.txtSize = c.x;
        d.model.txtSize1 = c.y;
        ASSERT_TRUE(d.model.okButton_Click());
        // The step count and its range are applied before the shape is drawn, and the playback
        // starts last, on the finished shape.
        EXPECT_EQ(d.calls, (std::vector<std::string>{"steps 20", "range", c.drawn, "refresh", "start"}));
        EXPECT_FALSE(d.model.loaded);
    }
    RecordingDialog colour;
    colour.model.myLoadMode = 1;
    colour.model.load();
    colour.model.txtSize = "200";
    ASSERT_TRUE(colour.model.okButton_Click());
    // Index 2 is the place drawCircle has in the order above; mode 1 calls createFX there. The 1
    // is the minimum set by the load.
    EXPECT_EQ(colour.calls[2], "fx 200/1"); // not halved
}

TEST(FxPropertiesModelTest, SizeBoxesAndStepArrowsStayInTheirRanges)
{
    RecordingDialog d;
    for (const auto& [typed, shown] : std::vector<std::pair<std::string, std::string>>{
             {"300", "255"}, {"-5", "255"}, {"256", "255"}, {"12", "12"}, {"12x", "12x"}, {"", ""}}) {
        std::string box = typed;
        // The box is passed by reference and corrected in place. Too low also becomes 255, not 0,
        // and text that is no number stays as typed, so OK has to check it again.
        d.model.sizeTextChanged(box);
        EXPECT_EQ(box, shown) << typed;
    }
    d.model.setSliderX(200);
    EXPECT_EQ(d.model.txtSize, "200");

    d.model.txtSteps = "1";
    d.model.stepDown();
    d.model.stepDown();
    // The arrows reach 0 although OK and createShape refuse that count.
    EXPECT_EQ(d.model.txtSteps, "0");
    d.model.txtSteps = "31999";
    d.model.stepUp();
    d.model.stepUp();
    EXPECT_EQ(d.model.txtSteps, "32000");
}

TEST(FxPropertiesModelTest, StepCountsOutsideOneTo32000AreRefusedWithTheDialogOpen)
{
    for (const std::string steps : {"0", "x", "", "32001", "-3", "2.5x"}) {
        RecordingDialog d;
        d.model.load();
        d.model.txtSteps = steps;
        EXPECT_FALSE(d.model.okButton_Click()) << steps;
        EXPECT_FALSE(d.model.createShape()) << steps;
        EXPECT_TRUE(d.calls.empty()) << steps;
        // One message from each of the two calls. The empty call list shows that the count is
        // checked before anything is applied.
        EXPECT_EQ(d.messages.size(), 2u) << steps;
        EXPECT_TRUE(d.model.loaded);
    }
    RecordingDialog d;
    d.model.load();
    // The steps are still the 20 of the load, so it is the size box that makes OK refuse.
    d.model.txtSize = "12x";
    EXPECT_FALSE(d.model.okButton_Click());
    EXPECT_TRUE(d.calls.empty());
}

TEST(FxPropertiesModelTest, CreateShapeStartsOnlyAStoppedPlaybackAndLeavesTheDialogLoaded)
{
    RecordingDialog d;
    d.model.load();
    d.isRunning = true;
    ASSERT_TRUE(d.model.createShape());
    // A running playback gets the new shape without a start. Unlike OK, createShape asks for no
    // refresh.
    EXPECT_EQ(d.calls, (std::vector<std::string>{"steps 20", "range", "draw 64/64 x1/1"}));
    d.calls.clear();
    d.isRunning = false;
    ASSERT_TRUE(d.model.createShape());
    EXPECT_EQ(d.calls.back(), "start");
    EXPECT_TRUE(d.model.loaded);
}

} // namespace
} // namespace brillor::test
