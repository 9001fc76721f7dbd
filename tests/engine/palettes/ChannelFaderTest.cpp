// One channel fader without widgets: its events in order, the live level and owner it
// writes by command and priority, its limits, the knob, the typed value, the auto-scroll
// schedule on a moved clock and the property display.
#include "FaderRig.h"

#include "engine/core/FileHelpers.h"

#include <gmock/gmock.h>

#include <fstream>

namespace brillor::test {
namespace {

using K = FaderEventKind;

class ChannelFaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rig.type(1, "Par", {"dimmer", "red"});
        rig.place(1, 1);
        f.myChannelNumber = 1;
        f.recordEvents = true;
        // Playback 2 is locked: its channels are out of reach of playback 1.
        rig.playback(2).priority = 10;
    }
    std::vector<K> kinds() const
    {
        std::vector<K> out;
        for (const FaderEvent& e : f.events)
            out.push_back(e.kind);
        return out;
    }
    int32_t level() const { return rig.level(1); }
    int32_t owner() const { return rig.owner(1); }

    FaderRig rig;
    ChannelFader f{&rig.tab.faderServices()};
};

struct CommandCase {
    const char* name;
    int32_t value;
    int32_t ownerBefore;
    std::function<void(ChannelFader&)> command;
    std::vector<K> events;
    int32_t level; // -1: untouched (stays 9)
    int32_t owner;
};

TEST_F(ChannelFaderTest, CommandsRaiseTheirEventsAndWriteByPriority)
{
    const std::vector<CommandCase> cases = {
        {"step up allowed", 254, 0, [](ChannelFader& x) { x.moveLines(-5); }, {K::change, K::change, K::change}, 255, 1},
        {"step at the top", 255, 0, [](ChannelFader& x) { x.moveLines(-5); }, {K::change}, -1, 0},
        {"step refused", 100, 2, [](ChannelFader& x) { x.moveLines(5); }, {K::change, K::change}, -1, 2},
        {"off right", 80, 3, [](ChannelFader& x) { x.offMouseDown(2); },
         {K::change, K::change, K::mouseDown, K::change, K::mouseUp}, 0, 0},
        {"off left", 80, 3, [](ChannelFader& x) { x.offMouseDown(1); },
         {K::change, K::change, K::mouseDown, K::change, K::mouseUp}, 0, 3},
        {"off refused", 80, 2, [](ChannelFader& x) { x.offMouseDown(2); }, {}, -1, 2},
        {"full", 80, 0, [](ChannelFader& x) { x.fullClick(); },
         {K::change, K::change, K::mouseDown, K::change, K::mouseUp}, 255, 1},
        {"typed 12.6", 80, 0, [](ChannelFader& x) { x.typedValue("12.6"); },
         {K::change, K::change, K::mouseDown, K::change, K::mouseUp}, 13, 1},
        {"typed 300", 80, 0, [](ChannelFader& x) { x.typedValue("300"); }, {}, -1, 0},
        {"typed -5", 80, 0, [](ChannelFader& x) { x.typedValue("-5"); }, {}, -1, 0},
        {"typed letters", 80, 0, [](ChannelFader& x) { x.typedValue("abc"); }, {}, -1, 0},
        {"typed refused", 80, 2, [](ChannelFader& x) { x.typedValue("40"); }, {K::change}, -1, 2},
        {"update value skips the test", 80, 2, [](ChannelFader& x) { x.updateValue(33); },
         {K::change, K::change, K::mouseDown, K::change, K::mouseUp}, 33, 1},
        {"release", 80, 1, [](ChannelFader& x) { x.releaseValue(); },
         {K::change, K::mouseDown, K::change, K::mouseUp}, 0, 0},
        {"increase", 80, 0, [](ChannelFader& x) { x.increaseValue(); },
         {K::mouseDown, K::change, K::change, K::change, K::change, K::mouseUp}, 81, 1},
        {"increase at 255", 255, 0, [](ChannelFader& x) { x.increaseValue(); }, {}, -1, 0},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        rig.ctx.show.currentPlayback = 1;
        rig.setLevel(1, 9);
        rig.setOwner(1, static_cast<int16_t>(c.ownerBefore));
        f.minValue = 0;
        f.maxValue = 255;
        f.setMyValue(c.value);
        f.events.clear();
        c.command(f);
        EXPECT_EQ(kinds(), c.events);
        EXPECT_EQ(level(), c.level < 0 ? 9 : c.level);
        EXPECT_EQ(owner(), c.owner);
    }
}

TEST_F(ChannelFaderTest, TypedNumberTooLargeSaysSoAndAPressOnThePropertyButtonRaisesTwice)
{
    f.setMyValue(50);
    f.events.clear();
    f.typedValue("99999999999");
    EXPECT_THAT(rig.prompter.messages(), ::testing::ElementsAre("Please Enter a Value from 0 to 255 6"));
    EXPECT_TRUE(f.events.empty());
    EXPECT_EQ(f.myValue(), 50);

    f.propertyMouseDown(300, 200);
    f.propertyClick();
    EXPECT_EQ(f.events, (std::vector<FaderEvent>{{K::propertyClicked, 300, 200}, {K::propertyClicked, 1, 1}}));
    EXPECT_EQ(f.propertyButtonColour, ChannelFader::kWhite);
    f.resetColor();
    EXPECT_EQ(f.propertyButtonColour, ChannelFader::kButtonColour);
}

TEST_F(ChannelFaderTest, NarrowedLimitsStopOnlyTheirEnds)
{
    f.setMyValue(100);
    f.updateMinMax(0, 256);
    f.updateMinMax(-1, 10);
    EXPECT_EQ(f.minValue, 0);
    EXPECT_EQ(f.maxValue, 255);
    EXPECT_EQ(f.channelTextColour, ChannelFader::kWhite);

    f.updateMinMax(32, 63);
    EXPECT_EQ(f.channelTextColour, ChannelFader::kYellow);
    f.moveLines(-5);
    EXPECT_EQ(f.myValue(), 100) << "100 is above the upper limit: no step up";
    for (int k = 0; k < 120; ++k)
        f.moveLines(5);
    EXPECT_EQ(f.myValue(), 32) << "stepping down stops at the lower limit";
    EXPECT_EQ(level(), 32);
    // A value below the range keeps going down to 0.
    f.setMyValue(20);
    for (int k = 0; k < 30; ++k)
        f.moveLines(5);
    EXPECT_EQ(f.myValue(), 0);
    EXPECT_EQ(level(), 0);
}

TEST_F(ChannelFaderTest, TheKnobFollowsThePointerWhereThePriorityAllows)
{
    f.setMyValue(0);
    ASSERT_EQ(f.knobTop, 1075);
    // A press on the knob grabs it and puts the pointer on the value's place.
    EXPECT_EQ(f.grooveMouseDown(1, 100, 1100, 0), 1300);
    EXPECT_TRUE(f.knobDragging());
    const std::vector<std::pair<float, int32_t>> drags = {{650, 127}, {-40, 255}, {1400, 0}, {0, 255}};
    for (const auto& [y, value] : drags) {
        f.grooveMouseMove(1, 100, y, 0);
        EXPECT_EQ(f.myValue(), value) << y;
        EXPECT_EQ(level(), value) << y;
    }
    f.grooveMouseUp();
    EXPECT_FALSE(f.knobDragging());

    // A locked playback's channel: the knob leaves it as the groove does.
    rig.setOwner(1, 2);
    rig.setLevel(1, 60);
    f.setMyValue(60);
    ASSERT_GE(f.grooveMouseDown(1, 100, static_cast<float>(f.knobTop + 5), 0), 0);
    f.grooveMouseMove(1, 100, 1200, 0);
    EXPECT_EQ(level(), 60);
    EXPECT_EQ(owner(), 2);
}

TEST_F(ChannelFaderTest, HoldingTheGrooveSpeedsUpOverThreeSeconds)
{
    f.setMyValue(10);
    EXPECT_EQ(f.grooveMouseDown(1, 100, 300, 1000), -1);
    EXPECT_TRUE(f.timerEnabled());
    EXPECT_TRUE(f.mouseDownFlag);
    // The first tick comes after the design's 1 ms.
    EXPECT_EQ(f.timerInterval(), 1);
    const std::vector<std::pair<int64_t, int32_t>> ticks = {
        {1000, 100}, {1400, 100}, {1700, 100}, {1990, 100}, {2100, 50}, {2900, 50}, {3100, 1}, {4000, 1}};
    int32_t value = 10;
    for (const auto& [at, interval] : ticks) {
        f.timerTick(at);
        EXPECT_EQ(f.timerInterval(), interval) << at;
        EXPECT_EQ(f.myValue(), ++value) << "the upper half raises the value one step a tick";
    }
    f.grooveMouseUp();
    EXPECT_FALSE(f.timerEnabled());
    EXPECT_FALSE(f.mouseDownFlag);
    f.timerTick(5000);
    EXPECT_EQ(f.myValue(), value);
}

TEST_F(ChannelFaderTest, PropertyDisplayByKindOfText)
{
    const std::filesystem::path images = rig.dir.path() / "images";
    std::filesystem::create_directories(images);
    std::ofstream(images / "gobo1.bmp") << "BM";
    struct Case {
        const char* text;
        bool picture;
        bool label;
        int32_t back;
    };
    const std::vector<Case> cases = {{"gobo1.bmp", true, false, ChannelFader::kButtonColour},
                                     {"16711680", false, true, 16711680},
                                     {"Open", false, true, 16711680}, // a text keeps the swatch's colours
                                     {"255", false, true, 255},
                                     {"Gobo 1234", false, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ChannelFader shown(&rig.tab.faderServices());
        if (std::string(c.text) == "Open")
            shown.updateProperty("16711680");
        shown.updateProperty(c.text);
        EXPECT_EQ(shown.channelCaption, c.text);
        EXPECT_EQ(shown.pictureVisible, c.picture);
        EXPECT_EQ(shown.channelLabelVisible, c.label);
        EXPECT_EQ(shown.channelBackColour, c.back);
    }
    ChannelFader missing(&rig.tab.faderServices());
    missing.updateProperty("nothere.bmp");
    EXPECT_FALSE(missing.pictureVisible);
    EXPECT_EQ(missing.channelCaption, "nothere.bmp");

    for (const auto& [name, mixer] : std::vector<std::pair<std::string, bool>>{
             {"Red", false}, {"red1", true}, {"cyan", true}, {"magenta", true}, {"dimmer", false}}) {
        ChannelFader named;
        named.changeChannelName(name);
        EXPECT_EQ(named.colorMixChannel, mixer) << name;
        EXPECT_EQ(named.buttonCaption, name);
    }
}

} // namespace
} // namespace brillor::test
