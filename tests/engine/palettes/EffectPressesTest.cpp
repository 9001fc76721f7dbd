// Presses on the M FX, RGB FX and Media tabs against fake playbacks, a recording shape
// generator, RGB editor and video window: the shape written and recorded as an "m-fx"
// event (appended with Shift, even with nothing selected), the fade and the play; the RGB
// profile through its editor; the media file onto its layer at the right opacity and its
// step command into the right step.
#include "engine/palettes/EffectPresses.h"

#include "EffectTabsRig.h"
#include "engine/palettes/LibraryTabs.h"
#include "engine/palettes/MediaTab.h"
#include "engine/palettes/RgbEditorService.h"
#include "engine/palettes/ShapeGeneratorService.h"
#include "engine/show/PreferencesServices.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace brillor::test {
namespace {

namespace fs = std::filesystem;

struct RecordingShapes final : ShapeGeneratorService {
    bool ShapeGenerator(bool append, bool askForFile, const fs::path& file, int32_t sizeX, int32_t sizeY,
                        int32_t centerX, int32_t centerY, bool fromCurrentCenter) override
    {
        calls.push_back(std::string(append ? "append " : "from1 ") + (askForFile ? "ask " : "") +
                        file.filename().string() + " " + std::to_string(sizeX + sizeY + centerX + centerY) +
                        (fromCurrentCenter ? " centre" : ""));
        return true;
    }
    void setSize(int32_t, int32_t, int32_t, int32_t) override {}
    void setCenter(int32_t, int32_t) override {}
    void setCenterForAllSelected() override {}
    void activateForm() override {}
    void ShiftShape_Click() override {}
    void Command1_Click() override {}
    void makeCircle() override {}
    void makefigureEight() override {}
    void makeVerticalLine() override {}
    void makeHorizontalLine() override {}
    void makeAtomic() override {}
    void makeWiggle() override {}
    void makeSine() override {}
    void makePingPong() override {}
    void makeDiagonal() override {}
    void makeRandom() override {}
    void makeNone() override {}
    std::vector<std::string> calls;
};

struct RecordingRgb final : RgbEditorService {
    void executeRGBProfile(const fs::path& profile) override
    {
        if (fail)
            throw std::runtime_error("profile damaged");
        executed.push_back(profile);
    }
    void openRGBShortcut(const fs::path&) override {}
    void saveToFile(const std::string&, bool) override {}
    bool fail = false;
    std::vector<fs::path> executed;
};

struct RecordingVideo final : VideoWindowService {
    VideoGeometry geometry() override { return {}; }
    void setGeometry(const VideoGeometry&) override {}
    int32_t screenWidthPixels() override { return 1920; }
    int32_t screenHeightPixels() override { return 1080; }
    void clkVideoOptions_Click() override {}
    void showPreviewWindow() override {}
    void savePosition() override {}
    bool setFileName(const fs::path& file, const std::string& sequence, int32_t fade,
                     const std::string& settings) override
    {
        calls.push_back("load " + file.filename().string() + " " + sequence + " " + std::to_string(fade) + " [" +
                        settings + "]");
        return true;
    }
    void updateTransperancy(const std::string& sequence, int32_t value) override
    {
        calls.push_back("opacity " + sequence + " " + std::to_string(value));
    }
    std::vector<std::string> calls;
};

class EffectPressesTest : public ::testing::Test {
protected:
    EffectPressesTest()
    {
        presses.services().video = &video;
        r.rig.ctx.show.currentPlayback = 1;
    }
    FakePlaybackWindow& playback() { return r.rig.playback(1); }
    void shapeTab(const std::vector<std::string>& names)
    {
        for (const std::string& n : names)
            r.write("Shapes/" + n + ".ASH");
        FileList files;
        files.setPattern(LibraryTabs::kShapePattern);
        ASSERT_TRUE(files.setPath(r.rig.dir.path() / "Shapes"));
        r.model.setTabButtons(LibraryTabs::libraryButtons(EffectLibrary::Shapes, files, r.rig.dir.path(), 9000));
    }
    void mediaTab(const std::string& name)
    {
        r.write("Palettes/Demo/Misc3/" + name);
        r.model.setTabButtons(MediaTab::mediaButtons(r.mediaFolder(), {name}, 9000));
    }
    bool logged(const std::string& call) const
    {
        return std::find(r.rig.log->begin(), r.rig.log->end(), call) != r.rig.log->end();
    }

    EffectTabsRig r;
    RecordingShapes shapes;
    RecordingRgb rgb;
    RecordingVideo video;
    std::vector<int32_t> played;
    std::vector<std::string> told;
    int32_t grandMaster = 100;
    // The stage's selection, the desk's plays, the grand master and the operator's messages
    // of the fixture; the wheels' media settings fixed; the step shift the desk's.
    struct Peers final : EffectPressPort {
        explicit Peers(EffectPressesTest& t) : test(t) {}
        bool isSelected(int32_t f) const override { return test.r.rig.selected.count(f) > 0; }
        void play(int32_t playback) override { test.played.push_back(playback); }
        int32_t grandMaster() const override { return test.grandMaster; }
        std::string mediaSettings() const override { return "0:0:0:0:0:0:255:0:0"; }
        int32_t stepShift() const override { return test.r.rig.ctx.desk.shapeStepShift; }
        void tell(const std::string& text) override { test.told.push_back(text); }
        EffectPressesTest& test;
    } peers{*this};
    EffectPresses presses{r.model, EffectPressServices{r.rig.ctx, r.rig.ops, shapes, rgb, nullptr, nullptr}, peers};
};

TEST_F(EffectPressesTest, AShapeIsWrittenRecordedFadedIntoAndPlayed)
{
    shapeTab({"Circle", "Wave"});
    r.rig.selected = {1, 3};
    presses.runShapeShortcut(2, false);
    EXPECT_EQ(shapes.calls, (std::vector<std::string>{"from1 Wave.ASH 0 centre"}));
    ASSERT_EQ(playback().events->size(), 1U);
    const clsEvent& e = playback().events->back();
    EXPECT_EQ(e.eventName, "@Wave");
    EXPECT_EQ(e.eventType, "m-fx");
    EXPECT_EQ(e.eventStepNumber, 1);
    EXPECT_EQ(e.fixtureOffset, 1);
    EXPECT_EQ(e.eventFixtureNumbers(), "1,3,");
    EXPECT_TRUE(logged("1:fadeFromCurrent 1 real 0")) << "a stopped playback fades into step 1";
    EXPECT_EQ(played, (std::vector<int32_t>{1}));
    EXPECT_EQ(shapes.stepEnd, playback().steps);
}

TEST_F(EffectPressesTest, ShiftAppendsARunningChaseFadesIntoItsStepAndNoSelectionStillRecords)
{
    shapeTab({"Circle"});
    playback().running = true;
    r.rig.selected.clear();
    presses.runShapeShortcut(1, true);
    EXPECT_EQ(shapes.calls, (std::vector<std::string>{"append Circle.ASH 0 centre"}));
    EXPECT_TRUE(logged("1:fadeFromCurrent -1 real 0"));
    ASSERT_EQ(playback().events->size(), 1U);
    EXPECT_EQ(playback().events->back().eventFixtureNumbers(), "");
    EXPECT_EQ(played, (std::vector<int32_t>{1}));
    // No button, no shape.
    presses.runShapeShortcut(0, false);
    presses.runShapeShortcut(7, false);
    EXPECT_EQ(shapes.calls.size(), 1U);
}

TEST_F(EffectPressesTest, AnRgbProfileGoesThroughTheEditorAndItsFailureIsTold)
{
    r.write("RGB/Fire.ACP");
    FileList files;
    files.setPattern(LibraryTabs::kRgbPattern);
    ASSERT_TRUE(files.setPath(r.rig.dir.path() / "RGB"));
    r.model.setTabButtons(LibraryTabs::libraryButtons(EffectLibrary::Rgb, files, r.rig.dir.path(), 9000));
    presses.runRGBEffect(0);
    EXPECT_TRUE(rgb.executed.empty());
    presses.runRGBEffect(1);
    EXPECT_EQ(rgb.executed, (std::vector<fs::path>{r.rig.dir.path() / "RGB" / "Fire.ACP"}));
    rgb.fail = true;
    presses.runRGBEffect(1);
    EXPECT_EQ(told, (std::vector<std::string>{"Error in Activate RGB:profile damaged"}));
}

TEST_F(EffectPressesTest, TheLabelPressLoadsThePresetLayerAtFullOpacity)
{
    mediaTab("A1-Stage Wash.bmp");
    playback().currentStep = 3;
    presses.mediaPress(1, false);
    EXPECT_EQ(video.calls,
              (std::vector<std::string>{"load A1-Stage Wash.bmp preset 1 []", "opacity preset 255"}));
    const std::string command = "8,Demo\\Misc3\\A1-Stage Wash.bmp,100,0:0:0:0:0:0:255:0:0";
    EXPECT_EQ(playback().commands, (std::map<int32_t, std::string>{{3, command}}));
    // A running chase keeps it in its first step (and the current one).
    playback().commands.clear();
    playback().running = true;
    presses.mediaPress(1, false);
    EXPECT_EQ(playback().commands, (std::map<int32_t, std::string>{{0, command}, {1, command}}));
}

TEST_F(EffectPressesTest, ThePicturePressUsesTheLoadedSequencesLayerAtTheGrandMaster)
{
    mediaTab("A2-clip.mp4");
    grandMaster = 50; // 127.5: to the even 128
    playback().sequenceFile = "Demo\\Page 1\\Colour Chase.ASQ";
    presses.mediaPress(1, true);
    const std::string settings = "[0:0:0:0:0:0:255:0:0]";
    EXPECT_EQ(video.calls, (std::vector<std::string>{"load A2-clip.mp4 Demo\\Page 1\\Colour Chase.ASQ 1 " + settings,
                                                     "opacity Demo\\Page 1\\Colour Chase.ASQ 128",
                                                     "opacity preset 128"}));
    video.calls.clear();
    playback().sequenceFile.clear();
    grandMaster = 100;
    presses.mediaPress(1, true);
    EXPECT_EQ(video.calls, (std::vector<std::string>{"load A2-clip.mp4 preset 1 " + settings, "opacity preset 255"}));
    EXPECT_EQ(EffectPresses::grandMasterOpacity(50), 128);
    EXPECT_EQ(EffectPresses::grandMasterOpacity(0), 0);
}

} // namespace
} // namespace brillor::test
