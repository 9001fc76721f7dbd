#include "engine/patch/PropertyLookup.h"
#include "engine/show/ShowState.h"

#include <gtest/gtest.h>

namespace brillor {
namespace {

// One moving head (type 1) on fixture 1 and an empty type slot on fixture 2. Channel c's
// ranges lie in column c + 1: the dimmer's (channel 1) in column 2, the shutter's
// (channel 2) in column 3.
struct LookupShow {
    ShowState show;
    LookupShow()
    {
        ClsFixture& head = show.fixtureTypeSlot(1);
        head.ChannelsUsed = 3;
        head.setChannel_prop(1, "Dimmer");
        head.setChannel_prop(2, "Shutter");
        head.setChannel_prop(3, "shutter"); // a second channel of the same role is never reached
        head.setProperties(1, 3, "Closed");
        head.setToo(1, 3, 7);
        head.setProperties(2, 3, "  Open Shutter ");
        head.setToo(2, 3, 200);
        head.setProperties(3, 3, "open shutter");
        head.setToo(3, 3, 99);
        head.setProperties(1, 4, "Open");
        head.setToo(1, 4, 50);
        head.setProperties(49, 2, "Strobe"); // the dimmer's, not the shutter's
        head.setToo(49, 2, 120);
        head.setProperties(50, 2, "full on");
        head.setToo(50, 2, 255);
        show.fixtures.resize(4);
        show.fixtureCount = 3;
        show.fixtures[1].fixtureType = 1;
        show.fixtures[2].fixtureType = 0;
        show.fixtures[3].fixtureType = 9;
    }
};

TEST(PropertyLookup, FirstMatchingRangeOnFirstChannelOfTheRole)
{
    LookupShow s;
    struct Case {
        int32_t fixture;
        const char* property;
        const char* role;
        int32_t expected;
    } cases[] = {
        {1, "open shutter", "SHUTTER", 200}, // case and blanks ignored, first range wins
        {1, "Closed", " shutter ", 7},
        {1, "Open", "Shutter", PRESET_NOT_FOUND}, // only on the second shutter channel
        {1, "FULL ON", "dimmer", 255},            // range 50 is searched
        {1, "full on", "Pan", PRESET_NOT_FOUND},
        {1, "Strobe", "Shutter", PRESET_NOT_FOUND}, // in the column of the shutter's own index
        {2, "Closed", "Shutter", PRESET_NOT_FOUND}, // type 0
        {3, "Closed", "Shutter", PRESET_NOT_FOUND}, // type beyond the table
        {0, "Closed", "Shutter", PRESET_NOT_FOUND},
        {4, "Closed", "Shutter", PRESET_NOT_FOUND}, // beyond fixtureCount
    };
    for (const Case& c : cases)
        EXPECT_EQ(returnAValueForAPropertyName(s.show, c.fixture, c.property, c.role), c.expected)
            << c.fixture << " " << c.property << " / " << c.role;
}

} // namespace
} // namespace brillor
