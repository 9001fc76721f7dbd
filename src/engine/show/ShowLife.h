#pragma once
// The show's life as every holder of its state hears it: its playbacks, its buttons' stored
// states, its timeline, its windows. Each event is raised in one place, by the command that
// changes the show, and each holder settles its own part; no command stops holders one by
// one.

#include "engine/core/StayingNotice.h"

#include <string>

namespace brillor {

struct ShowLife {
    // The first step of Load Show, New Show and Clear Show, just before `closing`: the desk
    // lets go of the holds it took on the show's channels (solo, strobe all) as their own
    // release does, so that the playbacks' stop at `closing` takes those channels back like
    // every other and the next show's channels are its own.
    StayingNotice<> releasing;
    // Load Show, New Show and Clear Show end the open show, before anything of the next one
    // is applied (the show is still the current one): every holder stops what runs of it and
    // forgets it, so that nothing of it goes on in the next show or comes back at the next
    // start.
    StayingNotice<> closing;
    // Save Show As took the show's folders to a new name (old name, new name): what runs
    // goes on, as the new name's.
    StayingNotice<const std::string&, const std::string&> renamed;
    // The program ends with the show as it stands: every holder stores what runs, and only
    // that, for the next start.
    StayingNotice<> quitting;
};

} // namespace brillor
