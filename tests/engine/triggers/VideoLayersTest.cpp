// The video output's layer rules on a compositor that records what it is asked: who owns
// which layer, what a load, a level, a fade-out and a clear send, the wheel conversions,
// the place a sequence's button gives its layer, and the settings text from step commands.
#include "engine/triggers/VideoLayers.h"

#include "engine/core/IniFile.h"
#include "engine/show/clsEvent.h"
#include "engine/triggers/MediaParameterString.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brillor {
namespace {

namespace fs = std::filesystem;

// Turns each request into one line of text, so a test can compare what was sent, in which order,
// and that nothing else was sent. It keeps no picture of the layers' state.
class RecordingCompositor final : public LayerCompositor {
public:
    int32_t outputWidth() const override { return width; }
    int32_t outputHeight() const override { return height; }
    void showPicture(int32_t layer, const fs::path& file, int32_t level) override
    {
        // Only the file name is recorded, so the expected lines do not depend on the folder or on
        // how a platform writes its separators.
        add("picture " + std::to_string(layer) + " " + file.filename().string() + " " + std::to_string(level));
    }
    void showVideo(int32_t layer, const fs::path& file, const LayerRect& r, int32_t level) override
    {
        add("video " + std::to_string(layer) + " " + file.filename().string() + rect(r) + " " + std::to_string(level));
    }
    void setRectangle(int32_t layer, const LayerRect& r, int32_t level) override
    {
        add("rect " + std::to_string(layer) + rect(r) + " " + std::to_string(level));
    }
    void setLevel(int32_t layer, int32_t level) override
    {
        add("level " + std::to_string(layer) + " " + std::to_string(level));
    }
    void setColour(int32_t layer, ColourAdjustment kind, int32_t value) override
    {
        // The kind is recorded as its enumerator's number, so the expected lines depend on the
        // order in which ColourAdjustment declares its values.
        add("colour " + std::to_string(layer) + " " + std::to_string(static_cast<int>(kind)) + " " +
            std::to_string(value));
    }
    void setRate(int32_t layer, double rate) override
    {
        // std::to_string writes six decimals; the first four characters leave 2.040000 as 2.04.
        // This gives two decimals for rates from 0 up to below 10.
        add("rate " + std::to_string(layer) + " " + std::to_string(rate).substr(0, 4));
    }
    void moveContent(int32_t from, int32_t to) override
    {
        add("move " + std::to_string(from) + " " + std::to_string(to));
    }
    void clearLayer(int32_t layer) override { add("clear " + std::to_string(layer)); }

    // Hands over the calls and leaves the list empty, so each take() shows just what was sent
    // since the one before.
    std::vector<std::string> take()
    {
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }

    int32_t width = 1024;
    int32_t height = 768;
    std::vector<std::string> calls;

private:
    // Starts with its own space, which is why the callers add none before it: layer 100 with the
    // full output becomes "100 0,0,1024x768".
    static std::string rect(const LayerRect& r)
    {
        return " " + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.width) + "x" +
               std::to_string(r.height);
    }
    void add(std::string call) { calls.push_back(std::move(call)); }
};

using Calls = std::vector<std::string>;

class VideoLayersTest : public ::testing::Test {
protected:
    VideoLayersTest() : layers(VideoLayerServices{compositor, dir.path() / "Sequences"})
    {
        // The layers reach the program through this seat, so it has to be taken before a test
        // loads or moves anything.
        seat = layers.program.take(program);
    }
    // The program the layers ask, answering from the test's fields.
    struct Program final : VideoLayerPort {
        explicit Program(VideoLayersTest& test) : t(test) {}
        int32_t grandMaster() const override { return t.grandMaster; }
        double buttonsWindowSize() const override { return t.buttonsSize; }
        // Stores a copy, so a test can look at the event after the call that sent it has returned.
        void sendEventToCurrentPlayback(clsEvent& e) override { t.events.push_back(e); }
        void log(const std::string& line) override { t.logged.push_back(line); }
        VideoLayersTest& t;
    };
    // This path is both the owner's name in the layer records and the way to its page folder. The
    // sequence file itself is never created.
    std::string sequence(const std::string& page, const std::string& name) const
    {
        return (dir.path() / "Sequences" / page / (name + ".asq")).string();
    }
    // Writes the button's position under a section named after the sequence, in the settings file
    // of the page folder.
    void place(const std::string& page, const std::string& name, int x, int y)
    {
        const fs::path ini = dir.path() / "Sequences" / page / "pageSetting.ini";
        fs::create_directories(ini.parent_path());
        writeIniString(ini, name, "x", std::to_string(x));
        writeIniString(ini, name, "y", std::to_string(y));
    }

    test::TempDir dir;
    RecordingCompositor compositor;
    int32_t grandMaster = 100;
    double buttonsSize = 10000;
    std::vector<clsEvent> events;
    std::vector<std::string> logged;
    // Order matters here: members are built from top to bottom and destroyed in reverse. The
    // layers are given the compositor and a path from dir, and the seat, declared last, is
    // released while both the layers and the program still exist.
    Program program{*this};
    VideoLayers layers;
    Subscription seat;
};

TEST_F(VideoLayersTest, ASequenceOwnsOneLayerThatAnotherFileReusesAtZero)
{
    const std::string chase = sequence("Page 1", "Chase");
    EXPECT_FALSE(layers.setFileName("/m/A1-Sky.jpg", chase, 100, "128:128:128:128:125:128:128:128:128"));
    EXPECT_EQ(layers.currentLayer(), 100);
    EXPECT_EQ(layers.layerOwner(100), chase);
    // A sequence's file is loaded at level 0 and the settings follow. Wheel value 128 gives left
    // 128 x 1024 / 255 - 512 = 2 and width 514, and a rate value of 125 gives 1.00. The closing
    // rectangle is what raises the level to 255.
    EXPECT_EQ(compositor.take(), (Calls{"picture 100 A1-Sky.jpg 0", "rect 100 0,0,1024x768 0", "colour 100 0 1",
                                        "colour 100 1 0", "colour 100 2 0", "colour 100 3 0", "rate 100 1.00",
                                        "rect 100 2,2,514x386 255"}));
    // The same file again changes nothing.
    layers.setFileName("/m/A1-Sky.jpg", chase, 100, "0:0:0:0:0:0:0:0:0");
    EXPECT_TRUE(compositor.take().empty());
    // Another file: the same layer at 0, in the layer's place, its settings not applied.
    layers.setFileName("/m/A2-Intro.WMV", chase, 100, "0:0:0:0:0:0:0:0:0");
    EXPECT_EQ(compositor.take(), Calls{"video 100 A2-Intro.WMV 2,2,514x386 0"});
    EXPECT_EQ(layers.layerFile(100), fs::path("/m/A2-Intro.WMV"));
    ASSERT_TRUE(layers.layerInfo(100));
    // Brightness 1 belongs to the first load's 128. Had the zeros of the second load been applied,
    // it would be -255.
    EXPECT_EQ(layers.layerInfo(100)->brightness, 1);
    // A second sequence takes the next free layer.
    layers.setFileName("/m/A1-Sky.jpg", sequence("Page 1", "Other"), 100, "");
    EXPECT_EQ(layers.currentLayer(), 101);
}

TEST_F(VideoLayersTest, ExtensionsDecideWhatIsShownButEveryFileIsRecorded)
{
    struct Case {
        const char* file;
        const char* call; // empty: nothing sent
    };
    for (const Case& c : {Case{"a.JPG", "picture 150 a.JPG 255"}, Case{"b.gif", "picture 150 b.gif 255"},
                          Case{"c.Bmp", "picture 150 c.Bmp 255"}, Case{"d.ico", "picture 150 d.ico 255"},
                          Case{"e.WMV", "video 150 e.WMV 0,0,1024x768 255"}, Case{"f.mov", "video 150 f.mov 0,0,1024x768 255"},
                          Case{"g.mp4", "video 150 g.mp4 0,0,1024x768 255"}, Case{"h.AVI", "video 150 h.AVI 0,0,1024x768 255"},
                          Case{"i.png", ""}, Case{"j.mpg", ""}}) {
        SCOPED_TRACE(c.file);
        // Forgets the layer of the case before, so that each file is loaded onto an empty layer
        // 150.
        layers.closed();
        compositor.take();
        EXPECT_TRUE(layers.setFileName(fs::path("/m") / c.file, "preset", 1, ""));
        const Calls calls = compositor.take();
        if (std::string(c.call).empty())
            EXPECT_TRUE(calls.empty());
        else
            EXPECT_EQ(calls.empty() ? std::string() : calls.front(), c.call);
        // Checked for the files that are not shown as well: a .png sends nothing to the compositor
        // but is still recorded on its layer.
        EXPECT_EQ(layers.layerFile(150), fs::path("/m") / c.file);
    }
}

TEST_F(VideoLayersTest, APresetLoadGoesTo150AtFullAndRecordsAMediaEvent)
{
    // Set to 40 to show that the load ignores it: the picture still goes out at 255.
    grandMaster = 40;
    EXPECT_TRUE(layers.setFileName("/m/A1-Stage Wash.bmp", "preset", 1, ""));
    EXPECT_EQ(compositor.take(), (Calls{"picture 150 A1-Stage Wash.bmp 255", "rect 150 0,0,1024x768 255"}));
    EXPECT_EQ(layers.currentLayer(), 150);
    // The preset layer has no owner on record, although level changes under the name "preset" do
    // reach it.
    EXPECT_EQ(layers.layerOwner(150), "");
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events[0].eventType, "Media");
    EXPECT_EQ(events[0].eventName, "A1-Stage Wash");
    EXPECT_EQ(events[0].eventStepNumber, 1);
    EXPECT_EQ(events[0].eventFixtureNumbers(), "1");
    // The palette's grand master reaches the preset layer by its name.
    layers.updateTransperancy("preset", 255);
    // The load left layer 150 at 255, so the call above this one repeats the level and sends
    // nothing; 102 is the first change.
    layers.updateTransperancy("preset", 102);
    EXPECT_EQ(compositor.take(), Calls{"level 150 102"});
    // A sequence loading the same file takes it off the preset layer.
    layers.setFileName("/m/A1-Stage Wash.bmp", sequence("P", "S"), 100, "");
    const Calls calls = compositor.take();
    EXPECT_EQ(calls.back(), "clear 150");
    EXPECT_TRUE(layers.layerFile(150).empty());
    // The lookup takes the file name without its extension. It finds 100 because the preset layer
    // no longer holds the file.
    EXPECT_EQ(layers.returnMediaFile("A1-Stage Wash"), 100);
}

TEST_F(VideoLayersTest, LevelsFollowTheOwnerAndOnlyChangesAreSent)
{
    const std::string chase = sequence("P", "Chase");
    layers.setFileName("/m/a.mp4", chase, 100, "");
    compositor.take();
    // The load already sent level 0, so this call is no change. Of the five calls two get through:
    // 128 once, and 300 held at 255; "nobody" owns no layer.
    layers.updateTransperancy(chase, 0);
    layers.updateTransperancy(chase, 128);
    layers.updateTransperancy(chase, 128);
    layers.updateTransperancy(chase, 300);
    layers.updateTransperancy("nobody", 50);
    EXPECT_EQ(compositor.take(), (Calls{"level 100 128", "level 100 255"}));
    // The wheels place the current layer at full level whatever the master.
    layers.moveLayer(128, 128, 255, 255, 0, 255);
    EXPECT_EQ(compositor.take(), Calls{"rect 100 2,2,1024x768 255"});
    layers.updateTransperancy(chase, 255);
    // The rectangle above carried level 255 and the layer remembers it, so asking for 255 again
    // sends nothing.
    EXPECT_TRUE(compositor.take().empty());
}

TEST_F(VideoLayersTest, AClearingFadeOutFreesItsLayerThePresetAndTheLayersShowingThePresetsFile)
{
    const std::string a = sequence("P", "A");
    const std::string b = sequence("P", "B");
    const std::string c = sequence("P", "C");
    layers.setFileName("/m/a.mp4", a, 100, "");
    layers.setFileName("/m/shared.jpg", b, 100, "");
    layers.setFileName("/m/c.mp4", c, 100, "");
    // Loading the shared file as the preset leaves the sequence's copy on layer 101 in place. Both
    // layers now show it, which the fade-out below relies on.
    layers.setFileName("/m/shared.jpg", "preset", 1, "");
    compositor.take();
    layers.doneWithFade(a);
    // Layer 100 goes because its owner faded out, 101 because it shows the same file as the
    // preset, and 150 because it is the preset. Layer 102 shows a different file and stays.
    EXPECT_EQ(compositor.take(), (Calls{"clear 100", "clear 101", "clear 150"}));
    EXPECT_EQ(layers.layerOwner(102), c);
    EXPECT_TRUE(layers.layerOwner(100).empty());
    // The freed layer is taken again, and clearing everything clears what is left.
    layers.setFileName("/m/d.mp4", sequence("P", "D"), 100, "");
    EXPECT_EQ(layers.currentLayer(), 100);
    compositor.take();
    layers.clearall();
    EXPECT_EQ(compositor.take(), (Calls{"clear 100", "clear 102"}));
    // Zero means that no layer shows the file; real layers here start at 100.
    EXPECT_EQ(layers.returnMediaFile("c"), 0);
}

TEST_F(VideoLayersTest, AButtonsPlaceOnItsPageChoosesWhereTheSearchStarts)
{
    place("Page 1", "Origin", 0, 0);
    place("Page 1", "Middle", 2500, 2500);
    place("Page 1", "Corner", 6000, 4000);
    EXPECT_EQ(layers.findFreeLayer(sequence("Page 1", "Origin")), 100);
    EXPECT_EQ(layers.findFreeLayer(sequence("Page 1", "Middle")), 125);
    // Zero is the answer when the search finds no layer for this position, and the load further
    // down depends on it. Asking does not reserve a layer.
    EXPECT_EQ(layers.findFreeLayer(sequence("Page 1", "Corner")), 0);
    layers.setFileName("/m/a.mp4", sequence("Page 1", "Middle"), 100, "");
    EXPECT_EQ(layers.findFreeLayer(sequence("Page 1", "Middle")), 126);
    // Page settings outside the Sequences folder are not read: the place is the origin.
    place("../Elsewhere", "Far", 6000, 4000);
    // Had the position 6000, 4000 been read, the answer would be 0, as for Corner; 100 is the
    // answer for the origin. The second path begins inside Sequences and leaves it through "..",
    // and must be treated the same.
    EXPECT_EQ(layers.findFreeLayer((dir.path() / "Elsewhere" / "Far.asq").string()), 100);
    EXPECT_EQ(layers.findFreeLayer((dir.path() / "Sequences" / ".." / "Elsewhere" / "Far.asq").string()), 100);
    // No free layer: nothing loaded, nothing recorded, a log line.
    compositor.take();
    EXPECT_FALSE(layers.setFileName("/m/b.mp4", sequence("Page 1", "Corner"), 100, ""));
    EXPECT_TRUE(compositor.take().empty());
    ASSERT_EQ(logged.size(), 1U);
    // Finding the text at position 0 means the line starts with it; what follows is left open.
    EXPECT_EQ(logged[0].rfind("SetFileName MEdiaPlayer: ", 0), 0U);
}

TEST_F(VideoLayersTest, WheelValuesBecomeTheOutputsSettings)
{
    // The scale is not even around its middle: one step below 128 gives -50, one step above gives
    // 3. Contrast likewise ends at 99 above but at -100 below.
    EXPECT_EQ(VideoLayers::saturationOf(127), -50);
    EXPECT_EQ(VideoLayers::saturationOf(128), 0);
    EXPECT_EQ(VideoLayers::saturationOf(129), 3);
    EXPECT_EQ(VideoLayers::saturationOf(255), 206);
    EXPECT_EQ(VideoLayers::saturationOf(0), -100);
    EXPECT_EQ(VideoLayers::contrastOf(255), 99);
    EXPECT_EQ(VideoLayers::contrastOf(0), -100);
    EXPECT_EQ(VideoLayers::hueOf(0), -180);
    EXPECT_EQ(VideoLayers::hueOf(255), 180);
    EXPECT_EQ(VideoLayers::brightnessOf(128), 1);
    EXPECT_EQ(VideoLayers::brightnessOf(0), -255);
    // A value beyond the wheel's range is held at the end of the scale instead of running past
    // 255.
    EXPECT_EQ(VideoLayers::brightnessOf(400), 255);
    // The rate is the wheel value divided by 125, so 125 is normal speed and 255 / 125 is 2.04.
    EXPECT_DOUBLE_EQ(VideoLayers::rateOf(125), 1.0);
    EXPECT_DOUBLE_EQ(VideoLayers::rateOf(255), 2.04);
    // The value is spread over the output's width and shifted by half of it: 255 gives 1024 - 512
    // = 512.
    EXPECT_EQ(VideoLayers::positionOf(0, 1024), -512);
    EXPECT_EQ(VideoLayers::positionOf(255, 1024), 512);
    EXPECT_EQ(VideoLayers::sizeOf(255, 1024), 1024);
    EXPECT_EQ(VideoLayers::sizeOf(255, 768), 768);
}

TEST_F(VideoLayersTest, WheelsActOnTheCurrentLayerAndRateChangesAreThrottled)
{
    // No layer loaded yet: the wheels change nothing.
    layers.setBrightness(200, 0);
    layers.moveLayer(0, 0, 255, 255, 0, 255);
    layers.setRate(125, 0, 10.0);
    EXPECT_TRUE(compositor.take().empty());

    layers.setFileName("/m/a.mp4", sequence("P", "A"), 100, "");
    compositor.take();
    layers.setRate(125, 0, 20.0);
    layers.setRate(255, 0, 20.05);
    layers.setRate(255, 0, 20.15);
    // The change at 20.05 comes too soon after the one at 20.0 and is dropped, not kept for later;
    // the rate 2.04 goes out because the call at 20.15 asks for it again.
    EXPECT_EQ(compositor.take(), (Calls{"rate 100 1.00", "rate 100 2.04"}));
    // The left and top wheels send no size: the layer keeps its own.
    layers.moveLayer(128, 128, 128, 128, 0, 255);
    layers.moveLayer(0, 0, 0, 0, 0, 255);
    // The second move passes zeros as sizes, yet the rectangle keeps 514x386 from the first. Just
    // the place changes, to minus half of the output in each direction.
    EXPECT_EQ(compositor.take(), (Calls{"rect 100 2,2,514x386 255", "rect 100 -512,-384,514x386 255"}));
    ASSERT_TRUE(layers.layerInfo(100));
    EXPECT_EQ(layers.layerInfo(100)->leftPosition, -512);
}

TEST_F(VideoLayersTest, SettingsTextsFromStepCommandsAreHeldWithinRange)
{
    // Nine filled fields are the minimum: eight are refused, and so is a closing colon that leaves
    // the ninth empty.
    EXPECT_FALSE(MediaParameterString::parse(""));
    EXPECT_FALSE(MediaParameterString::parse("1:2:3:4:5:6:7:8"));
    EXPECT_FALSE(MediaParameterString::parse("1:2:3:4:5:6:7:8:"));
    const auto p = MediaParameterString::parse("999:-4:x:12.5:300:7:8:9:10");
    ASSERT_TRUE(p);
    // 999 and 300 are held at 255 and -4 at 0, "x" counts as 0, and 12.5 rounds to the even 12.
    // The tenth field is ignored.
    EXPECT_EQ(*p, (MediaParameters{255, 0, 0, 12, 255, 7, 8, 9, 10}));
    // Fewer than nine fields apply nothing.
    layers.setFileName("/m/a.jpg", sequence("P", "A"), 100, "1:2:3");
    // The file itself is still loaded, at level 0 and at the full size of the output; the layer
    // merely gets no settings record.
    EXPECT_EQ(compositor.take(), (Calls{"picture 100 a.jpg 0", "rect 100 0,0,1024x768 0"}));
    EXPECT_FALSE(layers.layerInfo(100));
}

TEST_F(VideoLayersTest, OnTopMovesTheSequencesLayerUpAndClosingEmptiesTheRecords)
{
    const std::string a = sequence("P", "A");
    layers.setFileName("/m/a.mp4", a, 100, "");
    compositor.take();
    layers.setLayerOntop(a);
    EXPECT_EQ(compositor.take(), Calls{"move 100 140"});
    // The owner moves along with the content, so later levels for this sequence go to 140 without
    // the caller knowing about the move.
    EXPECT_EQ(layers.layerOwner(140), a);
    EXPECT_TRUE(layers.layerOwner(100).empty());
    EXPECT_EQ(layers.currentLayer(), 140);
    layers.updateTransperancy(a, 77);
    EXPECT_EQ(compositor.take(), Calls{"level 140 77"});
    // After the output closed, the same file loads again and is shown.
    layers.closed();
    EXPECT_EQ(layers.currentLayer(), 0);
    layers.setFileName("/m/a.mp4", a, 100, "");
    // Without closed() a repeated load of the same file sends nothing. With the records emptied it
    // is sent in full, and the search starts at 100 again instead of returning to 140.
    EXPECT_EQ(compositor.take(), Calls{"video 100 a.mp4 0,0,1024x768 0"});
}

} // namespace
} // namespace brillor
