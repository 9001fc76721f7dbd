#include "engine/remote/MidiDispatch.h"

namespace brillor {

bool MidiDispatch::dispatchMidiNote(const MidiNote& message) const
{
    const std::string note = std::to_string(message.note);
    std::string channel = std::to_string(message.channel);
    const std::string velocity = std::to_string(message.velocity);
    if (assignDialogShown && assignDialogShown() && assignDialog)
        assignDialog(note, channel, velocity);
    for (const Handler& consumer : chain_)
        if (consumer && consumer(note, channel, velocity))
            return true;
    return false;
}

} // namespace brillor
