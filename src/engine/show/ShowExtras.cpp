#include "engine/show/ShowExtras.h"

namespace brillor {

void BuiltInTypeTables::allocate()
{
    const std::size_t slots = kBuiltInTypeSlots;
    taken.assign(slots, 0);
    Name.assign(slots, {});
    ChannelsUsed.assign(slots, 0);
    iconpath.assign(slots, {});
    Channel_prop.assign(kChannelElements, {});
    properties.assign(kRangeElements, {});
    from.assign(kRangeElements, 0);
    too.assign(kRangeElements, 0);
    panRange.assign(slots, 0);
    tiltRange.assign(slots, 0);
    beamAngle.assign(slots, 0);
    fixtureType.assign(slots, {});
}

} // namespace brillor
