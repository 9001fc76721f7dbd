// A recording tick leaves its blind record in the playback's lanes; the show's tables get
// them when next used. Whatever happens between the tick and that use (a value changed by
// a step command, a channel leaving the sequence, the lanes laid out again or destroyed,
// another playback recording, the show copied), a reader sees what writing the tables on
// every tick would have left there.
#include "engine/playback/HeldLanes.h"
#include "engine/show/ShowState.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brillor {
namespace {

constexpr int32_t kChannels = 16;

struct Recorder {
    HeldLanes lanes;
    Recorder(ShowState& show, const std::vector<int32_t>& channels)
    {
        lanes.recordBlindInto(show.pendingBlindRecords);
        lanes.reshape(kChannels + 1);
        lanes.relane(channels);
        for (int32_t k = 0; k < lanes.count(); ++k)
            lanes.flags()[k] = HeldLanes::kInSequence;
    }
    // A recording tick that records `value` for every lane.
    void tick(int32_t stamp, int32_t value)
    {
        int32_t* values = lanes.recordingShown(stamp);
        for (int32_t k = 0; k < lanes.count(); ++k)
            values[k] = value;
    }
};

ShowState sizedShow()
{
    ShowState show;
    show.redimForMoreUniverses(512);
    return show;
}

TEST(BlindRecords, ReadersSeeTheLastRecordingTickWhateverCameAfter)
{
    struct Case {
        std::string what;
        std::function<void(Recorder&)> after; // what happens between the tick and the read
        int32_t expected;                     // the blind value of channel 3
    };
    const std::vector<Case> cases{
        {"nothing", [](Recorder&) {}, 10},
        {"a value set by channel", [](Recorder& r) { r.lanes.setCurrent(3, 99.0f); }, 10},
        {"values written through the column", [](Recorder& r) { r.lanes.currents()[0] = 77.0f; }, 10},
        {"the channel left the sequence", [](Recorder& r) { r.lanes.flags()[0] = 0; }, 10},
        {"the lanes laid out again without it", [](Recorder& r) { r.lanes.relane({5}); }, 10},
        {"the lanes cut to fewer channels", [](Recorder& r) { r.lanes.reshape(3); }, 10},
        {"the channel left, then a new tick", [](Recorder& r) {
             r.lanes.flags()[0] = 0;
             r.tick(7, 55);
         }, 10},
        {"a new tick", [](Recorder& r) { r.tick(7, 55); }, 55},
        {"a tick under an older stamp", [](Recorder& r) { r.tick(6, 55); }, 10},
    };
    for (const Case& c : cases) {
        ShowState show = sizedShow();
        Recorder r(show, {3, 5});
        r.tick(7, 10);
        c.after(r);
        EXPECT_EQ(show.blindValues[3], c.expected) << c.what;
        EXPECT_EQ(show.blindValueStamps[3], 7) << c.what;
    }
}

TEST(BlindRecords, TheLaterOfTwoRecordsUnderOneStampStandsAndANewerStampWins)
{
    ShowState show = sizedShow();
    Recorder a(show, {3});
    Recorder b(show, {3});
    a.tick(4, 10);
    b.tick(4, 20);
    EXPECT_EQ(show.blindValues[3], 20);
    b.tick(4, 21);
    a.tick(4, 11);
    EXPECT_EQ(show.blindValues[3], 11);
    // A newer stamp wins whenever it was recorded; an older one is ignored.
    b.tick(5, 30);
    a.tick(4, 12);
    EXPECT_EQ(show.blindValues[3], 30);
    EXPECT_EQ(show.blindValueStamps[3], 5);
}

TEST(BlindRecords, ADirectWriteComesAfterTheRecordsBeforeIt)
{
    ShowState show = sizedShow();
    Recorder r(show, {3});
    r.tick(4, 10);
    show.blindValueStamps[3] = 0; // as a clear does
    show.blindValues[3] = 0;
    EXPECT_EQ(show.blindValues[3], 0);
    r.tick(4, 12);
    EXPECT_EQ(show.blindValues[3], 12);
}

TEST(BlindRecords, DestroyedLanesAndCopiedShowsKeepTheRecords)
{
    ShowState show = sizedShow();
    {
        Recorder gone(show, {3});
        gone.tick(4, 10);
    }
    EXPECT_EQ(show.blindValues[3], 10);

    Recorder r(show, {5});
    r.tick(6, 40);
    ShowState copy = show;
    EXPECT_EQ(copy.blindValues[5], 40);
    EXPECT_EQ(copy.blindValueStamps[5], 6);
    // The copy is its own: a later record reaches the original only.
    r.tick(6, 41);
    EXPECT_EQ(show.blindValues[5], 41);
    EXPECT_EQ(copy.blindValues[5], 40);
    ShowState assigned;
    assigned = show;
    EXPECT_EQ(assigned.blindValues[5], 41);
}

// Every way of reading a table sees the record a tick left: an element, the data, either
// end of the table, a copy or an assigned show; a copy leaves the original's record as it
// is, for the original's own next read.
TEST(BlindRecords, EveryReadPathSeesThePendingRecord)
{
    const struct {
        const char* what;
        std::function<int32_t(ShowState&)> read;
    } paths[] = {
        {"an element", [](ShowState& s) { return s.blindValues[3]; }},
        {"the data", [](ShowState& s) { return s.blindValues.data()[3]; }},
        {"from the front", [](ShowState& s) { return *(s.blindValues.begin() + 3); }},
        {"from the back",
         [](ShowState& s) {
             const auto fromEnd = static_cast<std::ptrdiff_t>(s.blindValues.size() - 3);
             return *(s.blindValues.end() - fromEnd);
         }},
        {"a copy",
         [](ShowState& s) {
             ShowState copy = s;
             return copy.blindValues[3];
         }},
        {"an assigned show",
         [](ShowState& s) {
             ShowState assigned;
             assigned = s;
             return assigned.blindValues[3];
         }},
    };
    for (const auto& path : paths) {
        ShowState show = sizedShow();
        Recorder r(show, {3});
        r.tick(7, 20);
        EXPECT_EQ(path.read(show), 20) << path.what;
        EXPECT_EQ(show.blindValueStamps[3], 7) << path.what;
        EXPECT_EQ(show.blindValues[3], 20) << path.what << ", read again";
    }
}

} // namespace
} // namespace brillor
