/*
 * Draws three small bitmaps and assembles a .3ds cube in memory, and puts them on disk where they
 * are absent. Each picture function hands bmpBytes a rule that gives one pixel's colour, while the
 * cube is written as nested chunks whose sizes are worked out at compile time. A table pairs each
 * path with the function that makes its content, which runs only when that file has to be written.
 */
#include "engine/visualizer/DefaultScenePictures.h"

#include "engine/core/FileHelpers.h"
#include "engine/core/StoredPath.h"

#include <array>
#include <cmath>
#include <cstring>
#include <system_error>

namespace brillor {

std::string openBeamBmp()
{
    // A white disc with a soft edge on black: the beam's open end.
    return bmpBytes(64, 64, [](int32_t x, int32_t y) -> uint32_t {
        const double dx = x - 31.5, dy = y - 31.5;
        const double r = std::sqrt(dx * dx + dy * dy);
        // Full white up to radius 28, then a linear fall to black at 31: a radius of 29.5 gives
        // 0.5, stored as grey 128.
        const double v = r < 28 ? 1.0 : (r < 31 ? (31 - r) / 3 : 0.0);
        const auto g = static_cast<uint32_t>(std::lround(v * 255));
        return g << 16 | g << 8 | g;
    });
}

std::string genericWallBmp()
{
    // Grey panels with darker seams.
    return bmpBytes(128, 128, [](int32_t x, int32_t y) -> uint32_t {
        // Seams lie at 0, 32, 64 and 96, so copies of the 128-pixel picture laid side by side
        // continue the same grid.
        const bool seam = x % 32 == 0 || y % 32 == 0;
        const uint32_t g = seam ? 70 : 110 + static_cast<uint32_t>((x * 7 + y * 13) % 9);
        return g << 16 | g << 8 | g;
    });
}

std::string floorBmp()
{
    // A dark checkerboard stage floor.
    return bmpBytes(128, 128, [](int32_t x, int32_t y) -> uint32_t {
        const bool light = ((x / 16) + (y / 16)) % 2 == 0;
        const uint32_t g = light ? 96 : 56;
        return g << 16 | g << 8 | g;
    });
}

std::string cube3ds()
{
    std::string out;
    // Writes the low byte first whatever the machine's own byte order; u32 and f32 are built on
    // it.
    auto u16 = [&out](uint32_t v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>((v >> 8) & 0xFF);
    };
    auto u32 = [&u16](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    auto f32 = [&u32](float f) {
        uint32_t bits = 0;
        static_assert(sizeof bits == sizeof f);
        std::memcpy(&bits, &f, sizeof bits);
        u32(bits);
    };
    // Chunk sizes count their own six-byte header.
    constexpr uint32_t vertices = 6 + 2 + 8 * 12;
    constexpr uint32_t faces = 6 + 2 + 12 * 8;
    constexpr uint32_t mesh = 6 + vertices + faces;
    constexpr uint32_t object = 6 + 5 + mesh; // name "cube" and its terminator
    constexpr uint32_t editor = 6 + object;
    constexpr uint32_t version = 6 + 4;
    // Each size precedes its content, so it must be known beforehand: 104 for vertices and for
    // faces, 214 mesh, 225 object, 231 editor, 247 in all. A longer name or another vertex changes
    // every size around it.
    constexpr uint32_t main = 6 + version + editor;
    u16(0x4D4D);
    u32(main);
    u16(0x0002);
    u32(version);
    u32(3);
    u16(0x3D3D);
    u32(editor);
    u16(0x4000);
    u32(object);
    out += "cube";
    out += '\0';
    u16(0x4100);
    u32(mesh);
    u16(0x4110);
    u32(vertices);
    u16(8);
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the signs of x, y and z, so vertex 5 is (1, -1, 1). The quads below
        // rely on this numbering.
        f32((i & 1) ? 1.0f : -1.0f);
        f32((i & 2) ? 1.0f : -1.0f);
        f32((i & 4) ? 1.0f : -1.0f);
    }
    u16(0x4120);
    u32(faces);
    u16(12);
    // Corners run counter-clockwise seen from outside, so both triangles cut from a quad face
    // outwards.
    static constexpr int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& q : quads)
        for (const auto& t : {std::array<int, 3>{q[0], q[1], q[2]}, std::array<int, 3>{q[0], q[2], q[3]}}) {
            for (int k : t)
                u16(static_cast<uint32_t>(k));
            u16(0); // face flags
        }
    return out;
}

std::vector<std::string> writeMissingScenePictures(const std::filesystem::path& programFolder)
{
    struct Default {
        const char* folder;
        const char* name;
        std::string (*bytes)();
    };
    static const Default defaults[] = {
        {"images", "circle.bmp", openBeamBmp},
        {"3dObjects\\Wall Textures", "Generic.bmp", genericWallBmp},
        {"3dObjects\\Wall Textures", "floor.bmp", floorBmp},
        {"3dObjects", "cube.3ds", cube3ds},
    };
    std::vector<std::string> problems;
    for (const Default& d : defaults) {
        std::filesystem::path folder = resolveStoredPath(programFolder, d.folder);
        const std::filesystem::path file = resolveStoredPath(folder, d.name);
        std::error_code ec;
        // An existing file is left as it is, whatever it holds.
        if (file.empty() || std::filesystem::exists(file, ec))
            continue;
        // A failure here is not reported by itself; the write that follows reports its own error,
        // and the loop goes on to the next file.
        std::filesystem::create_directories(folder, ec);
        if (std::string error = writeFileAtomically(file, d.bytes()); !error.empty())
            problems.push_back(error);
    }
    return problems;
}

} // namespace brillor
