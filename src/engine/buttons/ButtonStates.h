#pragma once
// The state word of a page's button from what runs: a sequence button is "on" while a
// playback runs its file (locked at priority 10), a multi while its name is a running
// multi, an auto-pilot while it is the running one, a timeline while the scheduler runs its
// schedule; each kind is judged by its own rule only.

#include "engine/buttons/PageButton.h"
#include "engine/buttons/PageRunState.h"
#include "engine/buttons/RunningSequenceIndex.h"

#include <filesystem>

namespace brillor {

class ButtonStates {
public:
    ButtonStates(const RunningSequenceIndex& running, const PageRunState& run) : running_(running), run_(run) {}

    // Sets the button's word and lock from what runs now; true when either changed. The
    // playback of a running sequence button goes to playback (0 otherwise). A sequence button
    // released with a fade (fadingOut) stays on while a playback fades its file out.
    bool derive(PageButton& button, const std::filesystem::path& pageFolder, int32_t& playback) const;
    // Whether the button (its kind and name, on the page of pageFolder) runs now; its
    // playback and lock when it is a running sequence button.
    bool isOn(const PageButton& button, const std::filesystem::path& pageFolder, int32_t& playback,
              bool& locked) const;
    // Whether a stored running word of the button stands: it runs now, or it is the timeline
    // whose schedule began the run that goes on under another schedule ("Load Schedule"
    // rows handed it over), so that its press at the next start brings that run back.
    bool keepsStoredOn(const PageButton& button, const std::filesystem::path& pageFolder) const;

private:

    const RunningSequenceIndex& running_;
    const PageRunState& run_;
};

} // namespace brillor
