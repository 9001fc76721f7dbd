/*
 * Splits an absolute start channel into universe, address and switch bits, reading anything below
 * 1 as channel 1.
 */
#include "engine/patch/FixtureAddress.h"

#include "engine/show/ShowState.h"

namespace brillor {

FixtureAddress fixtureAddressOf(int32_t startChannel)
{
    FixtureAddress a;
    if (startChannel < 1)
        startChannel = 1;
    a.universe = universeOfChannel(startChannel);
    a.address = addressOfChannel(startChannel);
    // Address 5 is binary 101, so switches 1 and 3 are on.
    for (std::size_t i = 0; i < a.dipSwitches.size(); ++i)
        a.dipSwitches[i] = ((a.address >> i) & 1) != 0;
    return a;
}

} // namespace brillor
