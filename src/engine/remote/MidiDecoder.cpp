/*
 * Turns raw message bytes into note, channel code and velocity, and thins out runs of repeated
 * values.
 */
#include "engine/remote/MidiDecoder.h"

namespace brillor {

std::optional<MidiNote> decodeMidiMessage(std::span<const uint8_t> bytes)
{
    if (bytes.empty() || bytes[0] < 0x80 || bytes[0] == 0xF1)
        return std::nullopt;
    const uint8_t status = bytes[0];
    const int32_t second = bytes.size() > 2 ? bytes[2] & 0x7F : 0;
    MidiNote m;
    m.note = bytes.size() > 1 ? bytes[1] & 0x7F : 0;
    if (status < 0xA0) {
        m.channel = (status & 0x0F) + 1;
        m.velocity = status >= 0x90 && second > 0 ? 127 : 0;
    } else {
        // 0xB0 is 176, less 143 gives 33, the first controller code.
        m.channel = status - 143;
        m.velocity = second;
    }
    return m;
}

bool RepeatFilter::isNewValue(int32_t value)
{
    if (value == value_ && count_ > 1) {
        // Restarting the count lets the next equal value pass.
        count_ = 0;
        return false;
    }
    value_ = value;
    ++count_;
    return true;
}

} // namespace brillor
