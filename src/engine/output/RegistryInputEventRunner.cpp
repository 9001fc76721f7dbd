/*
 * Matches an incoming event by its blank-trimmed name and either stops a running sequence, ignores
 * the event or logs it once.
 */
#include "engine/output/RegistryInputEventRunner.h"

#include "engine/core/BinaryIo.h"
#include "engine/output/PlaybackOperations.h"
#include "engine/output/PlaybackRegistry.h"

namespace brillor {

void RegistryInputEventRunner::callEvent(std::string& eventName, std::string& /*playback*/, std::string& target)
{
    const std::string name = trimBlanks(eventName);
    if (name == "Stop Sequence Shortcut") {
        int32_t chaser = 0;
        // The lookup fills in chaser, the playback number to stop; a sequence that is not running
        // leaves everything alone.
        if (registry_.returnIfFilenameIsRunning(trimBlanks(target), chaser))
            operations_.stopLoadedSequence(chaser);
        return;
    }
    if (name == "Start Media File" || name == "Stop Media File")
        return;
    // log_ is tested before the insert, so a name is marked as logged only when there is a log to
    // write to.
    if ((name == "Sequence Shortcut" || name == "Submaster" || name == "Sub & Go") && log_ &&
        logged_.insert(name).second)
        log_("DMX input event \"" + name + "\" has no window to act on in this program yet");
}

} // namespace brillor
