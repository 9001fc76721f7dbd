// Writes the default fixture icons, one 32 x 32 bitmap per fixture kind, into a folder:
//   gen_fixture_icons "share/brillor/images/Fixture Icons"
// Each is a small pictogram of our own: the fixture's body in a grey housing and its beam or
// output in the kind's colour. The output is committed.

#include "engine/core/BmpBytes.h"
#include "engine/editor/FixtureKinds.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 32;

struct Rgb {
    uint8_t r, g, b;
};

struct Canvas {
    std::array<Rgb, kSize * kSize> px{};
    void set(int x, int y, Rgb c)
    {
        if (x >= 0 && y >= 0 && x < kSize && y < kSize)
            px[static_cast<std::size_t>(y * kSize + x)] = c;
    }
    void rect(int x0, int y0, int x1, int y1, Rgb c)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                set(x, y, c);
    }
    void disc(double cx, double cy, double r, Rgb c)
    {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= r)
                    set(x, y, c);
    }
    // A beam widening downwards from (cx, top) to half-width w at the bottom row.
    void beam(int cx, int top, double w, Rgb c)
    {
        for (int y = top; y < kSize; ++y) {
            const double half = 1 + (w - 1) * (y - top) / double(kSize - 1 - top);
            for (int x = 0; x < kSize; ++x)
                if (std::abs(x + 0.5 - cx) <= half)
                    set(x, y, c);
        }
    }
};

const Rgb kBack{24, 24, 24}, kBody{150, 150, 150}, kDark{90, 90, 90};

Canvas draw(const std::string& kind)
{
    Canvas c;
    c.rect(0, 0, kSize - 1, kSize - 1, kBack);
    if (kind == "Moving Mirror") {
        c.beam(16, 14, 6, {250, 240, 160});
        c.rect(6, 4, 25, 11, kBody);
        c.rect(22, 9, 28, 15, {200, 220, 255}); // the mirror
    } else if (kind == "Moving Yoke" || kind == "Mini Mac") {
        c.beam(16, 18, kind == "Mini Mac" ? 5 : 8, {250, 240, 160});
        c.rect(6, 2, 25, 4, kDark);  // base
        c.rect(6, 4, 8, 14, kDark);  // yoke arms
        c.rect(23, 4, 25, 14, kDark);
        c.disc(16, 12, kind == "Mini Mac" ? 5 : 7, kBody);
    } else if (kind == "Strobe") {
        c.rect(3, 6, 28, 17, kBody);
        c.rect(5, 8, 26, 15, {255, 255, 255});
        for (int i = 0; i < 4; ++i)
            c.rect(6 + i * 6, 20, 7 + i * 6, 29, {255, 255, 210});
    } else if (kind == "Color Changer") {
        c.beam(16, 12, 9, {60, 200, 255});
        c.disc(16, 7, 6, kBody);
        c.disc(16, 7, 3, {255, 60, 160});
    } else if (kind == "Par 64") {
        c.beam(16, 12, 8, {255, 200, 90});
        c.rect(8, 1, 23, 11, kBody);
    } else if (kind == "LED") {
        c.beam(16, 12, 10, {120, 255, 120});
        c.rect(5, 3, 26, 11, kBody);
        const Rgb dots[] = {{255, 40, 40}, {40, 255, 40}, {60, 90, 255}};
        for (int i = 0; i < 6; ++i)
            c.rect(7 + i * 3, 6, 8 + i * 3, 8, dots[i % 3]);
    } else if (kind == "Fog Machine") {
        c.rect(2, 14, 19, 26, kBody);
        c.rect(19, 18, 22, 21, kDark);
        c.disc(25, 16, 4, {200, 200, 200});
        c.disc(28, 10, 3, {170, 170, 170});
    } else if (kind == "Laser") {
        c.rect(10, 2, 21, 9, kBody);
        for (int i = -3; i <= 3; ++i)
            for (int y = 10; y < kSize; ++y)
                c.set(16 + i * (y - 10) / 4, y, {40, 255, 60});
    } else if (kind == "Effect Light") {
        c.disc(16, 8, 7, kBody);
        const Rgb rays[] = {{255, 80, 80}, {255, 220, 60}, {80, 160, 255}, {200, 80, 255}};
        for (int i = 0; i < 4; ++i)
            c.beam(4 + i * 8, 16, 2, rays[i]);
    } else {
        c.disc(16, 14, 9, kBody);
        c.disc(16, 14, 4, kDark);
    }
    return c;
}

std::string bitmapBytes(const Canvas& c)
{
    return brillor::bmpBytes(kSize, kSize, [&c](int32_t x, int32_t y) {
        const Rgb& p = c.px[static_cast<std::size_t>(y * kSize + x)];
        return static_cast<uint32_t>(p.r) << 16 | static_cast<uint32_t>(p.g) << 8 | p.b;
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: gen_fixture_icons FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const brillor::FixtureKind& kind : brillor::fixtureKinds()) {
        std::ofstream file(folder / (std::string(kind.name) + ".BMP"), std::ios::binary | std::ios::trunc);
        file << bitmapBytes(draw(kind.name));
        if (!file) {
            std::cerr << "gen_fixture_icons: cannot write " << kind.name << ".BMP\n";
            return 1;
        }
    }
    return 0;
}
