#include "engine/remote/MidiDispatch.h"

#include "engine/core/VbNumbers.h"
#include "engine/remote/MidiDeviceMap.h"

#include <charconv>
#include <cmath>

namespace brillor {

namespace {
int32_t number(const std::string& text)
{
    int32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}
} // namespace

void MidiDispatch::receive(std::span<const uint8_t> bytes)
{
    if (bytes.empty())
        return;
    if (bytes[0] == 0xF1) {
        if (bytes.size() > 1)
            timeCode_.decodeQuarterFrame(bytes[1]);
        if (timeCode)
            timeCode(timeCode_);
        return;
    }
    if (timeCodeOnly && timeCodeOnly())
        return;
    const auto decoded = decodeMidiMessage(bytes);
    if (!decoded)
        return;
    MidiTexts message{std::to_string(decoded->note), std::to_string(decoded->channel),
                      std::to_string(decoded->velocity)};
    if (map)
        map->modifyMidi(message.note, message.channel);
    last_ = message;
    if (startGoTimer)
        startGoTimer(message);
    dispatchMidiNote(std::move(message), bytes);
}

void MidiDispatch::midiGoTimerProc(const MidiTexts& message) const
{
    if (recieveMidiGO)
        recieveMidiGO(message.note, message.channel, message.velocity);
}

bool MidiDispatch::dispatchMidiNote(const MidiNote& message)
{
    return dispatchMidiNote(MidiTexts{std::to_string(message.note), std::to_string(message.channel),
                                      std::to_string(message.velocity)});
}

bool MidiDispatch::dispatchMidiNote(MidiTexts message, std::span<const uint8_t> received)
{
    if (assignDialogShown && assignDialogShown() && assignDialog)
        assignDialog(message.note, message.channel, message.velocity);
    bool taken = false;
    for (std::size_t i = 0; i < chain_.size() && !taken; ++i) {
        const Handler& consumer = chain_[i];
        const bool answer = consumer && consumer(message.note, message.channel, message.velocity);
        // The top bar's view keys end the chain anyway; their answer is not read.
        taken = answer && static_cast<MidiConsumer>(i) != MidiConsumer::TopBar;
    }
    if (!received.empty() && sendShortMessage && wingMode && wingMode() && message.channel == "1") {
        const int32_t note = number(message.note);
        if (note >= 33 && note <= 95)
            sendShortMessage(received);
    }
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
    return repeat_.isNewValue(static_cast<int32_t>(std::trunc(value)));
}

} // namespace brillor
