#pragma once
// A byte transport whose EEPROM user area is reached through a raw EEPROM image: the
// transport only says how to read and write the whole image; finding the user area in it
// and fixing the checksum after a change is the same for every such transport.

#include "engine/output/ByteTransport.h"

#include <vector>

namespace brillor {

class EepromImageTransport : public ByteTransport {
public:
    int32_t userAreaSize(uint32_t& size) final;
    int32_t userAreaRead(std::span<uint8_t> buffer, std::size_t& bytesRead) final;
    int32_t userAreaWrite(std::span<const uint8_t> bytes) final;

protected:
    virtual bool readImage(std::vector<uint8_t>& image) = 0;
    // Stores the whole patched image (checksum already fixed).
    virtual bool writeImage(const std::vector<uint8_t>& image) = 0;
};

} // namespace brillor
