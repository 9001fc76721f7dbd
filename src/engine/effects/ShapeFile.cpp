/*
 * Converts a shape between memory and its packed bytes, with thin file functions on top of both
 * directions. Reading checks the step count and the total length before it decodes a record, so a
 * caller gets a full shape or a FormatError. Writing builds all the bytes before it touches the
 * file and hands a FormatError back as text.
 */
#include "ShapeFile.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/FileHelpers.h"

namespace brillor {

namespace {
constexpr std::size_t kTailBytes = 3;
constexpr std::size_t kRecordBytes = 4;
} // namespace

std::string shapeFileBytes(const ShapeFile& shape)
{
    // The count goes into a signed 16-bit field: 32768 points would wrap to a negative count,
    // which readShapeBytes refuses.
    if (shape.points.size() > static_cast<std::size_t>(INT16_MAX))
        throw FormatError("a shape holds at most 32767 steps");
    BinaryWriter w;
    w.i16(static_cast<int16_t>(shape.points.size()));
    for (const ShapePoint& p : shape.points) {
        w.i16(p.pan);
        w.i16(p.tilt);
    }
    w.u8(shape.stepShift);
    w.i16(shape.fixtureOffset);
    return w.take();
}

ShapeFile readShapeBytes(std::string_view bytes, bool withTail)
{
    BinaryReader r(bytes);
    if (bytes.size() < 2)
        throw FormatError("the shape file is too short");
    const int32_t n = r.i16();
    if (n < 0)
        throw FormatError("the shape file gives a negative step count (" + std::to_string(n) + ")");
    if (n > ShapeFile::kMaxPoints)
        throw FormatError("the shape file gives more than 100000 steps");
    // Three steps give a body of 2 + 4 * 3 = 14 bytes and a whole file of 17. With the tail the
    // size must match exactly; without it 14 bytes are enough and the rest is ignored.
    const std::size_t body = 2 + kRecordBytes * static_cast<std::size_t>(n);
    const std::size_t whole = body + kTailBytes;
    if (bytes.size() < (withTail ? whole : body))
        throw FormatError("the shape file is shorter than its " + std::to_string(n) + " steps");
    if (withTail && bytes.size() != whole)
        throw FormatError("the shape file holds " + std::to_string(bytes.size()) + " bytes where " +
                          std::to_string(n) + " steps take " + std::to_string(whole));
    ShapeFile shape;
    shape.points.resize(static_cast<std::size_t>(n));
    for (ShapePoint& p : shape.points) {
        p.pan = r.i16();
        p.tilt = r.i16();
    }
    if (withTail) {
        shape.stepShift = r.u8();
        shape.fixtureOffset = r.i16();
    }
    return shape;
}

ShapeFile readShapeFile(const std::filesystem::path& path, bool withTail)
{
    return readShapeBytes(readWholeFile(path), withTail);
}

std::string writeShapeFile(const std::filesystem::path& path, const ShapeFile& shape)
{
    // Only a FormatError becomes the returned text; another exception type passes on to the
    // caller.
    try {
        return writeFileAtomically(path, shapeFileBytes(shape));
    } catch (const FormatError& e) {
        return e.what();
    }
}

} // namespace brillor
