#pragma once
// MIDI time code from quarter frames (0xF1 dd): eight pieces, in order, make one time.
// A piece out of order drops the frame and decoding starts again at piece 0; the frame-rate
// bits are read on the first whole frame after such a disorder.

#include <cstdint>
#include <string>

namespace brillor {

class MidiTimeCode {
public:
    // The first data byte of a quarter frame.
    void decodeQuarterFrame(uint8_t data);

    int32_t hours = 0, minutes = 0, seconds = 0, frames = 0;
    // "SMPTE 24", "SMPTE 25", "SMPTE 30(Drop-Frame)" or "SMPTE 30(Non-Drop)"; empty until known.
    std::string format;
    // hh:mm:ss.ff, at least two digits each.
    std::string text() const;

private:
    int32_t state_ = 0;
    int32_t nibble_ = 0;
    bool resync_ = false;
};

} // namespace brillor
