/*
 * Converts an RGB profile to and from its fixed-size records and moves those bytes to and from
 * disk. load and save only add file access around fromBytes and toBytes, which work purely in
 * memory.
 */
#include "RgbProfileFile.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/FileHelpers.h"

#include <algorithm>

namespace brillor {

std::string RgbProfileFile::toBytes(const RgbProfile& p)
{
    BinaryWriter w;
    const auto count = static_cast<int32_t>(p.colours.size());
    for (int32_t colour : p.colours) {
        w.i32(0);
        w.i32(0);
        w.i32(0);
        w.i32(colour);
        w.i32(p.numberOfSteps);
        w.i32(p.phaseOffset);
        w.i32(p.fixtureOffset);
        w.i32(count);
    }
    return w.take();
}

RgbProfile RgbProfileFile::fromBytes(std::string_view bytes)
{
    RgbProfile p;
    const std::size_t records = bytes.size() / kRecordSize;
    // Less than one whole record gives the default profile with hasSettings false, which tells the
    // caller to keep its own settings.
    if (records == 0)
        return p;
    BinaryReader first(bytes);
    // Seven 4-byte fields come before the count. A count of 5 in a 96-byte file yields the 3
    // records present.
    first.seek(28);
    const int32_t count = first.i32();
    const std::size_t wanted = count < 0 ? records : std::min<std::size_t>(records, static_cast<std::size_t>(count));
    BinaryReader r(bytes);
    for (std::size_t i = 0; i < wanted; ++i) {
        r.skip(12);
        p.colours.push_back(r.i32());
        // Each record overwrites the settings, so those of the last one read stand.
        p.numberOfSteps = r.i32();
        p.phaseOffset = r.i32();
        p.fixtureOffset = r.i32();
        r.skip(4);
        p.hasSettings = true;
    }
    return p;
}

RgbProfile RgbProfileFile::load(const std::filesystem::path& path)
{
    if (!fileExists(path))
        throw FormatError("The profile " + path.string() + " does not exist.");
    return fromBytes(readRegularFile(path));
}

std::string RgbProfileFile::save(const std::filesystem::path& path, const RgbProfile& profile)
{
    return writeFileAtomically(path, toBytes(profile));
}

} // namespace brillor
