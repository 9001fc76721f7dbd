// Lights-on over a small show: a moving head, a second head whose shutter only knows
// "Open", an RGB par and a plain dimmer, on the real playbacks.
#include "ProgrammerBench.h"

#include "engine/programmer/LightsOn.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

// Adds two heads, a par and a dimmer to the bench. It is its own error log, so run() can pass
// *this and a test can check that nothing was reported.
struct LightsOnShow : ProgrammerBench, TickErrorLog {
    LightsOnShow()
    {
        // Moving head: 1 Shutter, 2 dimmer, 3 pan, 4 tilt, 5 gobo; channel c's ranges lie in
        // column c + 1.
        ClsFixture& head = type(1, "Head", {"Shutter", "dimmer", "pan", "tilt", "gobo"});
        // The arguments are the range's row, its column and its text. Row 1 ends at 10 and row 2
        // at 200, so a lookup that took the first row instead of matching the words would give 10.
        head.setProperties(1, 2, "Closed");
        head.setToo(1, 2, 10);
        head.setProperties(2, 2, "Open Shutter");
        head.setToo(2, 2, 200);
        head.setProperties(1, 3, "full on");
        head.setToo(1, 3, 250);
        // Here both ends are set, 40 and 49, so the expected level of 40 shows that an init range
        // gives its lower end, while the shutter and dimmer ranges give their upper one.
        head.setProperties(3, 6, "Init");
        head.setFrom(3, 6, 40);
        head.setToo(3, 6, 49);
        // Second head: its shutter only has "Open"; its dimmer only "100%".
        ClsFixture& spot = type(2, "Spot", {"Shutter", "dimmer", "pan", "tilt", "gobo"});
        spot.setProperties(1, 2, "Open");
        spot.setToo(1, 2, 180);
        // The dimmer has a range, but not one called "full on". The expected level is therefore
        // 255 and not the 120 set here.
        spot.setProperties(1, 3, "100%");
        spot.setToo(1, 3, 120);
        spot.setProperties(1, 6, "allon");
        spot.setFrom(1, 6, 77);
        // RGB par: a role with a capital letter and one with leading blanks.
        type(3, "Par", {"Red", "  green", "blue", "whitebalance"});
        type(4, "Dim", {"dimmer"});
        head1 = place(1, 1);   // 1..5
        head2 = place(2, 11);  // 11..15
        par = place(3, 21);    // 21..24
        dim = place(4, 31);    // 31
        // Writes the role channels directly over whatever place() worked out from the type.
        setRoles(head1, 1);
        setRoles(head2, 11);
        fixture(dim).fixtureDimmerChannel = 31;
        // 0 means the fixture has no such channel, the same value place() uses for a missing role.
        fixture(dim).fixtureShutterChannel = 0;
    }
    PlacedFixture& fixture(int32_t f) { return ctx.show.fixtures[static_cast<std::size_t>(f)]; }
    // Works for types whose first four roles are shutter, dimmer, pan and tilt in that order. A
    // start of 11 gives 11, 12, 13 and 14.
    void setRoles(int32_t f, int32_t start)
    {
        fixture(f).fixtureShutterChannel = start;
        fixture(f).fixtureDimmerChannel = start + 1;
        fixture(f).fixturePanChannel = start + 2;
        fixture(f).fixtureTiltChannel = start + 3;
    }
    // The selection is looked up through this while the lights are turned on, so a test may fill
    // selected at any time before the call.
    void run(bool force)
    {
        LightsOnServices s{ctx.show, peers, ctx.playbackOperations,
                           [this](int32_t f) { return selected.count(f) != 0; }, *this};
        turnOnLights(s, force);
    }
    // Stores a copy, because a string_view does not keep its text alive after the call.
    void logError(std::string_view line) override { log.emplace_back(line); }
    int32_t head1 = 0, head2 = 0, par = 0, dim = 0;
    std::vector<std::string> log;
};

TEST(LightsOn, OpensShuttersAndDimmersFromTheProfilesRanges)
{
    LightsOnShow s;
    s.selected = {s.head1, s.head2, s.dim};
    s.run(false);
    struct Expect {
        int32_t channel;
        int32_t level;
        const char* why;
    } expected[] = {
        {1, 200, "Open Shutter"},        {11, 180, "Open when no Open Shutter"},
        {2, 250, "full on"},             {12, 255, "only 100%: the full on lookup fails"},
        {31, 255, "no ranges at all"},   {3, 128, "free pan centred"},
        {4, 128, "free tilt centred"},   {5, 40, "Init matches in lower case, lower bound"},
        {15, 77, "allon"},
    };
    for (const Expect& e : expected) {
        EXPECT_EQ(s.level(e.channel), e.level) << e.why;
        // The owner is 1 because the bench makes playback 1 the current one.
        EXPECT_EQ(s.owner(e.channel), 1) << e.why;
    }
    // Unforced centring stays out of the steps; the others went into playback 1's.
    EXPECT_EQ(s.playback(1).currentChannelValues[1], 200.0f);
    // Channel 3 did go to 128 on the output, so the 0 here shows that the centre was not stored in
    // the playback.
    EXPECT_EQ(s.playback(1).currentChannelValues[3], 0.0f);
    EXPECT_TRUE(s.log.empty());
}

TEST(LightsOn, PanAndTiltOfAnotherPlaybackNeedForce)
{
    // A new show for each value of force keeps the first pass from leaving levels or owners to the
    // second.
    for (const bool force : {false, true}) {
        SCOPED_TRACE(force);
        LightsOnShow s;
        s.selected = {s.head1};
        s.owner(3) = 2;
        s.owner(4) = 2;
        // 7 and 9 differ from each other and from the centre of 128, so a kept level cannot be
        // mistaken for a written one.
        s.ctx.show.dmxLevels[3] = 7;
        s.ctx.show.dmxLevels[4] = 9;
        s.run(force);
        EXPECT_EQ(s.level(3), force ? 128 : 7);
        EXPECT_EQ(s.level(4), force ? 128 : 9);
        EXPECT_EQ(s.owner(3), force ? 1 : 2);
        EXPECT_EQ(s.owner(4), force ? 1 : 2);
        EXPECT_EQ(s.playback(1).currentChannelValues[3], force ? 128.0f : 0.0f) << "forced centre goes to the steps";
    }
}

TEST(LightsOn, ColourChannelsByTheirFirstLettersAndOwnersKept)
{
    LightsOnShow s;
    s.selected = {s.par, s.head1};
    // Par channels run from 21, so blue, the third role, is 23.
    s.owner(23) = 3;                // blue held by another playback
    s.ctx.show.dmxLevels[23] = 11;
    s.owner(5) = 3;                 // the head's gobo "Init" channel too
    s.ctx.show.dmxLevels[5] = 66;
    s.run(false);
    // "Red" stays at the 0 it started with, although the par is selected and the channel has no
    // other owner.
    EXPECT_EQ(s.level(21), 0) << "Red: a capital letter is not driven";
    EXPECT_EQ(s.level(22), 255) << "  green: blanks before it are trimmed";
    EXPECT_EQ(s.level(23), 11) << "owned colour channel kept";
    EXPECT_EQ(s.owner(23), 3);
    EXPECT_EQ(s.level(24), 255) << "whi...";
    EXPECT_EQ(s.level(5), 66) << "an init range of another playback's channel";
    EXPECT_EQ(s.owner(5), 3);
}

TEST(LightsOn, NothingSelectedWritesNothing)
{
    LightsOnShow s;
    // Copies of the whole lists, so a write to any channel or owner would show. Force is on in
    // this run, which leaves the empty selection as the sole reason for writing nothing.
    const std::vector<int32_t> before = s.ctx.show.dmxLevels;
    const std::vector<int16_t> owners = s.ctx.show.channelOwner;
    s.run(true);
    EXPECT_EQ(s.ctx.show.dmxLevels, before);
    EXPECT_EQ(s.ctx.show.channelOwner, owners);
}

} // namespace
} // namespace brillor::test
