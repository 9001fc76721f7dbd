#pragma once
// A show patched in code for the faders, the picker and the fixture commands: fixture types
// by role list, fixtures placed one after the other with their channel roles, playbacks 1
// and 2 as fakes, the stage selection as a set, and a clock the test moves.
#include "support/LivePresetRig.h"

#include "engine/palettes/FadersTab.h"
#include "engine/palettes/FixtureCommands.h"
#include "engine/palettes/PropertyPicker.h"

#include <string>
#include <vector>

namespace brillor::test {

// The palette window around the faders: no window to draw in; the picker's closing is
// told when a test asks.
struct FakeFadersWindow final : FadersWindowPort {
    void fadersRebuilt() override {}
    void fadersChanged() override {}
    void showPicker(PropertyPicker&) override {}
    void openChannelProperties(int32_t) override {}
    void enableChannel(const std::string&) override {}
    void stageMouseUp() override {}
    void pickerClosed() override
    {
        if (onPickerClosed)
            onPickerClosed();
    }
    std::function<void()> onPickerClosed;
};

struct FaderRig : LivePresetRig {
    FaderRig()
    {
        ctx.show = ShowState();
        ctx.show.channelCount = 512;
        ctx.show.redimForMoreUniverses(512);
        tab.nowMs = [this] { return now; };
    }
    ClsFixture& type(int slot, const std::string& name, const std::vector<std::string>& roles)
    {
        return SmallPresetShow::typeIn(ctx.show, slot, name, roles);
    }
    // Fixture f of the type in slot, on the next free channels.
    void place(int32_t f, int16_t slot)
    {
        ShowState& show = ctx.show;
        PlacedFixture& p = show.fixtures[static_cast<std::size_t>(f)];
        p.fixtureType = slot;
        p.fixtureStartChannel = nextChannel;
        const ClsFixture& t = show.fixtureTypeSlot(slot);
        for (int c = 1; c <= t.ChannelsUsed; ++c)
            show.channelFunction[static_cast<std::size_t>(nextChannel + c - 1)] = t.Channel_prop(c);
        // The role channels the patch notes for each placed fixture.
        auto at = [this](int32_t role) { return role > 0 ? nextChannel + role - 1 : 0; };
        p.fixtureDimmerChannel = at(t.dimmmerChannel);
        p.fixturePanChannel = at(t.panChannel);
        p.fixtureTiltChannel = at(t.tiltChannel);
        p.fixtureShutterChannel = at(t.shutterChannel);
        nextChannel += t.ChannelsUsed;
        show.fixtureCount = static_cast<int16_t>(std::max<int32_t>(show.fixtureCount, f));
    }
    int32_t start(int32_t f) const { return ctx.show.fixtures[static_cast<std::size_t>(f)].fixtureStartChannel; }
    bool marked(int32_t c) const { return ctx.show.chaserRecordMarks[static_cast<std::size_t>(c)] != 0; }
    // The built faders' channels.
    std::vector<int32_t> faderChannels()
    {
        std::vector<int32_t> out;
        for (int32_t i = 1; i <= tab.count(); ++i)
            out.push_back(tab.fader(i).myChannelNumber);
        return out;
    }
    int32_t faderOf(int32_t channel)
    {
        for (int32_t i = 1; i <= tab.count(); ++i)
            if (tab.fader(i).myChannelNumber == channel)
                return i;
        return 0;
    }

    int64_t now = 0;
    int32_t nextChannel = 1;
    FakeFadersWindow window;
    FadersTab tab{services(), window};
};

} // namespace brillor::test
