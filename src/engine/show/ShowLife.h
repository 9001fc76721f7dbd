#pragma once
// The show's life as every holder of its state hears it: its playbacks, its buttons' stored
// states, its timeline, its windows. Each event is raised in one place, by the command that
// changes the show, and each holder settles its own part; no command stops holders one by
// one.

#include "engine/core/StayingNotice.h"

#include <string>

namespace brillor {

struct ShowLife {
    // The first step of Load Show, New Show and Clear Show, just before `closing`: the desk's
    // tools let go of the channels they took on the show (solo, strobe all, locate, a fog
    // burst) and forget them, so that a later release of theirs (the key let go, the burst's
    // end, the next locate) writes nothing into the next show.
    StayingNotice<> releasing;
    // Load Show, New Show and Clear Show end the open show, before anything of the next one
    // is applied (the show is still the current one): every holder stops what runs of it and
    // forgets it, so that nothing of it goes on in the next show or comes back at the next
    // start. After it every channel is put at rest (ShowState::putEveryChannelAtRest).
    StayingNotice<> closing;
    // Save Show As took the show's folders to a new name (old name, new name): what runs
    // goes on, as the new name's.
    StayingNotice<const std::string&, const std::string&> renamed;
    // The program ends with the show as it stands: every holder stores what runs, and only
    // that, for the next start.
    StayingNotice<> quitting;
};

} // namespace brillor
