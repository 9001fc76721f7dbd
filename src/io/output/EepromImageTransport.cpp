/*
 * Serves size, read and write of the user area by fetching the whole image through readImage on
 * each call, so nothing is kept between calls. ftdiUserArea locates the area, and a write hands
 * the patched image to writeImage.
 */
#include "io/output/EepromImageTransport.h"

#include "engine/output/FtdiEeprom.h"

#include <algorithm>

namespace brillor {

int32_t EepromImageTransport::userAreaSize(uint32_t& size)
{
    size = 0;
    std::vector<uint8_t> image;
    if (!readImage(image))
        return ftEepromReadFailed;
    size = static_cast<uint32_t>(ftdiUserArea(image).size);
    return ftOk;
}

int32_t EepromImageTransport::userAreaRead(std::span<uint8_t> buffer, std::size_t& bytesRead)
{
    bytesRead = 0;
    std::vector<uint8_t> image;
    if (!readImage(image))
        return ftEepromReadFailed;
    const EepromUserArea area = ftdiUserArea(image);
    // A short count is still ftOk: a 100-byte buffer over a 64-byte area gets 64.
    bytesRead = std::min(buffer.size(), area.size);
    std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(area.offset), bytesRead, buffer.begin());
    return ftOk;
}

int32_t EepromImageTransport::userAreaWrite(std::span<const uint8_t> bytes)
{
    std::vector<uint8_t> image;
    if (!readImage(image))
        return ftEepromReadFailed;
    const EepromUserArea area = ftdiUserArea(image);
    // Refused before the image is touched, so nothing is stored.
    if (bytes.size() > area.size)
        return ftEepromWriteFailed;
    std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(area.offset));
    fixFtdiEepromChecksum(image);
    return writeImage(image) ? ftOk : ftEepromWriteFailed;
}

} // namespace brillor
