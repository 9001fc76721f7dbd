#include "engine/remote/MidiDispatch.h"

namespace brillor {

bool MidiDispatch::dispatchMidiNote(const MidiNote& message) const
{
    const std::string note = std::to_string(message.note);
    std::string channel = std::to_string(message.channel);
    const std::string velocity = std::to_string(message.velocity);
    const std::string received = channel;
    if (assignDialogShown && assignDialogShown() && assignDialog)
        assignDialog(note, channel, velocity);
    bool taken = false;
    for (const Handler& consumer : chain_)
        if (consumer && consumer(note, channel, velocity)) {
            taken = true;
            break;
        }
    if (afterChain)
        afterChain(note, received, velocity);
    return taken;
}

} // namespace brillor
