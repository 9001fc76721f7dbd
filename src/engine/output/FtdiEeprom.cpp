/*
 * Finds the free bytes of an EEPROM image and keeps its checksum word valid. After changing the
 * user area, call fixFtdiEepromChecksum last.
 */
#include "engine/output/FtdiEeprom.h"

#include <algorithm>

namespace brillor {

EepromUserArea ftdiUserArea(std::span<const uint8_t> image)
{
    const std::size_t size = image.size();
    if (size != 0x80 && size != 0x100)
        return {};
    // Drops pointer bits beyond the image: with 128 bytes, 0x94 becomes 0x14.
    const std::size_t mask = size - 1;
    std::size_t end = 0x14; // the descriptors never start inside the fixed fields
    for (std::size_t p : {kEepromManufacturerPointer, kEepromProductPointer, kEepromSerialPointer}) {
        const std::size_t length = image[p + 1];
        if (length == 0)
            continue;
        end = std::max(end, (image[p] & mask) + length);
    }
    // An end of 0x35 moves to 0x36, which in a 128-byte image leaves 0x48 bytes before the
    // checksum at 0x7E.
    end = (end + 1) & ~std::size_t{1}; // the user area starts on a word
    const std::size_t checksumAt = size - 2;
    if (end >= checksumAt)
        return {};
    return {end, checksumAt - end};
}

uint16_t ftdiEepromChecksum(std::span<const uint8_t> image)
{
    uint16_t checksum = 0xAAAA;
    for (std::size_t i = 0; i + 1 < image.size() / 2; ++i) {
        const uint16_t value = static_cast<uint16_t>(image[i * 2] | (image[i * 2 + 1] << 8));
        checksum = static_cast<uint16_t>(value ^ checksum);
        // Rotates left by one bit, so the order of the words matters too.
        checksum = static_cast<uint16_t>((checksum << 1) | (checksum >> 15));
    }
    return checksum;
}

void fixFtdiEepromChecksum(std::span<uint8_t> image)
{
    if (image.size() < 2)
        return;
    // The last word is not summed, so repeating the call stores the same value.
    const uint16_t checksum = ftdiEepromChecksum(image);
    image[image.size() - 2] = static_cast<uint8_t>(checksum & 0xFF);
    image[image.size() - 1] = static_cast<uint8_t>(checksum >> 8);
}

} // namespace brillor
