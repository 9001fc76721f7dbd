#include "engine/remote/MidiMessages.h"

namespace brillor {

std::optional<MidiNote> decodeMidiNote(std::span<const uint8_t> bytes)
{
    if (bytes.size() < 3)
        return std::nullopt;
    const uint8_t kind = bytes[0] & 0xF0;
    if (kind != 0x80 && kind != 0x90)
        return std::nullopt;
    MidiNote n;
    n.channel = (bytes[0] & 0x0F) + 1;
    n.note = bytes[1] & 0x7F;
    n.velocity = kind == 0x80 ? 0 : bytes[2] & 0x7F;
    return n;
}

namespace {
// The status is the kind plus the channel number itself: the wing's lights on channel 1
// leave as 0x91 and 0x81 (what the wing listens to), while its keys arrive as 0x90 and 0x80.
std::vector<uint8_t> message(uint8_t kind, int32_t channel, int32_t note, int32_t velocity)
{
    return {static_cast<uint8_t>(kind | (channel & 0x0F)), static_cast<uint8_t>(note & 0x7F),
            static_cast<uint8_t>(velocity & 0x7F)};
}
} // namespace

std::vector<uint8_t> noteOnMessage(int32_t channel, int32_t note, int32_t velocity)
{
    return message(0x90, channel, note, velocity);
}

std::vector<uint8_t> noteOffMessage(int32_t channel, int32_t note, int32_t velocity)
{
    return message(0x80, channel, note, velocity);
}

void turnOffWingIndicators(MidiNoteOutput& out)
{
    for (int32_t i = 1; i <= 8; ++i)
        out.sendNoteOff(1, 52 + 5 * (i - 1), 0);
}

} // namespace brillor
