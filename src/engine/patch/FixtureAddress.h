#pragma once
// A fixture's start channel as the operator sets it on the fixture: universe, address
// within the universe, and the nine DIP switches of the address (switch i carries bit i - 1;
// 512 has no switch, so address 512 shows all switches off).

#include <array>
#include <cstdint>

namespace brillor {

struct FixtureAddress {
    int32_t universe = 1;
    int32_t address = 1;
    // dipSwitches[i - 1] is switch i: true = On.
    std::array<bool, 9> dipSwitches{};
};

// The address of an absolute start channel (1-based over all universes).
FixtureAddress fixtureAddressOf(int32_t startChannel);

} // namespace brillor
