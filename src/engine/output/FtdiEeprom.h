#pragma once
// The raw EEPROM image of an FTDI USB bridge, as far as the interface driver needs it:
// where the user area lies (the free bytes after the string descriptors, up to the
// checksum word) and the checksum that must be fixed after the user area changes.

#include <cstddef>
#include <cstdint>
#include <span>

namespace brillor {

struct EepromUserArea {
    std::size_t offset = 0;
    std::size_t size = 0;
};

// Offsets into the image of the three string descriptor pointers and their lengths.
constexpr std::size_t kEepromManufacturerPointer = 0x0E;
constexpr std::size_t kEepromProductPointer = 0x10;
constexpr std::size_t kEepromSerialPointer = 0x12;

// The user area of an image of 128 or 256 bytes; size 0 when the image is of another
// size or its descriptors leave no room.
EepromUserArea ftdiUserArea(std::span<const uint8_t> image);

// The checksum over every word but the last.
uint16_t ftdiEepromChecksum(std::span<const uint8_t> image);

// Stores the checksum into the last word (little-endian).
void fixFtdiEepromChecksum(std::span<uint8_t> image);

} // namespace brillor
