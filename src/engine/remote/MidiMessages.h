#pragma once
// MIDI note messages as bytes: what a device sends in (Note On, Note Off; a Note On of
// velocity 0 is a release as well) and what the program sends out to light a key.

#include "engine/output/MidiNoteOutput.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace brillor {

// A decoded message's note is 0-127, its channel code 1-112 (see decodeMidiMessage).
constexpr int32_t kMidiNotes = 128;
constexpr int32_t kMidiChannelCodes = 112;

struct MidiNote {
    int32_t note = 0;
    int32_t channel = 1; // 1..16
    int32_t velocity = 0; // 0 for a release
    bool operator==(const MidiNote&) const = default;
};

// A Note On or Note Off message; nothing for any other message or a short one.
std::optional<MidiNote> decodeMidiNote(std::span<const uint8_t> bytes);

// Channel 1..15, note and velocity 0..127 (out-of-range values are masked); the status is
// the kind plus the channel, so channel 1 leaves as 0x91 / 0x81.
std::vector<uint8_t> noteOnMessage(int32_t channel, int32_t note, int32_t velocity);
std::vector<uint8_t> noteOffMessage(int32_t channel, int32_t note, int32_t velocity);

// The control wing's playback LEDs (notes 52, 57 .. 87) switched off.
void turnOffWingIndicators(MidiNoteOutput& out);

} // namespace brillor
