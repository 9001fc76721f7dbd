/*
 * Makes one fixture at a time easy to find by driving its shutter, dimmer, colour, gobo, pan and
 * tilt channels to open or middle values. Before that it saves the live levels, and the next call
 * puts the fixture's channels back from that copy. The number of the located fixture ties the two
 * halves together: 0 means there is nothing to restore.
 */
#include "engine/programmer/FixtureLocate.h"

#include "engine/patch/PropertyLookup.h"
#include "engine/show/ShowState.h"

#include <algorithm>

namespace brillor {

namespace {

// Null when the type number is out of range or its slot is empty. The fixture index itself is not
// checked, so callers test isPlaced first.
const ClsFixture* typeOf(const ShowState& show, int32_t fixture)
{
    const int type = show.fixtures[static_cast<std::size_t>(fixture)].fixtureType;
    if (type < 1 || type >= static_cast<int>(show.fixtureTypes.size()))
        return nullptr;
    return show.fixtureTypes[static_cast<std::size_t>(type)].get();
}

bool isPlaced(const ShowState& show, int32_t fixture)
{
    return fixture >= 1 && fixture <= show.fixtureCount && fixture < static_cast<int32_t>(show.fixtures.size());
}

} // namespace

FixtureLocate::FixtureLocate(ShowState& show) : show_(show)
{
    // Forgets the located fixture when the show is released, so old levels are not written back
    // over whatever the show holds next.
    showReleasing_ = show_.life.releasing.subscribe([this] { lastLocatedFixture_ = 0; });
}

void FixtureLocate::setMarked(int32_t channel, int32_t level)
{
    if (!show_.validChannel(channel))
        return;
    show_.dmxLevels[static_cast<std::size_t>(channel)] = level;
    show_.chaserRecordMarks[static_cast<std::size_t>(channel)] = 1;
}

void FixtureLocate::restoreLastLocated()
{
    const int32_t f = lastLocatedFixture_;
    if (f <= 0)
        return;
    // Whatever happens, this copy is spent: restoring it again later would wipe what was
    // programmed on the fixture since.
    lastLocatedFixture_ = 0;
    // A fixture removed since has no channels of its own any more.
    if (!isPlaced(show_, f))
        return;
    const int32_t start = show_.fixtures[static_cast<std::size_t>(f)].fixtureStartChannel;
    if (!show_.validChannel(start))
        return;
    const ClsFixture* type = typeOf(show_, f);
    // Without a type the range is empty and nothing is written. A fixture starting at 21 with 4
    // channels restores 21 to 24, cut off at the show's channel count.
    const int32_t used = type ? type->ChannelsUsed : 0;
    const int32_t saved = static_cast<int32_t>(locateSavedLevels_.size()) - 1;
    for (int32_t c = start; c <= start + used - 1 && c <= show_.channelCount; ++c) {
        show_.dmxLevels[static_cast<std::size_t>(c)] = c <= saved ? locateSavedLevels_[static_cast<std::size_t>(c)] : 0;
        show_.chaserRecordMarks[static_cast<std::size_t>(c)] = 0;
    }
}

// Restoring comes before the new copy is taken; otherwise the copy would hold the previous
// fixture's located levels as if they were programmed. With releaseOnly the work ends after the
// restore.
void FixtureLocate::highLightFixture(int32_t fixtureNumber, bool releaseOnly)
{
    locateSavedLevels_.resize(static_cast<std::size_t>(std::max(show_.channelCount, 0)) + 1, 0);
    restoreLastLocated();
    if (releaseOnly || !isPlaced(show_, fixtureNumber))
        return;
    std::copy_n(show_.dmxLevels.begin(), std::min(locateSavedLevels_.size(), show_.dmxLevels.size()),
                locateSavedLevels_.begin());
    lastLocatedFixture_ = fixtureNumber;
    open(fixtureNumber);
}

void FixtureLocate::open(int32_t f)
{
    const PlacedFixture& fx = show_.fixtures[static_cast<std::size_t>(f)];
    auto value = [&](const char* range, const char* role) { return returnAValueForAPropertyName(show_, f, range, role); };

    // A lookup result of 0 counts as not found: the next name is tried, and full level 255 is the
    // last resort. The shutter and dimmer channels are absolute, unlike the type's role channels
    // below.
    if (fx.fixtureShutterChannel > 0) {
        int32_t v = value("Open Shutter", "Shutter");
        if (v == 0)
            v = value("Open", "Shutter");
        setMarked(fx.fixtureShutterChannel, v > 0 ? v : 255);
    }
    if (fx.fixtureDimmerChannel > 0) {
        int32_t v = value("full on", "dimmer");
        if (v == 0)
            v = value("100%", "dimmer");
        if (v == 0)
            v = value("100", "dimmer");
        setMarked(fx.fixtureDimmerChannel, v > 0 ? v : 255);
    }
    const ClsFixture* type = typeOf(show_, f);
    if (!type)
        return;
    auto openRole = [&](int32_t roleChannel, const char* role) {
        if (roleChannel <= 0 || type->ChannelsUsed <= 1)
            return;
        const int32_t v = value("open", role);
        // Role channels count from 1 within the fixture: start 21 and role channel 3 give channel
        // 23. Without a usable "open" value the channel goes to 0.
        setMarked(fx.fixtureStartChannel + roleChannel - 1, v >= 1 && v <= 255 ? v : 0);
    };
    openRole(type->colorChannel, "Color");
    openRole(type->colorChannel1, "Color");
    openRole(type->colorChannel2, "Color");
    openRole(type->goboChannel, "Gobo");
    // 128 is the middle of the 0 to 255 range, so the head points to the centre of its travel.
    if (type->panChannel > 0)
        setMarked(fx.fixtureStartChannel + type->panChannel - 1, 128);
    if (type->tiltChannel > 0)
        setMarked(fx.fixtureStartChannel + type->tiltChannel - 1, 128);
}

} // namespace brillor
