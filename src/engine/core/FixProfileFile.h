#pragma once
// The fixture profile file (.FIX): a run of fixed 1727-byte records, one per channel and a
// trailer. Every record repeats the fixture name, the channel count and the icon path;
// channel record k holds channel k's role word and its 50 value ranges (texts scrambled
// when the trailer carries "Version2"); the trailer's first five range texts hold the beam
// angle, pan range, tilt range, fixture kind and the version marker, in plain text.
//
// Record layout (byte offsets):
//   0 name (50) | 50 channel count (i16) | 52 role (25) | 77 range texts (50 x 30)
//   1577 range from (50 x u8) | 1627 range to (50 x u8) | 1677 icon path (50)

#include "engine/core/BinaryIo.h"
#include "engine/core/ClsFixture.h"
#include "engine/core/ProfileEditorFields.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace brillor {

// A profile file that cannot be read, or a profile that cannot be written. number is the
// error number the editor's load message shows beside the description.
class FixProfileError : public FormatError {
public:
    FixProfileError(int number, const std::string& description) : FormatError(description), number(number) {}
    int number;
};

struct FixProfileRange {
    std::string text;
    uint8_t from = 0;
    uint8_t too = 0;
};

struct FixProfileChannel {
    std::string role;
    std::array<FixProfileRange, ClsFixture::maxRanges> ranges;
};

// What a profile file holds, texts in UTF-8, unscrambled and trimmed of blanks.
struct FixProfileContents {
    std::string marker; // range text 5 of the last record
    std::string name;
    std::string iconPath;
    std::vector<FixProfileChannel> channels;
    // The trailer's texts as the editor's boxes show them, and their numbers.
    std::string beamAngleText, panRangeText, tiltRangeText, fixtureType;
    int16_t beamAngle = 0, panRange = 0, tiltRange = 0;
};

class FixProfileFile {
public:
    static constexpr std::size_t recordSize = 1727;
    static constexpr std::size_t nameOffset = 0, nameWidth = 50;
    static constexpr std::size_t countOffset = 50;
    static constexpr std::size_t roleOffset = 52, roleWidth = 25;
    static constexpr std::size_t rangeTextOffset = 77, rangeTextWidth = 30;
    static constexpr std::size_t rangeFromOffset = 1577;
    static constexpr std::size_t rangeToOffset = 1627;
    static constexpr std::size_t iconOffset = 1677, iconWidth = 50;
    // Channel k's ranges sit under channel index k + 1 of a fixture type, so 36 fit.
    static constexpr int maxChannels = ClsFixture::maxChannels - 1;

    // The file's bytes for a profile: the boxes and grid in fields (name, channel count,
    // role words, type-wide texts) and the value ranges and icon path of profile, channel
    // k's ranges taken from channel index k + 1. Throws FixProfileError when the channel
    // count is not a number or not 0..36, the grid has too few rows, a bound is outside
    // 0..255, or a text holds characters Windows-1252 lacks (each such text is named).
    static std::string encode(const ProfileEditorFields& fields, const ClsFixture& profile);
    // Encodes and replaces the file in one step (temporary file and rename), so a failed
    // save leaves the old file whole and a shorter profile leaves no records behind.
    // Returns an error text, empty on success.
    static std::string write(const std::filesystem::path& path, const ProfileEditorFields& fields,
                             const ClsFixture& profile);

    // Reads a profile. Throws FixProfileError for a file that is not a whole number of
    // records, holds fewer records than its channel count needs, or claims more than 36
    // channels, and for trailer numbers beyond 16 bits; nothing is half-read.
    static FixProfileContents decode(std::string_view bytes);
    static FixProfileContents read(const std::filesystem::path& path);
};

} // namespace brillor
