#pragma once
// Property lookups of one preset call, kept by fixture type, role and property: a preset
// over a thousand fixtures of one type scans the type's roles and ranges once, not once
// per record.

#include "engine/patch/PropertyLookup.h"
#include "engine/show/ShowState.h"

#include <map>
#include <string>
#include <tuple>

namespace brillor {

class PresetPropertyCache {
public:
    PresetPropertyCache(const ShowState& show, RangeMatch how) : show_(show), how_(how) {}

    // As findPropertyRange, for the fixture's own start channel.
    PropertyMatch find(int32_t fixture, std::string_view propertyName, std::string_view roleName)
    {
        const PlacedFixture& placed = show_.fixtures[static_cast<std::size_t>(fixture)];
        auto key = std::make_tuple(placed.fixtureType, std::string(roleName), std::string(propertyName));
        auto it = byType_.find(key);
        if (it == byType_.end())
            it = byType_.emplace(std::move(key), findPropertyRange(show_, fixture, propertyName, roleName, how_)).first;
        PropertyMatch match = it->second;
        match.channel = match.position > 0 ? placed.fixtureStartChannel + match.position - 1 : 0;
        return match;
    }

private:
    const ShowState& show_;
    RangeMatch how_;
    std::map<std::tuple<int16_t, std::string, std::string>, PropertyMatch> byType_;
};

} // namespace brillor
