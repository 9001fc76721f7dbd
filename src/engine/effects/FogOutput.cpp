/*
 * Writes fog and fan levels straight into the show's live channel tables for the fixtures that
 * have such channels. A hit and a release share one walk over the fixtures, which checks each
 * channel number before the write. Two flags tie a burst to its show: closing the show during a
 * burst makes later releases do nothing until the next hit.
 */
#include "engine/effects/FogOutput.h"

#include <algorithm>

namespace brillor {

FogOutput::FogOutput(ShowState& show, TickErrorLog& errors) : show_(show), errors_(errors)
{
    redimFoggers(show.channelCount);
    showReleasing_ = show_.life.releasing.subscribe([this] {
        if (burst_)
            burstOfClosedShow_ = true;
        burst_ = false;
    });
}

bool FogOutput::anyMachine() const
{
    // Fixtures count from 1, so the table's size less one is its last index; the lower of that and
    // the count keeps the loop inside the table.
    const int32_t fixtures = std::min<int32_t>(show_.fixtureCount, static_cast<int32_t>(show_.fixtures.size()) - 1);
    for (int32_t f = 1; f <= fixtures; ++f) {
        const PlacedFixture& p = show_.fixtures[static_cast<size_t>(f)];
        if (p.fixtureFogChannel > 0 || p.fixtureHazeFanChannel > 0)
            return true;
    }
    return false;
}

template <typename Write> void FogOutput::forEachChannel(const Write& write)
{
    const int32_t fixtures = std::min<int32_t>(show_.fixtureCount, static_cast<int32_t>(show_.fixtures.size()) - 1);
    // Fog channels are written for all fixtures before fan channels, so on a channel used as both
    // the fan level stands: a hit with fog 200 and fan 80 leaves 80.
    for (const bool fan : {false, true}) {
        for (int32_t f = 1; f <= fixtures; ++f) {
            const PlacedFixture& p = show_.fixtures[static_cast<size_t>(f)];
            const int32_t ch = fan ? p.fixtureHazeFanChannel : p.fixtureFogChannel;
            if (ch <= 0)
                continue;
            if (ch <= show_.channelCount && ch >= static_cast<int32_t>(fogReleaseLevels_.size()))
                redimFoggers(show_.channelCount); // universes added without a word to the fog list
            if (ch > show_.channelCount) {
                const std::string text = "Fixture " + std::to_string(f) + ": " + (fan ? "fan" : "fog") +
                                         " channel " + std::to_string(ch) + " is beyond the patch";
                if (reported_.insert(text).second)
                    errors_.logError(text);
                continue;
            }
            write(ch, fan);
        }
    }
}

void FogOutput::hit(int32_t fogLevel, int32_t fanLevel)
{
    burst_ = true;
    burstOfClosedShow_ = false;
    forEachChannel([&](int32_t ch, bool fan) {
        fogReleaseLevels_[static_cast<size_t>(ch)] = 0;
        show_.dmxLevels[static_cast<size_t>(ch)] = fan ? fanLevel : fogLevel;
        show_.chaserRecordMarks[static_cast<size_t>(ch)] = 1;
    });
}

void FogOutput::release()
{
    burst_ = false;
    if (burstOfClosedShow_)
        return;
    forEachChannel([&](int32_t ch, bool) {
        show_.dmxLevels[static_cast<size_t>(ch)] = fogReleaseLevels_[static_cast<size_t>(ch)];
        show_.chaserRecordMarks[static_cast<size_t>(ch)] = 0;
    });
}

void FogOutput::redimFoggers(int32_t channelCount)
{
    // Slot 0 is unused, so 512 channels need 513 entries; new ones start at 0.
    fogReleaseLevels_.resize(static_cast<size_t>(std::max(channelCount, 0)) + 1, 0);
}

} // namespace brillor
