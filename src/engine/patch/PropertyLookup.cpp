#include "engine/patch/PropertyLookup.h"

#include "engine/core/TextHelpers.h"
#include "engine/show/ShowState.h"

namespace brillor {

int32_t returnAValueForAPropertyName(const ShowState& show, int32_t fixture, std::string_view propertyName,
                                     std::string_view roleName)
{
    if (fixture < 1 || fixture > show.fixtureCount || fixture >= static_cast<int32_t>(show.fixtures.size()))
        return PRESET_NOT_FOUND;
    const int type = show.fixtures[static_cast<std::size_t>(fixture)].fixtureType;
    if (type < 1 || type >= static_cast<int>(show.fixtureTypes.size()) || !show.fixtureTypes[type])
        return PRESET_NOT_FOUND;
    const ClsFixture& profile = *show.fixtureTypes[type];
    const std::string role = trimControlChars(roleName);
    const std::string property = trimControlChars(propertyName);
    // The last channel has no column for its ranges, so it is never a match.
    for (int c = 1; c < ClsFixture::maxChannels; ++c) {
        if (!equalsIgnoringCase(trimControlChars(profile.Channel_prop(c)), role))
            continue;
        const int column = rangeColumnOf(c);
        for (int i = 1; i <= ClsFixture::maxRanges; ++i) {
            if (equalsIgnoringCase(trimControlChars(profile.properties(i, column)), property))
                return profile.too(i, column);
        }
        return PRESET_NOT_FOUND;
    }
    return PRESET_NOT_FOUND;
}

} // namespace brillor
