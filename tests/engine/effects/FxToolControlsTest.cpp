// The Advanced FX Tool's own rules: its channel types, its arrows, typing in its number
// boxes, when its keys stop reaching the hot keys, and the step range on activation.
#include "ShapeRig.h"
#include "support/RunIfSet.h"

#include "engine/effects/FxToolControls.h"

#include <gmock/gmock.h>

namespace brillor::test {
namespace {

// Puts FxToolControls on top of the ShapeRig's model. The arrows, keys and mouse go in through
// controls, and the results are read mostly from the model's text boxes, which both share. The
// constructor fixes three fixture types and 10 steps on playback 1, and the expected ranges below
// rest on these numbers.
class FxToolControlsTest : public ::testing::Test {
protected:
    FxToolControlsTest()
    {
        rig.context.show.fixtureTypeCount = 3;
        rig.context.playbackOperations.setMaxStepsValue(1, 10);
    }
    ShapeRig rig;
    ShapeGeneratorModel& model = rig.model;
    struct ChannelList final : EfxChannelListPort {
        // The handler is optional, so tests that do not count refills can still call load().
        void refillChannels() override { runIfSet(refilled); }
        std::function<void()> refilled;
    } channelList;
    // Takes references to the rig's model and to channelList, so it stays declared after both.
    FxToolControls controls{rig.model, channelList};
};

TEST_F(FxToolControlsTest, ChannelTypesOnceEachSortedWithRgbAndCmyOnlyForColour)
{
    int refills = 0;
    channelList.refilled = [&refills] { ++refills; };
    controls.load();
    // Sorted without regard to case: "red" stands before "RGB", which a plain byte order would put
    // ahead of "dimmer".
    EXPECT_THAT(controls.Combo1List, ::testing::ElementsAre("CMY", "dimmer", "pan", "panfine", "red", "RGB", "tilt",
                                                            "tiltfine"));
    EXPECT_EQ(model.Combo1, "CMY");
    EXPECT_EQ(controls.Command2Caption, "Channel StepShift\xC2\xA9");
    EXPECT_EQ(controls.ShiftShapeCaption, "Movement StepShift\xC2\xA9");
    // The end of the range comes from the playback's 10 steps.
    EXPECT_EQ(model.toChText, "10");
    EXPECT_EQ(refills, 1);

    // Types above the count are ignored, so lowering it is enough to take the colour types away.
    rig.context.show.fixtureTypeCount = 1; // the Spot alone: no colour
    EXPECT_THAT(fxToolChannelTypes(rig.context.show),
                ::testing::ElementsAre("dimmer", "pan", "panfine", "tilt", "tiltfine"));
    rig.type(4, "Cyan", {" cyan "});
    rig.context.show.fixtureTypeCount = 4;
    EXPECT_THAT(fxToolChannelTypes(rig.context.show), ::testing::Contains("CMY"));
}

TEST_F(FxToolControlsTest, StepRangeArrowsStopAtTheEndsAndActivationResetsThem)
{
    controls.load();
    controls.UpdnStart(true);
    controls.UpdnEnd(false);
    EXPECT_EQ(model.stepStart, 2);
    EXPECT_EQ(model.stepEnd, 9);
    // Twenty more clicks are far more than the range holds, so both ends must run into their
    // limits: the start at 10, the end at 1.
    for (int i = 0; i < 20; ++i) {
        controls.UpdnStart(true);
        controls.UpdnEnd(false);
    }
    EXPECT_EQ(model.fromChText, "10"); // From Step may pass To Step
    EXPECT_EQ(model.toChText, "1");
    // Activation throws away the crossed range and takes the whole playback again, in the numbers
    // as well as in the boxes.
    controls.Form_Activate();
    EXPECT_EQ(model.stepStart, 1);
    EXPECT_EQ(model.stepEnd, 10);
    EXPECT_EQ(model.fromChText, "1");
}

// The desk's play hands over the running steps; an open tool redraws its boxes from the notice.
TEST_F(FxToolControlsTest, StepRangeFromTheDeskFillsTheBoxesAndTellsTheWindows)
{
    controls.load();
    int redraws = 0;
    // Subscribed after load(), so that the count holds just the notices of setStepRange: one for
    // both ends together, not one each.
    const Subscription heard = model.shapeRefreshed.subscribe([&redraws] { ++redraws; });
    model.setStepRange(3, 7);
    EXPECT_EQ(model.stepStart, 3);
    EXPECT_EQ(model.stepEnd, 7);
    EXPECT_EQ(model.fromChText, "3");
    EXPECT_EQ(model.toChText, "7");
    EXPECT_EQ(redraws, 1);
}

TEST_F(FxToolControlsTest, OffsetAndRotationArrows)
{
    // One row is one click: which arrow, which box it works on, and the text before and after. At
    // its upper limit a box goes to 1 in either direction: 4 for the fixture offset, 10 for the
    // step offset, 360 for the rotation. Rotation goes up by 5 and tests the limit before adding,
    // so 359 becomes 364. The lower ends hold: 0 for fixture offset and rotation, -10 for the step
    // offset.
    struct Case {
        const char* what;
        void (FxToolControls::*arrow)(bool);
        std::string ShapeGeneratorService::*box;
        std::string before;
        bool up;
        std::string after;
    };
    // 4 fixtures, 10 steps.
    const Case cases[] = {
        {"fixture offset up at the count", &FxToolControls::UpDownFixtureOffset,
         &ShapeGeneratorService::Offsettxt, "4", true, "1"},
        {"fixture offset down at the count", &FxToolControls::UpDownFixtureOffset,
         &ShapeGeneratorService::Offsettxt, "4", false, "1"},
        {"fixture offset down at 1", &FxToolControls::UpDownFixtureOffset, &ShapeGeneratorService::Offsettxt,
         "1", false, "0"},
        {"fixture offset down below 1 stays", &FxToolControls::UpDownFixtureOffset,
         &ShapeGeneratorService::Offsettxt, "0", false, "0"},
        {"step offset up at M", &FxToolControls::UpDown5, &ShapeGeneratorService::ShiftTxt, "10", true, "1"},
        {"step offset down at M", &FxToolControls::UpDown5, &ShapeGeneratorService::ShiftTxt, "10", false,
         "1"},
        {"step offset down to -M", &FxToolControls::UpDown5, &ShapeGeneratorService::ShiftTxt, "-9", false,
         "-10"},
        {"step offset stops at -M", &FxToolControls::UpDown5, &ShapeGeneratorService::ShiftTxt, "-10", false,
         "-10"},
        {"step offset above M stays", &FxToolControls::UpDown5, &ShapeGeneratorService::ShiftTxt, "12", true,
         "12"},
        {"rotate up 355", &FxToolControls::UpDown3, &ShapeGeneratorService::RotateTXT, "355", true, "360"},
        {"rotate up 359", &FxToolControls::UpDown3, &ShapeGeneratorService::RotateTXT, "359", true, "364"},
        {"rotate up 360", &FxToolControls::UpDown3, &ShapeGeneratorService::RotateTXT, "360", true, "1"},
        {"rotate down 360", &FxToolControls::UpDown3, &ShapeGeneratorService::RotateTXT, "360", false, "1"},
        {"rotate down 1", &FxToolControls::UpDown3, &ShapeGeneratorService::RotateTXT, "1", false, "0"},
        {"rotate down 0 stays", &FxToolControls::UpDown3, &ShapeGeneratorService::RotateTXT, "0", false, "0"},
        {"an empty box stays", &FxToolControls::UpDown3, &ShapeGeneratorService::RotateTXT, "", true, ""},
        {"a box of text stays", &FxToolControls::UpDown5, &ShapeGeneratorService::ShiftTxt, "ab", true, "ab"},
    };
    for (const Case& c : cases) {
        // The member pointers let one loop serve all the arrows; c.box and c.arrow are looked up
        // first and then applied to the model and the controls.
        model.*c.box = c.before;
        model.Offset2 = "x";
        (controls.*c.arrow)(c.up);
        EXPECT_EQ(model.*c.box, c.after) << c.what;
    }
    // The fixture offset's second view follows, except below 1.
    model.Offsettxt = "2";
    controls.UpDownFixtureOffset(true);
    EXPECT_EQ(model.Offset2, "3");
    // At 0 the click changes nothing, so the second view is not written either and keeps the 3 of
    // the click before.
    model.Offsettxt = "0";
    controls.UpDownFixtureOffset(false);
    EXPECT_EQ(model.Offset2, "3");
    // Rotate Tilt follows Rotate Pan, not the other way.
    model.RotateTXT = "355";
    controls.UpDown3(true);
    EXPECT_EQ(model.RotateYTxt, "360");
    // Rotate Tilt starts from the 360 it was just given and wraps to 1 by itself, while Rotate Pan
    // keeps its 360.
    controls.UpDown4(true);
    EXPECT_EQ(model.RotateYTxt, "1");
    EXPECT_EQ(model.RotateTXT, "360");
}

TEST_F(FxToolControlsTest, TypingANonDigitEmptiesTheBoxFirst)
{
    model.Offsettxt = "12";
    // The second argument says whether the key is a digit, and the result whether the box was
    // emptied. A digit leaves the 12 in place.
    EXPECT_FALSE(controls.keyTyped(FxToolControls::Box::Offsettxt, true));
    EXPECT_EQ(model.Offsettxt, "12");
    model.Offset2 = "12";
    EXPECT_TRUE(controls.keyTyped(FxToolControls::Box::Offsettxt, false));
    EXPECT_EQ(model.Offsettxt, "");
    EXPECT_EQ(model.Offset2, "12"); // typing does not refresh the second view
    // Both boxes start filled, to show that emptying Rotate Pan empties Rotate Tilt with it, as
    // its arrow also carries over.
    model.RotateTXT = model.RotateYTxt = "45";
    EXPECT_TRUE(controls.keyTyped(FxToolControls::Box::RotateTXT, false));
    EXPECT_EQ(model.RotateYTxt, "");
}

TEST_F(FxToolControlsTest, KeysStopAfterTheRotationBoxesUntilACommandRuns)
{
    using Box = FxToolControls::Box;
    EXPECT_TRUE(controls.keysReachHotKeys());
    controls.RotateTXT_Key();
    EXPECT_FALSE(controls.keysReachHotKeys()); // its release and what follows stay here

    controls.gotFocus(Box::Offsettxt);
    // Passing through a box that is not a rotation box opens the keys again, which gives the next
    // step an open state to start from.
    controls.lostFocus(Box::Offsettxt);
    EXPECT_TRUE(controls.keysReachHotKeys());

    controls.gotFocus(Box::RotateYTxt);
    controls.lostFocus(Box::RotateYTxt);
    EXPECT_FALSE(controls.keysReachHotKeys());
    // The click goes to the model, not to controls, so the keys open again only if the controls
    // learn of the model's command.
    model.Command1_Click(); // "Apply Rotation"
    EXPECT_TRUE(controls.keysReachHotKeys());
}

TEST_F(FxToolControlsTest, TheJoystickFrameSetsTheCentreUnlimited)
{
    // The centre falls as the mouse position grows, by about 146 for every 1290. It is not held
    // between 0 and 255: the ends give 275 and -18.
    for (const auto& [x, centre] : {std::pair{0, 275}, std::pair{1290, 129}, std::pair{2580, -18}}) {
        controls.Frame2_Mouse(x, x);
        EXPECT_EQ(model.centerX, centre) << x;
        EXPECT_EQ(model.centerY, centre) << x;
        // The marker sits 125 to the left of the mouse, so at position 0 it goes to -125 and is
        // not stopped at the frame's edge.
        EXPECT_EQ(controls.goboLeft, x - 125);
    }
}

} // namespace
} // namespace brillor::test
