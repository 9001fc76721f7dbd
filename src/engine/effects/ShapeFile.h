#pragma once
// The shape file .ASH: one fixture's pan/tilt path over the steps of a sequence. Binary,
// little-endian, no header: N (16-bit), N records of pan then tilt (16-bit each, 0..255),
// then the tail: the step shift (one byte) and the fixture offset (16-bit). The tail is
// always the file's last three bytes, so the palette rewrites it in place from the end.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace brillor {

struct ShapePoint {
    int16_t pan = 0;
    int16_t tilt = 0;
    bool operator==(const ShapePoint&) const = default;
};

struct ShapeFile {
    // The most points a shape may hold: the library's preview buffers.
    static constexpr int32_t kMaxPoints = 100000;

    std::vector<ShapePoint> points;
    uint8_t stepShift = 0;
    int16_t fixtureOffset = 0;
};

// The file's bytes: 5 + 4 N.
std::string shapeFileBytes(const ShapeFile& shape);

// Reads a whole shape, checking it first: a negative N, fewer bytes than N records and the
// tail, or bytes after the tail are refused with FormatError (so nothing is half applied).
// withTail false reads only N and the records (the preview and the macro need no tail).
ShapeFile readShapeBytes(std::string_view bytes, bool withTail = true);
ShapeFile readShapeFile(const std::filesystem::path& path, bool withTail = true);

// Writes the whole file, replacing any file of that name; an error text, empty on success.
std::string writeShapeFile(const std::filesystem::path& path, const ShapeFile& shape);

} // namespace brillor
