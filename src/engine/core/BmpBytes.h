#pragma once
// A 24-bit Windows bitmap's bytes (file header, info header, rows bottom-up, each padded to
// four bytes), the form the program's own pictures are stored in.

#include <cstdint>
#include <string>

namespace brillor {

// pixel(x, y) answers 0xRRGGBB for the point x, y counted from the top left.
template <typename Pixel>
std::string bmpBytes(int32_t width, int32_t height, Pixel pixel)
{
    const int32_t row = (width * 3 + 3) / 4 * 4;
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(54 + row * height));
    auto u16 = [&bytes](uint32_t v) {
        bytes += static_cast<char>(v & 0xFF);
        bytes += static_cast<char>((v >> 8) & 0xFF);
    };
    auto u32 = [&u16](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    bytes += "BM";
    u32(static_cast<uint32_t>(54 + row * height));
    u32(0);
    u32(54);
    u32(40);
    u32(static_cast<uint32_t>(width));
    u32(static_cast<uint32_t>(height));
    u16(1);
    u16(24);
    u32(0);
    u32(static_cast<uint32_t>(row * height));
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    // The rows in place, each zero-padded, rather than one append a byte.
    std::size_t at = bytes.size();
    bytes.resize(at + static_cast<std::size_t>(row) * static_cast<std::size_t>(height > 0 ? height : 0), '\0');
    for (int32_t y = height - 1; y >= 0; --y) {
        char* out = bytes.data() + at;
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t c = pixel(x, y);
            *out++ = static_cast<char>(c & 0xFF);         // blue
            *out++ = static_cast<char>((c >> 8) & 0xFF);  // green
            *out++ = static_cast<char>((c >> 16) & 0xFF); // red
        }
        at += static_cast<std::size_t>(row);
    }
    return bytes;
}

} // namespace brillor
