#include "engine/remote/MidiDispatch.h"

#include "engine/core/VbNumbers.h"

#include <cmath>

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

bool MidiDispatch::isNewValue(const std::string& text)
{
    double value = 0;
    try {
        value = leadingNumber(text);
    } catch (const std::exception&) {
        value = 0;
    }
    if (!(std::abs(value) < 2147483647.0))
        value = 0;
    return repeats_.isNewValue(static_cast<int32_t>(std::trunc(value)));
}

} // namespace brillor
