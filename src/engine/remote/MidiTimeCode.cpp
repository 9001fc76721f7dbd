/*
 * Builds a time from two-piece fields: each even piece leaves its low four bits in nibble_, and
 * the odd piece after it completes the field.
 */
#include "engine/remote/MidiTimeCode.h"

#include <cstdio>

namespace brillor {

void MidiTimeCode::decodeQuarterFrame(uint8_t data)
{
    const int32_t piece = data & 0xF0;
    const int32_t low = data & 0x0F;
    if (piece > 0x70)
        return;
    // state_ is the piece expected next, as its high four bits.
    if (piece != state_) {
        state_ = 0;
        resync_ = true;
        return;
    }
    switch (piece) {
    case 0x10: frames = low * 16 + nibble_; break;
    case 0x30: seconds = low * 16 + nibble_; break;
    case 0x50: minutes = low * 16 + nibble_; break;
    case 0x70: {
        // Bit 0 completes the hours and bits 1 and 2 choose the rate: a low of 3 adds 16 hours and
        // gives SMPTE 25.
        hours = (low & 1) * 16 + nibble_;
        if (resync_) {
            resync_ = false;
            static const char* const names[] = {"SMPTE 24", "SMPTE 25", "SMPTE 30(Drop-Frame)", "SMPTE 30(Non-Drop)"};
            format = names[(low & 6) / 2];
        }
        state_ = 0;
        return;
    }
    default: nibble_ = low; break;
    }
    state_ = piece + 16;
}

std::string MidiTimeCode::text() const
{
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d.%02d", hours, minutes, seconds, frames);
    return buffer;
}

} // namespace brillor
