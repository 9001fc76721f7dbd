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

// Nothing for what is no message for the chain.
std::optional<MidiNote> decodeMidiMessage(std::span<const uint8_t> bytes);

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
