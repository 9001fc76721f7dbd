/*
 * Checks how the start and stop channels of a recording are edited from typed text, and which
 * offsets are offered for them. The model works on the DeskScalars it is given, so a taken channel
 * shows up in the desk itself. An offset is kept in the model and leads to a shifted start
 * channel.
 */
#include "engine/output/DmxRecordModel.h"
#include "engine/show/DeskScalars.h"

#include <gtest/gtest.h>

namespace brillor {
namespace {

TEST(DmxRecordModel, OffsetsRunDownToChannelOneThenUpToTheLastChannel)
{
    DeskScalars desk;
    desk.dmxRecordStartChannel = 20;
    desk.dmxRecordStopChannel = 30;
    DmxRecordModel model(desk, 512);
    const auto list = model.offsetList();
    // Offset 0, then 19 steps down from channel 20 to 1, then 482 steps up from stop channel 30 to
    // 512.
    ASSERT_EQ(list.size(), 1u + 19u + 482u);
    EXPECT_EQ(list.front(), "0");
    EXPECT_EQ(list[19], "-19");
    EXPECT_EQ(list[20], "1");
    EXPECT_EQ(list.back(), "482");
    model.chooseOffset("-19");
    EXPECT_EQ(model.startWithOffset(), 1);
    model.chooseOffset(""); // an empty entry changes nothing
    EXPECT_EQ(model.offset(), -19);
}

TEST(DmxRecordModel, TypedChannelsAreTakenIgnoredOrRefused)
{
    using Entry = DmxRecordModel::Entry;
    // One typed entry; stop selects which of the two setters receives the text.
    struct Case {
        bool stop;
        const char* text;
        Entry expected;
        int32_t start, stopChannel; // the values afterwards
    };
    const Case cases[] = {
        {true, "30", Entry::Taken, 20, 30},
        {true, "20", Entry::Ignored, 20, 512}, // equal to the start
        {true, "513", Entry::Ignored, 20, 512},
        {true, "600", Entry::Ignored, 20, 512},
        {true, "20.4", Entry::Ignored, 20, 512}, // above the start only before rounding
        {true, "abc", Entry::NotANumber, 20, 512},
        {true, "", Entry::NotANumber, 20, 512},
        {false, "12.5", Entry::Taken, 12, 512}, // halves to even
        {false, "0", Entry::Ignored, 20, 512},
        {false, "513", Entry::Ignored, 20, 512},
        {false, "1x", Entry::NotANumber, 20, 512},
    };
    // Each case gets a fresh desk, so an ignored or refused entry must leave 20 and 512 standing.
    for (const Case& c : cases) {
        DeskScalars desk;
        desk.dmxRecordStartChannel = 20;
        desk.dmxRecordStopChannel = 512;
        DmxRecordModel model(desk, 1024); // a stop of 600 is ignored even in two universes
        const Entry got = c.stop ? model.setStopText(c.text) : model.setStartText(c.text);
        EXPECT_EQ(got, c.expected) << c.text;
        EXPECT_EQ(desk.dmxRecordStartChannel, c.start) << c.text;
        EXPECT_EQ(desk.dmxRecordStopChannel, c.stopChannel) << c.text;
    }
}

} // namespace
} // namespace brillor
