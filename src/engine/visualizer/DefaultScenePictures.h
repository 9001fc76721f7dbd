#pragma once
// The pictures and the model the 3D view falls back on, drawn by our own code: the open
// beam (images/circle.bmp), the default wall and floor (3dObjects/Wall Textures/Generic.bmp
// and floor.bmp) and a unit cube model (3dObjects/cube.3ds). The shipped program folder
// carries them (tools/gen_scene_pictures writes them); an older folder lacking one gets
// it written when the 3D view opens.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace brillor {

// A 24-bit bottom-up .bmp of width x height pixels; pixel(x, y) answers 0x00RRGGBB.
template <typename Pixel>
std::string bmpBytes(int32_t width, int32_t height, Pixel pixel);

std::string openBeamBmp();
std::string genericWallBmp();
std::string floorBmp();
// A cube of side 2 around the origin as a .3ds file: 8 vertices, 12 triangles.
std::string cube3ds();

// Writes each default file the program folder lacks; answers the problems (empty: none).
std::vector<std::string> writeMissingScenePictures(const std::filesystem::path& programFolder);

template <typename Pixel>
std::string bmpBytes(int32_t width, int32_t height, Pixel pixel)
{
    const int32_t row = (width * 3 + 3) / 4 * 4;
    std::string bytes;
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
    for (int32_t y = height - 1; y >= 0; --y) {
        int32_t written = 0;
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t c = pixel(x, y);
            bytes += static_cast<char>(c & 0xFF);         // blue
            bytes += static_cast<char>((c >> 8) & 0xFF);  // green
            bytes += static_cast<char>((c >> 16) & 0xFF); // red
            written += 3;
        }
        for (; written < row; ++written)
            bytes += '\0';
    }
    return bytes;
}

} // namespace brillor
