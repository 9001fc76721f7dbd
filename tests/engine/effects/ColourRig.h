#pragma once
// The colour effects over real playbacks: the shape rig's playbacks with a rig of its own,
// placed by each test from four types: an RGBW par (red, green, blue, white), a CMY wash
// (dimmer, cyan, magenta, yellow), a dimmer with named ranges ("Open", "Half", "Closed") and
// a strip of two RGB cells (red, green, blue, red1, green1, blue1, red2, green2, blue2).

#include "ShapeRig.h"

#include "engine/effects/ColourEffects.h"
#include "engine/effects/RgbChase.h"

namespace brillor::test {

struct ColourRig : ShapeRig {
    enum Type { Rgbw = 10, Cmy = 11, Dim = 12, Strip = 13 };

    ColourRig()
    {
        type(Rgbw, "RGBW Par", {"red", "green", "blue", "white"});
        type(Cmy, "CMY Wash", {"dimmer", "cyan", "magenta", "yellow"});
        ClsFixture& dim = SmallPresetShow::typeIn(context.show, Dim, "Dimmer", {"dimmer"});
        SmallPresetShow::range(dim, 1, 1, "Open", 200, 255);
        SmallPresetShow::range(dim, 1, 2, "Half", 100, 199);
        SmallPresetShow::range(dim, 1, 3, "Closed", 0, 99);
        dim.findColorGoboDimmerChannels();
        type(Strip, "Strip", {"red", "green", "blue", "red1", "green1", "blue1", "red2", "green2", "blue2"});
        std::fill(context.show.channelFunction.begin(), context.show.channelFunction.end(), "none");
        context.show.fixtureCount = 0;
        stepsPort.played = [](int32_t, bool) {};
    }

    // Places fixtures of the type one after the other, 10 channels apart from channel start;
    // answers the first one's number.
    int32_t add(int16_t typeSlot, int32_t count, int32_t start)
    {
        const int32_t first = context.show.fixtureCount + 1;
        for (int32_t i = 0; i < count; ++i) {
            const int32_t f = context.show.fixtureCount + 1;
            place(f, typeSlot, start + 10 * i);
            context.show.fixtures[static_cast<std::size_t>(f)].fixtureHasColorMixer =
                typeSlot != Dim;
            context.show.fixtureCount = static_cast<int16_t>(f);
        }
        return first;
    }
    void selectAll()
    {
        for (int32_t f = 1; f <= context.show.fixtureCount; ++f)
            selected.insert(f);
    }
    void stepsOf(int32_t playback, int32_t steps)
    {
        context.playbackOperations.setMaxStepsValue(playback, steps);
    }
    std::vector<int32_t> column(int32_t c, int32_t from, int32_t to, int32_t n = 1)
    {
        std::vector<int32_t> out;
        for (int32_t s = from; s <= to; ++s)
            out.push_back(value(n, c, s));
        return out;
    }

    std::vector<std::string> logged;
    struct Log final : TickErrorLog {
        explicit Log(std::vector<std::string>& l) : lines(l) {}
        void logError(std::string_view text) override { lines.emplace_back(text); }
        std::vector<std::string>& lines;
    } log{logged};
    RgbChase rgb{steps, model, log};
    ColourEffects fx{model, rgb};
};

} // namespace brillor::test
