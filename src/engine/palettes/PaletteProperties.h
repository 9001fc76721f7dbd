#pragma once
// The names the generated palettes are made of: the distinct value-range names that the
// show's fixture types carry on the channels of each palette category (colour wheels,
// gobo wheels, shutter, beam, function, rotation, movement speed).

namespace brillor {

class ShowState;
class clsPalettePreset;

// Replaces the seven category lists of the preset object with the range names of fixture
// type slots 1..fixtureTypeCount, in order of first appearance. Names keep their blanks
// and the spelling first met; a name met again in another letter case is not added. Blank
// names are passed over, and so is a role without range table (the last channel position).
void addPropertiesToCollection(clsPalettePreset& preset, const ShowState& show);

} // namespace brillor
