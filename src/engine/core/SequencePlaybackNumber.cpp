/*
 * Reads a fixed field at the end of a sequence file's first record and turns it into a playback
 * number, falling back to 1 for a number that is out of range or overflows.
 */
#include "engine/core/SequencePlaybackNumber.h"

#include "engine/core/Ansi.h"
#include "engine/core/FileHelpers.h"
#include "engine/core/VbNumbers.h"

#include <fstream>
#include <string>

namespace brillor {

namespace {
constexpr std::size_t recordLength = 608;
constexpr std::size_t playbackFieldOffset = 578;
constexpr std::size_t playbackFieldLength = 30;
} // namespace

int32_t readSequencePlaybackNumber(const std::filesystem::path& path)
{
    if (path.empty() || path == "*.ASQ" || !fileExists(path))
        return 0;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw SequenceReadError("cannot open " + path.string());
    // Starting from blanks lets a short file read as an empty field. Such a read sets the stream's
    // fail bit but not bad, so it does not throw below.
    std::string record(recordLength, ' ');
    in.read(record.data(), static_cast<std::streamsize>(recordLength));
    if (in.bad())
        throw SequenceReadError("cannot read " + path.string());
    std::string field = ansiToUtf8(std::string_view(record).substr(playbackFieldOffset, playbackFieldLength));
    // A field padded with NULs by some other writer reads like one padded with blanks.
    for (char& c : field)
        if (c == '\0')
            c = ' ';
    double value = 0;
    try {
        value = checkedLeadingNumber(field);
    } catch (const NumberOverflow&) {
        return 1; // a damaged number names no playback
    }
    // The range is tested before the strict conversion, so "3x" throws while "9x" just gives 1.
    if (value > 0 && value < 8)
        return wholeNumberText(field);
    return 1;
}

} // namespace brillor
