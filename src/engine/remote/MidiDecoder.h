#pragma once
// A short MIDI message as the consumers read it: the note (first data byte), the channel
// code (1-16 notes, 17-32 polyphonic pressure, 33-48 controllers, 49-64 program change,
// 65-80 channel pressure, 81-96 pitch bend, 97-112 system) and the velocity: 127 for any
// Note On above 0, 0 for a Note On of 0 and for every Note Off (a release), the raw second
// byte for everything else. A time-code quarter frame (0xF1) is no message for the chain.

#include "engine/remote/MidiMessages.h"

#include <cstdint>
#include <optional>
#include <span>

namespace brillor {

// Inline: it runs once per message, and a call returning the struct through memory costs
// more than the decoding. False (m untouched) for what is no message for the chain.
inline bool decodeMidiMessage(std::span<const uint8_t> bytes, MidiNote& m)
{
    if (bytes.empty() || bytes[0] < 0x80 || bytes[0] == 0xF1)
        return false;
    const uint8_t status = bytes[0];
    const int32_t note = bytes.size() > 1 ? bytes[1] & 0x7F : 0;
    const int32_t second = bytes.size() > 2 ? bytes[2] & 0x7F : 0;
    int32_t channel = 0, velocity = 0;
    if (status < 0xA0) {
        channel = (status & 0x0F) + 1;
        velocity = status >= 0x90 && second > 0 ? 127 : 0;
    } else {
        channel = status - 143;
        velocity = second;
    }
    m.setNoteAndChannel(note, channel);
    m.velocity = velocity;
    return true;
}

inline std::optional<MidiNote> decodeMidiMessage(std::span<const uint8_t> bytes)
{
    MidiNote m;
    return decodeMidiMessage(bytes, m) ? std::optional<MidiNote>(m) : std::nullopt;
}

// Of a run of equal values the first two pass and the third is held back (false), then the
// count starts again. One filter is shared by the palette and panel controls.
class RepeatFilter {
public:
    bool isNewValue(int32_t value);

private:
    int32_t value_ = 0;
    int32_t count_ = 0;
};

} // namespace brillor
