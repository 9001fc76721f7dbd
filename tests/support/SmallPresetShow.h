#pragma once
// A small patched show for preset tests: a moving head (fixture 1, channels 1-6), an RGB par
// (fixture 2, 7-10), a dimmer (fixture 3, 11) and a scanner (fixture 4, 12-13). Value ranges
// sit at range index position + 1, as the patch stores them; the position's own index
// holds decoys that a lookup must never find.

#include "engine/show/ShowState.h"

#include <string>
#include <vector>

namespace brillor::test {

struct SmallPresetShow {
    ShowState show;

    SmallPresetShow()
    {
        show.channelCount = 512;
        show.redimForMoreUniverses(512);
        ClsFixture& head = type(1, "Moving Head", {"pan", "tilt", "color", "gobo", "Shutter", "dimmer"});
        range(head, 3, 1, "White", 0, 9);
        range(head, 3, 2, "Red", 10, 19);
        range(head, 3, 3, "Blue", 20, 29);
        range(head, 3, 4, "Red/Blue", 30, 39);
        range(head, 4, 1, "Open", 0, 9);
        range(head, 4, 2, "Gobos\\Gobo 2.gif", 10, 19);
        range(head, 5, 1, "Closed", 0, 9);
        range(head, 5, 2, "Open Shutter", 10, 200);
        range(head, 6, 1, "full on", 0, 255);
        // Decoys at the position's own index: the colour channel's "Red" would give 200.
        head.setProperties(2, 3, "Red");
        head.setFrom(2, 3, 200);
        head.setToo(2, 3, 210);
        type(2, "RGB Par", {"dimmer", "red", "green", "blue"});
        type(3, "Generic Dimmer", {"dimmer"});
        ClsFixture& scanner = type(4, "Scanner", {"color", "dimmer"});
        range(scanner, 1, 1, "Green", 0, 127);
        place(1, "Head", 1, 1);
        place(2, "Par", 2, 7);
        place(3, "Dimmer", 3, 11);
        place(4, "Scanner", 4, 12);
        show.fixtureCount = 4;
    }

    ClsFixture& type(int slot, const std::string& name, const std::vector<std::string>& roles)
    {
        return typeIn(show, slot, name, roles);
    }
    static ClsFixture& typeIn(ShowState& show, int slot, const std::string& name,
                              const std::vector<std::string>& roles)
    {
        ClsFixture& t = show.fixtureTypeSlot(slot);
        t.Name = name;
        t.taken = true;
        t.ChannelsUsed = static_cast<int16_t>(roles.size());
        for (std::size_t k = 0; k < roles.size(); ++k)
            t.setChannel_prop(static_cast<int>(k) + 1, roles[k]);
        show.fixtureTypeCount = std::max(show.fixtureTypeCount, slot);
        return t;
    }
    // Slot i of the channel at position p, stored at range index p + 1.
    static void range(ClsFixture& t, int p, int i, const std::string& text, int16_t from, int16_t too)
    {
        t.setProperties(i, p + 1, text);
        t.setFrom(i, p + 1, from);
        t.setToo(i, p + 1, too);
    }
    void place(int f, const std::string& name, int16_t typeSlot, int32_t start)
    {
        PlacedFixture& fixture = show.fixtures[static_cast<std::size_t>(f)];
        fixture.fixtureNames = name;
        fixture.fixtureType = typeSlot;
        fixture.fixtureStartChannel = start;
    }
};

} // namespace brillor::test
