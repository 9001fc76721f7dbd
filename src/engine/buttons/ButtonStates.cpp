/*
 * Judges whether a button runs and turns the answer into its state word. isOn holds the rule for
 * each kind; derive adds the fading case and writes the result into the button, while
 * keepsStoredOn adds the case of a schedule handed over. The shared index and run state are only
 * read.
 */
#include "engine/buttons/ButtonStates.h"

#include "engine/core/TextHelpers.h"

#include <algorithm>

namespace brillor {

bool ButtonStates::isOn(const PageButton& button, const std::filesystem::path& pageFolder, int32_t& playback,
                        bool& locked) const
{
    switch (button.kind) {
    case ButtonKind::Sequence:
        if (const auto* entry = running_.find(pageFolder, button.name)) {
            playback = entry->playback;
            locked = entry->locked;
            return true;
        }
        return false;
    case ButtonKind::Multi:
        return std::any_of(run_.runningMultiNames.begin(), run_.runningMultiNames.end(),
                           [&](const std::string& m) { return trimControlChars(m) == button.name; });
    case ButtonKind::AutoPilot:
        // Without the test for empty, a button with no name would count as on while no auto-pilot
        // runs.
        return !run_.runningAutoPilotName.empty() && run_.runningAutoPilotName == button.name;
    case ButtonKind::Timeline:
        return run_.scheduleRunning && run_.currentScheduleName == button.name;
    }
    return false;
}

bool ButtonStates::keepsStoredOn(const PageButton& button, const std::filesystem::path& pageFolder) const
{
    // isOn compares with the current schedule; this compares with the one that started the run,
    // which may differ by now.
    if (button.kind == ButtonKind::Timeline && run_.scheduleRunning && run_.startedScheduleName == button.name)
        return true;
    int32_t playback = 0;
    bool locked = false;
    return isOn(button, pageFolder, playback, locked);
}

bool ButtonStates::derive(PageButton& button, const std::filesystem::path& pageFolder, int32_t& playback) const
{
    // isOn fills these only for a running sequence, so they need their resting values first. A
    // button that is on only because it fades therefore shows as unlocked.
    playback = 0;
    bool locked = false;
    // A button released with a fade shows on until its playback has faded it out.
    const bool on = isOn(button, pageFolder, playback, locked) ||
                    (button.kind == ButtonKind::Sequence && button.fadingOut && running_.fadesOut(pageFolder, button.name));
    const std::string word = on ? onWord(button.kind) : offWord(button.kind);
    const bool changed = word != button.tag || locked != button.locked;
    button.tag = word;
    button.locked = locked;
    return changed;
}

} // namespace brillor
