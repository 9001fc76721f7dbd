// The profile test output: the defaults written when the test goes on, the sweep of the
// channel under edit under manual ticks, typed values, the start channel box, and the
// channels zeroed when it goes off, all within the show's channels.
#include "EditorBench.h"

#include "engine/editor/NumericKeyFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace brillor;
using brillor::test::EditorBench;

namespace {

constexpr int32_t kBackspace = 8;
constexpr int32_t kKey0 = 48;

struct TestBench : EditorBench {
    TestBench(int channels = 8)
    {
        profile().ChannelsUsed = static_cast<int16_t>(channels);
        std::fill(ctx.show.dmxLevels.begin(), ctx.show.dmxLevels.end(), 7); // what a playback left
    }
    ProfileTestOutput& test() { return model.testOutput(); }
    int32_t level(int32_t channel) const { return ctx.show.dmxLevels[static_cast<std::size_t>(channel)]; }
    // Range slot i of fixture channel k (file numbering: ranges under index k + 1).
    void range(int k, int i, const char* text, int16_t from, int16_t too = 255)
    {
        profile().setProperties(i, k + 1, text);
        profile().setFrom(i, k + 1, from);
        profile().setToo(i, k + 1, too);
    }
    void role(int k, const char* word) { profile().setChannel_prop(k + 1, word); }
    void typeValue(const std::string& text)
    {
        const int32_t key = text.empty() ? kBackspace : kKey0 + (text.back() - '0');
        test().valueKeyUp(text, key);
    }
};

} // namespace

TEST(ProfileTestOutput, DefaultsFromRolesAndRanges)
{
    struct Case {
        const char* what;
        std::function<void(TestBench&)> fill;
        int32_t channel;
        int32_t expected;
    };
    const std::vector<Case> cases{
        {"shutter: the first \"open\" range's lower bound",
         [](TestBench& b) {
             b.role(3, "shutter");
             b.range(3, 1, "closed", 0);
             b.range(3, 2, "open", 8, 15);
             b.range(3, 3, "open shutter", 20);
         },
         3, 8},
        {"shutter: \"Open\" is not \"open\"",
         [](TestBench& b) {
             b.role(3, "shutter");
             b.range(3, 1, "Open", 8, 15);
         },
         3, 255},
        {"shutter without an open range after one with it",
         [](TestBench& b) {
             b.role(1, "shutter");
             b.range(1, 1, "open shutter", 40);
             b.role(2, "shutter");
             b.range(2, 1, "strobe", 60);
         },
         2, 255},
        {"dimmer: \"full on\" from 0 gives full",
         [](TestBench& b) {
             b.role(1, "dimmer");
             b.range(1, 1, "full on", 0);
         },
         1, 255},
        {"INIT over the pan default",
         [](TestBench& b) {
             b.role(1, "pan");
             b.range(1, 5, "INIT", 100);
         },
         1, 100},
        {"pan and tilt centred", [](TestBench& b) { b.role(2, "tilt"); }, 2, 128},
        {"allon on a channel of no role, the later match winning",
         [](TestBench& b) {
             b.range(4, 1, "allon", 30);
             b.range(4, 2, "AllOn", 31);
         },
         4, 31},
        {"a role the defaults do not know: untouched", [](TestBench& b) { b.role(5, "gobo"); }, 5, 7},
        {"init beyond slot 36 is not looked at", [](TestBench& b) { b.range(6, 37, "init", 90); }, 6, 7},
    };
    for (const Case& c : cases) {
        TestBench b;
        c.fill(b);
        b.test().toggle();
        EXPECT_EQ(b.level(c.channel), c.expected) << c.what;
        EXPECT_TRUE(b.test().on());
        EXPECT_TRUE(b.test().valueBoxVisible);
        EXPECT_EQ(b.test().buttonColour, ProfileTestOutput::kOnColour);
    }
}

TEST(ProfileTestOutput, BoundProfilesHoldTheirRolesOneIndexLower)
{
    TestBench b;
    b.profile().setChannel_prop(2, "pan");  // role of channel 2 in a patched type
    b.profile().setChannel_prop(4, "tilt"); // role of channel 3 in a file's numbering
    // The model's own answer needs a patched type loaded; a profile held as bound is enough.
    struct AlwaysBound final : ProfileBindingPort {
        bool boundToPatchedType() const override { return true; }
    } binding;
    ProfileTestOutput test(b.ctx.editorProfile, b.ranges(), binding);
    test.toggle();
    EXPECT_EQ(b.level(2), 128);
    EXPECT_EQ(b.level(3), 7);
}

TEST(ProfileTestOutput, ShownRangeSweepsUnderTicks)
{
    TestBench b;
    b.ranges().testStartText = "1";
    b.test().toggle();
    b.range(5, 1, "strobe", 10, 12); // grid row 4 = fixture channel 5, range 1 shown first
    b.model.openRow(4);
    EXPECT_EQ(b.level(5), 12) << "the shown range's upper bound at once";
    std::vector<int32_t> written;
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        b.test().tick();
        written.push_back(b.level(5));
        shown.push_back(b.test().valueBoxText);
    }
    EXPECT_EQ(written, (std::vector<int32_t>{10, 11, 12, 10}));
    EXPECT_EQ(shown, (std::vector<std::string>{"10", "11", "12", "10"}));

    // A shown range 0 to 0 sweeps everything.
    b.range(6, 1, "all", 0, 0);
    b.model.openRow(5);
    b.test().tick();
    b.test().tick();
    EXPECT_EQ(b.level(6), 2);
    for (int i = 0; i < 254; ++i)
        b.test().tick();
    EXPECT_EQ(b.level(6), 0) << "255 wraps to 0";
}

TEST(ProfileTestOutput, TypedValuesHoldTheChannel)
{
    TestBench b;
    b.test().toggle();
    b.range(5, 1, "strobe", 10, 12);
    b.model.openRow(4);
    std::vector<int32_t> written;
    for (const char* typed : {"1", "12", "128"}) {
        b.typeValue(typed);
        b.test().tick();
        written.push_back(b.level(5));
    }
    b.test().tick();
    b.test().tick();
    written.push_back(b.level(5));
    EXPECT_EQ(written, (std::vector<int32_t>{1, 12, 128, 128}));
    EXPECT_EQ(b.test().valueBoxText, "128") << "the box keeps what was typed";

    // Backspace empties the box: value 0, the full sweep, the box not following it.
    b.typeValue("");
    EXPECT_EQ(b.test().valueBoxText, "");
    b.test().tick();
    b.test().tick();
    EXPECT_EQ(b.level(5), 2);
    EXPECT_EQ(b.test().valueBoxText, "");

    // The next shown range ends the typed value: the box follows again.
    b.model.openRow(4);
    b.test().tick();
    EXPECT_EQ(b.test().valueBoxText, "10");

    // A click on a value out of 0..255 empties the box and changes nothing.
    EXPECT_EQ(b.test().valueClicked("300"), "");
    b.test().tick();
    EXPECT_EQ(b.level(5), 11);
}

TEST(ProfileTestOutput, LastGridRowIsWrittenOnceWithoutSweep)
{
    TestBench b(32);
    b.test().toggle();
    b.range(32, 1, "x", 3, 40);
    b.model.openRow(31);
    EXPECT_EQ(b.level(32), 40);
    for (int i = 0; i < 5; ++i)
        b.test().tick();
    EXPECT_EQ(b.level(32), 40);
}

TEST(ProfileTestOutput, StartChannelBox)
{
    struct Case {
        const char* typed;
        const char* shown;
        bool sweeps;
    };
    for (const Case& c : {Case{"478", "478", true}, Case{"479", "479", false}, Case{"480", "1", true},
                          Case{"0", "0", false}, Case{"-3", "1", true}, Case{"99999", "", false}}) {
        TestBench b(2);
        b.ctx.show.channelCount = 1024;
        b.ctx.show.redimForMoreUniverses(1024);
        EXPECT_EQ(b.test().startKeyUp(c.typed, kKey0), c.shown) << c.typed;
        b.test().toggle();
        b.range(1, 1, "x", 50, 60);
        b.model.openRow(0);
        const int32_t start = numericBoxValue(c.shown).value_or(0);
        const int32_t before = b.level(std::max(start, 1));
        b.test().tick();
        EXPECT_EQ(b.level(std::max(start, 1)) != before, c.sweeps) << c.typed;
    }
    // A letter empties the box.
    TestBench b;
    EXPECT_EQ(b.test().startKeyUp("4a", 65), "");
}

TEST(ProfileTestOutput, OffZeroesExactlyTheProfilesChannels)
{
    TestBench b(8);
    b.test().setStartText("100");
    b.test().toggle();
    b.test().toggle();
    EXPECT_FALSE(b.test().on());
    EXPECT_FALSE(b.test().valueBoxVisible);
    EXPECT_EQ(b.test().buttonColour, ProfileTestOutput::kOffColour);
    for (int32_t c = 98; c <= 110; ++c)
        EXPECT_EQ(b.level(c), c >= 100 && c <= 107 ? 0 : 7) << c;
}

TEST(ProfileTestOutput, NeverOnMeansCloseZeroesNothing)
{
    TestBench b(8);
    b.ctx.show.showChanged = false;
    b.model.lifecycle().unload();
    EXPECT_TRUE(std::all_of(b.ctx.show.dmxLevels.begin() + 1, b.ctx.show.dmxLevels.end(), [](int32_t v) { return v == 7; }));

    // Switched on, the unload zeroes the channels.
    b.test().toggle();
    b.model.lifecycle().unload();
    EXPECT_EQ(b.level(1), 0);
    EXPECT_EQ(b.level(8), 0);
    EXPECT_EQ(b.level(9), 7);
    EXPECT_FALSE(b.test().on());
}

TEST(ProfileTestOutput, WritesStayInsideTheShow)
{
    // A profile running past the show's last channel: only the channels inside are written,
    // and the set-up goes on past a channel it skips.
    TestBench b(8);
    b.ctx.show.channelCount = 474; // the level array runs on past the show's last channel
    for (int k = 1; k <= 8; ++k)
        b.role(k, "pan");
    b.test().setStartText("470");
    b.test().toggle();
    for (int32_t c = 470; c <= 474; ++c)
        EXPECT_EQ(b.level(c), 128) << c;
    for (int32_t c = 475; c <= 480; ++c)
        EXPECT_EQ(b.level(c), 7) << c;
    b.test().toggle();
    EXPECT_EQ(b.level(474), 0);
    EXPECT_EQ(b.level(475), 7);

    // Start 0: channel 1 would land on 0 and is skipped; channel 2 is still written at 1.
    TestBench z(2);
    z.role(1, "pan");
    z.role(2, "tilt");
    z.test().setStartText("0");
    z.test().toggle();
    EXPECT_EQ(z.ctx.show.dmxLevels[0], 7);
    EXPECT_EQ(z.level(1), 128);
}
