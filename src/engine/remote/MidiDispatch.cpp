/*
 * Carries each message from the port's bytes to the first consumer that takes it. receive() splits
 * off time code, then decodes, remaps, records and starts the GO timer before deliver() runs the
 * chain. The chain starts with numbers and changes to texts once a handler or the dialog needs
 * them.
 */
#include "engine/remote/MidiDispatch.h"

#include "engine/core/TextHelpers.h"
#include "engine/core/VbNumbers.h"
#include "engine/remote/MidiDeviceMap.h"

#include <cmath>

namespace brillor {

MidiTexts midiTexts(const MidiNote& message)
{
    return MidiTexts{std::to_string(message.note), std::to_string(message.channel), std::to_string(message.velocity)};
}

void MidiDispatch::receive(std::span<const uint8_t> bytes)
{
    if (bytes.empty())
        return;
    // Handled before decoding, which would drop it. A lone status byte moves nothing, yet the
    // scheduler still hears the current time code.
    if (bytes[0] == 0xF1) {
        if (bytes.size() > 1)
            timeCode_.decodeQuarterFrame(bytes[1]);
        if (MidiTimeCodePort* taker = scheduler.get())
            taker->timeCode(timeCode_);
        return;
    }
    // Comes after the quarter frames, so time code keeps flowing while other messages are dropped.
    if (const MidiTimeCodePort* taker = scheduler.get(); taker && taker->timeCodeOnly())
        return;
    std::optional<MidiNote> decoded = decodeMidiMessage(bytes);
    if (!decoded)
        return;
    MidiNote& message = *decoded;
    MidiInputsSidePort* side = inputs.get();
    // Remapping comes first, so last_, the GO timer and the chain all see the same replaced
    // values.
    if (const MidiDeviceMap* map = side ? side->deviceMap() : nullptr)
        map->modifyMidi(message);
    last_ = message;
    if (side)
        side->startGoTimer(midiTexts(message));
    deliver(message, bytes);
}

void MidiDispatch::midiGoTimerProc(const MidiTexts& message) const
{
    midiGO.raise(message);
}

bool MidiDispatch::dispatchMidiNote(const MidiNote& decoded, std::span<const uint8_t> received)
{
    return deliver(decoded, received);
}

bool MidiDispatch::deliver(MidiNote message, std::span<const uint8_t> received)
{
    const bool taken = dialogShown() ? offerWithTexts(message, 0, true) : offer(message);
    // Tests the channel after the dialog had its turn: a key moved from channel 1 to 2 is not
    // echoed. wingEcho() also guarantees that the inputs seat is taken.
    if (!received.empty() && message.channel == 1 && message.note >= 33 && message.note <= 95 && wingEcho())
        inputs.get()->sendShortMessage(received);
    return taken;
}

bool MidiDispatch::dialogShown() const
{
    const MidiAssignDialogPort* shown = dialog.get();
    return shown && shown->assignDialogShown();
}

bool MidiDispatch::wingEcho() const
{
    const MidiInputsSidePort* side = inputs.get();
    return side && side->wingMode();
}

bool MidiDispatch::taken(std::size_t slot, bool answer)
{
    // The top bar's view keys end the chain anyway; their answer is not read.
    return answer && static_cast<MidiConsumer>(slot) != MidiConsumer::TopBar;
}

bool MidiDispatch::offer(const MidiNote& message)
{
    for (std::size_t i = 0; i < chain_.size(); ++i) {
        const Slot& consumer = chain_[i];
        if (consumer.texts) {
            MidiNote copy = message;
            // Continues at slot i, so the consumers already asked are not offered the message
            // twice.
            return offerWithTexts(copy, i, false);
        }
        if (consumer.numbers && taken(i, consumer.numbers(message)))
            return true;
    }
    return false;
}

bool MidiDispatch::offerWithTexts(MidiNote& message, std::size_t from, bool dialogFirst)
{
    // The texts, made once for every handler that takes them.
    MidiTexts texts = midiTexts(message);
    if (dialogFirst) {
        dialog.get()->assignDialog(texts.note, texts.channel, texts.velocity);
        // Handlers of numbers must see the dialog's channel too; only the channel is read back.
        message.channel = leadingInt(texts.channel);
    }
    for (std::size_t i = from; i < chain_.size(); ++i) {
        const Slot& consumer = chain_[i];
        if (consumer.numbers ? taken(i, consumer.numbers(message))
                             : consumer.texts && taken(i, consumer.texts(texts.note, texts.channel, texts.velocity)))
            return true;
    }
    return false;
}

bool MidiDispatch::isNewValue(const std::string& text)
{
    double value = leadingNumberOrZero(text);
    // The negated test also catches NaN, so the cast below stays within int32_t.
    if (!(std::abs(value) < 2147483647.0))
        value = 0;
    return repeat_.isNewValue(static_cast<int32_t>(std::trunc(value)));
}

} // namespace brillor
