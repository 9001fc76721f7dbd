// The RGB editor's model: the sliders' rules, profiles opened, saved and applied, the stripes.

#include "ColourRig.h"

#include "engine/effects/RgbEditorModel.h"
#include "engine/mainwindow/PlaybackOperations.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace brillor::test {
namespace {

using Values = std::vector<int32_t>;

// The palette window and the colour dialog around the editor: the undo caption, the RGB
// tab's openings and the colours offered, answered from the test's list (none: cancelled).
class RgbEditorModelTest : public ::testing::Test, public RgbEditorPort {
protected:
    // Runs once all members exist, including undo, colours and offered, which are declared after
    // editor, so a callback through the port during load() finds them ready.
    RgbEditorModelTest() { editor.load(); }
    std::optional<int32_t> askColour(int32_t initial) override
    {
        // Noted before the cancel check, so a cancelled request still leaves its initial colour in
        // offered.
        offered.push_back(initial);
        if (colours.empty())
            return std::nullopt;
        const int32_t c = colours.front();
        colours.erase(colours.begin());
        return c;
    }
    void showUndoCount(int32_t n) override { undo = "UNDO:" + std::to_string(n); }
    void openRgbTab() override { ++rgbTabOpened; }
    void changed() override {}
    // Writes straight through RgbProfileFile, leaving the editor's own list and sliders as they
    // were. The colours come out as 0x10, 0x20, 0x30 and so on; the name is given without its
    // extension.
    std::filesystem::path profile(const std::string& name, int32_t colours, int32_t steps, int32_t phase = 0)
    {
        RgbProfile p{{}, steps, phase, 0, true};
        for (int32_t i = 0; i < colours; ++i)
            p.colours.push_back(0x10 * (i + 1));
        const auto file = editor.rgbFolder() / (name + ".ACP");
        // An empty string means the save succeeded. EXPECT is used because ASSERT needs a function
        // returning void.
        EXPECT_EQ(RgbProfileFile::save(file, p), "");
        return file;
    }

    // Must stay declared above editor, whose constructor takes parts of it.
    ColourRig rig;
    RgbEditorModel editor{rig.rgb, rig.steps, rig.prompter, rig.dir.path(), *this};
    std::string undo;
    int rgbTabOpened = 0;
    std::vector<int32_t> colours;
    std::vector<int32_t> offered;
};

// The file asks for 30 steps. Opening it while stopped cuts the slider to twice the four colours,
// 8; applying it gives neither 30 nor 8 but 20.
TEST_F(RgbEditorModelTest, LoadedStoppedShowsTwiceTheColoursAppliedGivesAtLeast20)
{
    rig.add(ColourRig::Rgbw, 2, 1);
    rig.selectAll();
    rig.stepsOf(1, 5); // an undo point needs a step
    const auto file = profile("Four", 4, 30);
    editor.openRGBShortcut(file);
    EXPECT_EQ(editor.colorList.size(), 4u);
    EXPECT_EQ(editor.stepsSlider.max, 8);
    EXPECT_EQ(editor.stepsSlider.value, 8);
    EXPECT_EQ(editor.createChaseColour, RgbEditorModel::kRed);

    editor.executeRGBProfile(file);
    EXPECT_EQ(editor.numberOfSteps, 20);
    EXPECT_EQ(rig.playback(1).stepCount, 20);
    EXPECT_EQ(undo, "UNDO:1");
}

// Three numbers compete here: 30 in the file, the lower bound of 20, and the 48 steps of the
// running playback, which win.
TEST_F(RgbEditorModelTest, AppliedWhileRunningTakesThePlaybacksSteps)
{
    rig.add(ColourRig::Rgbw, 2, 1);
    rig.selectAll();
    rig.stepsOf(1, 48);
    rig.steps.startFromCurrent();
    editor.executeRGBProfile(profile("Four", 4, 30));
    EXPECT_EQ(rig.playback(1).stepCount, 48);
}

TEST_F(RgbEditorModelTest, TheStepSlidersChangeHandlerSetsTheOtherRanges)
{
    rig.add(ColourRig::Rgbw, 3, 1);
    rig.selectAll();
    editor.colorList = {1, 2};
    editor.stepsChange(5);
    EXPECT_EQ(editor.fixtureSlider.max, 1); // half of 3, rounded down
    EXPECT_EQ(editor.phaseSlider.max, 4);
    EXPECT_EQ(editor.numberOfSteps, 20);
    editor.colorList.clear();
    // colorList is a plain list, so clearing it moves no slider; the ranges follow when
    // setSliderRanges() runs.
    editor.setSliderRanges();
    EXPECT_EQ(editor.stepsSlider.max, 20);
    EXPECT_EQ(editor.fixtureSlider.max, 6);
    editor.clkClearProfile();
    EXPECT_EQ(editor.stepsSlider.max, 1); // never below its minimum
}

TEST_F(RgbEditorModelTest, ApplyingRecordsAnRgbFxEventOfTheSelection)
{
    rig.add(ColourRig::Rgbw, 4, 1);
    // Fixture 2 is left out, so neither a range nor the whole rig could pass for the selection.
    rig.selected = {1, 3, 4};
    editor.executeRGBProfile(profile("Warm", 3, 12, 2));
    const SharedEventCollection shared = rig.context.playbackOperations.getMyEventCollection(1);
    ASSERT_TRUE(shared);
    const EventCollection& events = *shared;
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].eventType, "RGB-fx");
    EXPECT_EQ(events[0].eventName, "Warm");
    EXPECT_EQ(events[0].eventStepNumber, 1);
    EXPECT_EQ(events[0].eventFixtureNumbers(), "1,3,4,");
    // The profile's phase of 2 is what the event keeps as its shapeOffset.
    EXPECT_EQ(events[0].shapeOffset, 2);
}

TEST_F(RgbEditorModelTest, APhaseBeyondTheSliderIsCutToItOnLoad)
{
    rig.add(ColourRig::Rgbw, 4, 1);
    rig.selectAll();
    rig.stepsOf(1, 5);
    // The editor's own writer keeps whatever phase it holds.
    editor.colorList = {0x0000FF, 0x00FF00, 0xFF0000};
    // The largest int32_t and 250 lie above the slider's end, -7 below its start, so the first two
    // must come back as the slider's maximum and the last as 0.
    for (const int32_t phase : {2147483647, 250, -7}) {
        editor.phaseOffset = phase;
        // Picked in the dialog, which asked itself before the profile is replaced.
        rig.prompter.fileAnswers = {std::string("Wide.ACP")};
        editor.saveRGBShortcut();
        const auto file = editor.rgbFolder() / "Wide.ACP";
        // Proves that the file holds the phase uncut, so the cut seen below comes from opening it.
        ASSERT_EQ(RgbProfileFile::load(file).phaseOffset, phase);

        editor.openRGBShortcut(file);
        // The slider keeps its end (its designed 100 at most, twice the colours at least).
        EXPECT_LE(editor.phaseSlider.max, 100);
        EXPECT_GE(editor.phaseSlider.max, 6);
        EXPECT_EQ(editor.phaseOffset, std::clamp(phase, 0, editor.phaseSlider.max)) << phase;
        EXPECT_EQ(editor.lblPahseOffsetNumber, std::to_string(editor.phaseOffset));
        editor.executeRGBProfile(file);
        EXPECT_GE(editor.phaseOffset, 0);
        EXPECT_LE(editor.phaseOffset, 100);
        EXPECT_EQ(rig.playback(1).stepCount, 20) << "the chase is made whole";
    }
}

TEST_F(RgbEditorModelTest, ColoursAddedRemovedAndACancelledDialogAddsNothing)
{
    colours = {0x0000FF, 0x00FF00};
    editor.cmdAddColor_Click();
    editor.cmdAddColor_Click();
    editor.cmdAddColor_Click(); // cancelled
    EXPECT_EQ(editor.colorList, (Values{0x0000FF, 0x00FF00}));
    // An empty list offers 0, a filled one the colour added last. The third entry belongs to the
    // cancelled call.
    EXPECT_EQ(offered, (Values{0, 0x0000FF, 0x00FF00}));
    // Positions count from 1, so this removes 0x0000FF. Position 5 is past the end and changes
    // nothing.
    editor.lblColor_Click(1);
    editor.lblColor_Click(5);
    EXPECT_EQ(editor.colorList, (Values{0x00FF00}));
}

TEST_F(RgbEditorModelTest, StripesAreSeventyTwoOverTheColoursWideAndEightWidthsApart)
{
    editor.colorList = {0x0000FF};
    editor.clkClearProfile();
    editor.colorList = {0x0000FF};
    colours = {0x00FF00, 0xFF0000};
    editor.cmdAddColor_Click();
    EXPECT_EQ(editor.stripeWidth(), 36);
    editor.cmdAddColor_Click();
    EXPECT_EQ(editor.stripeWidth(), 24);
    const auto s = editor.stripes();
    ASSERT_EQ(s.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Three colours give a width of 72 / 3 = 24, so the tops lie at 0, 192 and 384 twips.
        EXPECT_EQ(s[static_cast<std::size_t>(i)].topTwips, 8 * 24 * i);
        EXPECT_EQ(s[static_cast<std::size_t>(i)].widthPixels, 24);
    }
    editor.colorList = {0x0000FF};
    EXPECT_EQ(editor.stripeWidth(), 72);
    // Later lines lie over earlier ones; below every line the box stays black.
    editor.colorList = {0x0000FF, 0x00FF00};
    // The list keeps red in the low byte and the preview pixel has it in the high byte, so
    // 0x0000FF reads back as 0xFF0000; green is the same either way.
    EXPECT_EQ(editor.previewPixel(5, 0), 0xFF0000);
    EXPECT_EQ(editor.previewPixel(5, 26), 0x00FF00);
    editor.colorList.clear();
    EXPECT_EQ(editor.previewPixel(5, 20), 0);
}

TEST_F(RgbEditorModelTest, SavedThroughTheDialogWithItsPictureAndCancelsWriteNothing)
{
    editor.colorList = {0x0000FF, 0x00FF00, 0xFF0000};
    // One answer for each save: the first is cancelled, the second gives a bare name that receives
    // .ACP for the profile and .bmp for the picture.
    rig.prompter.fileAnswers = {std::nullopt, std::string("Copy")};
    editor.saveRGBShortcut();
    EXPECT_FALSE(std::filesystem::exists(editor.rgbFolder() / "Copy.ACP"));
    editor.saveRGBShortcut();
    EXPECT_EQ(std::filesystem::file_size(editor.rgbFolder() / "Copy.ACP"), 96u);
    const std::string bmp = readFileBytes(editor.pictureFolder() / "Copy.bmp");
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    // The two bitmap headers take 14 + 40 = 54 bytes; the other 4800 are pixels.
    EXPECT_EQ(bmp.size(), 54u + 40u * 120u);
    EXPECT_EQ(rgbTabOpened, 1);

    // Opening: a cancelled dialog and a missing file keep the list; the missing file is told.
    rig.prompter.fileAnswers = {std::nullopt};
    editor.clkLoadRGBProfile();
    editor.openRGBShortcut(editor.rgbFolder() / "Gone.ACP");
    EXPECT_EQ(editor.colorList.size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(editor.rgbFolder() / "Gone.ACP"));
    ASSERT_FALSE(rig.prompter.messages().empty());
    EXPECT_EQ(rig.prompter.messages().back().rfind("openRGBShortcut:", 0), 0u);

    // A name that climbs out of the folder throws to the caller, unlike the missing file above,
    // which ends as a message.
    EXPECT_THROW(editor.saveToFile("..\\escape", true), std::runtime_error);
}

TEST_F(RgbEditorModelTest, CreateChaseTurnsGreenAndTakesALongerRunningPlayback)
{
    rig.add(ColourRig::Rgbw, 2, 1);
    rig.selectAll();
    editor.colorList = {0x0000FF, 0x00FF00, 0xFF0000};
    editor.clkClearProfile();
    editor.colorList = {0x0000FF, 0x00FF00, 0xFF0000};
    // The maximum goes up before the value, so that 6 lies inside the slider's range when it is
    // set.
    editor.stepsSlider.setMax(6);
    editor.stepsSlider.setValue(6);
    editor.cmdCreateChase_Click();
    // The slider's 6 is taken as it is; the lower bound of 20 seen with executeRGBProfile() does
    // not apply here.
    EXPECT_EQ(rig.playback(1).stepCount, 6);
    EXPECT_EQ(editor.createChaseColour, RgbEditorModel::kGreen);

    rig.stepsOf(1, 30);
    editor.cmdCreateChase_Click();
    EXPECT_EQ(editor.stepsSlider.value, 30);
    EXPECT_EQ(rig.playback(1).stepCount, 30);
}

} // namespace
} // namespace brillor::test
