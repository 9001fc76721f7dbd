#pragma once
// The control wing's view keys, the top bar's share of the MIDI chain: in wing mode, on
// channel 1 and on a press, notes 106 to 111 show views 1 to 6 and 105 and 112 the previous
// and the next view, each first switching to programming mode unless it is shown already or
// the dual view holds the stage.

#include <string>

namespace brillor {

class ModeSwitches;
class TopBar;

// Answers whether it acted (the chain does not read it).
bool recieveViewKey(ModeSwitches& switches, TopBar& bar, bool wingMode, const std::string& channel,
                    const std::string& note, const std::string& velocity);

} // namespace brillor
