/*
 * Turns a fixture profile into the bytes of a .FIX file and back. encode() checks the channel
 * count, the grid size and the texts before it builds a record, then appends one record per
 * channel and a trailer made from the last of them; write() passes those bytes to the atomic
 * writer and returns failures as text. decode() needs the marker from the end of the file first,
 * because role and range texts cannot be unscrambled without it. Both directions share the offsets
 * and trailer slots, so a layout change affects both.
 */
#include "engine/core/FixProfileFile.h"

#include "engine/core/Ansi.h"
#include "engine/core/ProfileScrambler.h"
#include "engine/core/VbNumbers.h"

#include <algorithm>
#include <system_error>

namespace brillor {

namespace {

using F = FixProfileFile;

// Range text slots, counted from 1, that the trailer reuses. encode() and decode() both go by
// them, so other numbers would misread files already saved.
constexpr int kTrailerBeamAngle = 1, kTrailerPanRange = 2, kTrailerTiltRange = 3, kTrailerFixtureType = 4,
              kTrailerMarker = 5;

// i counts from 1: slot 1 starts at 77, slot 5 at 77 + 30 * 4 = 197, and slot 50 at 1547, ending
// just where the from bounds begin at 1577.
std::size_t rangeTextAt(int i) { return F::rangeTextOffset + F::rangeTextWidth * static_cast<std::size_t>(i - 1); }

// The bytes of a fixed text field: cut to width, filled up with blanks.
std::string fitted(std::string_view ansi, std::size_t width)
{
    std::string s(ansi.substr(0, std::min(width, ansi.size())));
    s.resize(width, ' ');
    return s;
}

// A text as stored: Windows-1252, scrambled where the format scrambles, then cut, so the
// scrambled prefix does not depend on what was cut off.
std::string storedText(std::string_view utf8, std::size_t width, bool scrambled)
{
    // Converted before the cut because widths count bytes: an é takes two bytes in UTF-8 but one
    // in the stored field.
    std::string ansi = utf8ToAnsi(utf8);
    if (scrambled)
        ansi = scrambleProfileText(ansi, kProfileVersionMarker);
    return fitted(ansi, width);
}

// field must already have its full width, as storedText() delivers it. A shorter one would leave
// the rest of the old bytes standing, which matters in the trailer, where channel texts lie
// underneath.
void put(std::string& record, std::size_t offset, std::string_view field)
{
    record.replace(offset, field.size(), field);
}

// A plain text field: blanks trimmed, and the zero padding of a record that was never
// filled (the trailer of a profile without channels) read as nothing.
std::string plainField(std::string_view record, std::size_t offset, std::size_t width)
{
    std::string_view raw = record.substr(offset, width);
    // A field of 30 zero bytes ends up empty here; trimBlanks() then deals with ordinary blank
    // padding.
    while (!raw.empty() && raw.back() == '\0')
        raw.remove_suffix(1);
    return ansiToUtf8(trimBlanks(raw));
}

// A role or range text field: blanks trimmed, then unscrambled with the file's marker.
std::string codedField(std::string_view record, std::size_t offset, std::size_t width, std::string_view marker)
{
    return ansiToUtf8(scrambleProfileText(trimBlanks(record.substr(offset, width)), marker));
}

uint8_t storedBound(int16_t value, const char* which, int range, int channel)
{
    // Checked before the cast, which would wrap: 256 would be stored as 0 and -1 as 255. range and
    // channel serve the message alone.
    if (value < 0 || value > 255)
        throw FixProfileError(6, "Overflow: range " + std::to_string(range) + " of channel " + std::to_string(channel) +
                                     " has the " + which + " value " + std::to_string(value) + ", outside 0..255");
    return static_cast<uint8_t>(value);
}

int16_t trailerNumber(const std::string& text, const char* what)
{
    try {
        return roundHalfEven16(leadingNumber(text));
    } catch (const NumberOverflow&) {
        throw FixProfileError(6, std::string("Overflow: the ") + what + " \"" + text + "\" is beyond 16 bits");
    }
}

int16_t channelCountOf(const std::string& text)
{
    int16_t n = 0;
    try {
        n = roundHalfEven16(strictNumber(text));
    } catch (const NumberConversionError&) {
        throw FixProfileError(13, "Type mismatch: the channel count \"" + text + "\" is not a number");
    } catch (const NumberOverflow&) {
        throw FixProfileError(6, "Overflow: the channel count " + text + " is too large");
    }
    // Past these two checks n is 0..maxChannels, so later casts to an unsigned size keep its
    // value. Zero is allowed and yields a file with a trailer alone.
    if (n < 0)
        throw FixProfileError(63, "Bad record number: the channel count " + std::to_string(n) + " is below 0");
    if (n > F::maxChannels)
        throw FixProfileError(9, "Subscript out of range: a profile holds at most " + std::to_string(F::maxChannels) +
                                     " channels, not " + std::to_string(n));
    return n;
}

// Refuses a profile whose texts hold characters Windows-1252 lacks, naming each such text:
// written, they would turn into '?'. (Fixed fields are cut to their width by design.)
void checkStorableTexts(const ProfileEditorFields& fields, const ClsFixture& profile, int16_t n)
{
    // Collected over the whole profile, so one exception lists all such texts rather than the
    // first.
    std::string problems;
    auto check = [&problems](const std::string& what, const std::string& text) {
        const std::string problem = ansiStorageProblem(text, std::string::npos);
        if (!problem.empty())
            problems += "\n" + what + " \"" + text + "\" " + problem;
    };
    check("the name", fields.name);
    check("the icon path", profile.iconpath);
    check("the beam angle", fields.beamAngle);
    check("the pan range", fields.panRange);
    check("the tilt range", fields.tiltRange);
    check("the fixture type", fields.fixtureTypeCaption);
    for (int k = 1; k <= n; ++k) {
        // Channel k's role sits at index k - 1 but its ranges at k + 1: for channel 1 these are
        // roleNames[0] and properties(i, 2).
        check("the role of channel " + std::to_string(k), fields.roleNames[static_cast<std::size_t>(k - 1)]);
        for (int i = 1; i <= ClsFixture::maxRanges; ++i)
            check("range " + std::to_string(i) + " of channel " + std::to_string(k), profile.properties(i, k + 1));
    }
    if (!problems.empty())
        throw FixProfileError(5, "The profile file cannot store these texts as they are:" + problems);
}

} // namespace

std::string FixProfileFile::encode(const ProfileEditorFields& fields, const ClsFixture& profile)
{
    const int16_t n = channelCountOf(fields.channelCount);
    // Has to come before checkStorableTexts() and the record loop, which index roleNames up to n -
    // 1 without a check of their own. Surplus rows are ignored.
    if (static_cast<std::size_t>(n) > fields.roleNames.size())
        throw FixProfileError(9, "Subscript out of range: the channel grid has " + std::to_string(fields.roleNames.size()) +
                                     " rows for " + std::to_string(n) + " channels");
    checkStorableTexts(fields, profile, n);

    std::string out;
    out.reserve(recordSize * static_cast<std::size_t>(n + 1));
    // Stays all zero when n is 0, so the trailer then carries a count of 0, which decode()
    // accepts.
    std::string last(recordSize, '\0');
    for (int k = 1; k <= n; ++k) {
        std::string record(recordSize, '\0');
        put(record, nameOffset, storedText(fields.name, nameWidth, false));
        // Low byte first: a count of 36 is stored as 36, 0.
        record[countOffset] = static_cast<char>(n & 0xFF);
        record[countOffset + 1] = static_cast<char>((n >> 8) & 0xFF);
        // Trimmed like the range texts: a leading blank would shift every scramble key.
        put(record, roleOffset, storedText(trimBlanks(fields.roleNames[static_cast<std::size_t>(k - 1)]), roleWidth, true));
        for (int i = 1; i <= ClsFixture::maxRanges; ++i) {
            put(record, rangeTextAt(i), storedText(trimBlanks(profile.properties(i, k + 1)), rangeTextWidth, true));
            record[rangeFromOffset + static_cast<std::size_t>(i - 1)] =
                static_cast<char>(storedBound(profile.from(i, k + 1), "from", i, k));
            record[rangeToOffset + static_cast<std::size_t>(i - 1)] =
                static_cast<char>(storedBound(profile.too(i, k + 1), "to", i, k));
        }
        put(record, iconOffset, storedText(profile.iconpath, iconWidth, false));
        out += record;
        // Moved after out has its copy, since a moved-from record no longer has dependable
        // contents. When the loop ends, last is channel n's record.
        last = std::move(record);
    }

    // The trailer is the last channel record with the type-wide texts over its first ranges.
    std::string trailer = std::move(last);
    // These overwrite the copy; channel n's own record is already in out with its first five range
    // texts intact. They stay unscrambled, as decode() must read the marker before it can read
    // coded text.
    put(trailer, rangeTextAt(kTrailerBeamAngle), storedText(fields.beamAngle, rangeTextWidth, false));
    put(trailer, rangeTextAt(kTrailerPanRange), storedText(fields.panRange, rangeTextWidth, false));
    put(trailer, rangeTextAt(kTrailerTiltRange), storedText(fields.tiltRange, rangeTextWidth, false));
    put(trailer, rangeTextAt(kTrailerFixtureType), storedText(fields.fixtureTypeCaption, rangeTextWidth, false));
    put(trailer, rangeTextAt(kTrailerMarker), storedText(kProfileVersionMarker, rangeTextWidth, false));
    out += trailer;
    return out;
}

std::string FixProfileFile::write(const std::filesystem::path& path, const ProfileEditorFields& fields,
                                  const ClsFixture& profile)
{
    std::string bytes;
    try {
        bytes = encode(fields, profile);
    } catch (const FixProfileError& e) {
        // The message alone is passed on, without the error number. The file has not been touched
        // yet.
        return e.what();
    }
    return writeFileAtomically(path, bytes);
}

FixProfileContents FixProfileFile::decode(std::string_view bytes)
{
    const std::size_t size = bytes.size();
    // Empty input has to be caught here: 0 % 1727 is 0, so the next test would let it through with
    // no record to view.
    if (size < recordSize)
        throw FixProfileError(62, "Input past end of file: " + std::to_string(size) +
                                      " bytes are too few for a fixture profile (one record is 1727 bytes)");
    if (size % recordSize != 0)
        throw FixProfileError(62, "Not a fixture profile: its " + std::to_string(size) +
                                      " bytes are not a whole number of 1727-byte records");
    const std::size_t records = size / recordSize;
    // r counts from 1. The views point into bytes and are copied into strings before decode()
    // returns.
    auto record = [&](std::size_t r) { return bytes.substr(recordSize * (r - 1), recordSize); };

    FixProfileContents c;
    // Taken from the file's last record, while the other trailer texts come from record n + 1; in
    // a file of exactly n + 1 records the two are the same.
    c.marker = plainField(record(records), rangeTextAt(kTrailerMarker), rangeTextWidth);

    const std::string_view first = record(1);
    // Through uint8_t because char may be signed, and a low byte of 0x90 would then spread its
    // sign over the high byte. The bytes 0xFF 0xFF give -1, refused below.
    const auto n = static_cast<int16_t>(static_cast<uint8_t>(first[countOffset]) |
                                        (static_cast<uint8_t>(first[countOffset + 1]) << 8));
    if (n < 0 || n > maxChannels)
        throw FixProfileError(9, "Subscript out of range: the profile claims " + std::to_string(n) +
                                     " channels; a fixture type holds 0 to " + std::to_string(maxChannels));
    // Asks for at least n + 1 records, 37 for 36 channels; surplus records pass.
    if (records < static_cast<std::size_t>(n) + 1)
        throw FixProfileError(62, "Input past end of file: " + std::to_string(n) + " channels need " +
                                      std::to_string(n + 1) + " records, the file holds " + std::to_string(records));
    c.name = plainField(first, nameOffset, nameWidth);
    c.iconPath = plainField(first, iconOffset, iconWidth);

    c.channels.resize(static_cast<std::size_t>(n));
    for (int k = 1; k <= n; ++k) {
        const std::string_view rec = record(static_cast<std::size_t>(k));
        FixProfileChannel& ch = c.channels[static_cast<std::size_t>(k - 1)];
        ch.role = codedField(rec, roleOffset, roleWidth, c.marker);
        for (int i = 1; i <= ClsFixture::maxRanges; ++i) {
            FixProfileRange& r = ch.ranges[static_cast<std::size_t>(i - 1)];
            r.text = codedField(rec, rangeTextAt(i), rangeTextWidth, c.marker);
            r.from = static_cast<uint8_t>(rec[rangeFromOffset + static_cast<std::size_t>(i - 1)]);
            r.too = static_cast<uint8_t>(rec[rangeToOffset + static_cast<std::size_t>(i - 1)]);
        }
    }

    const std::string_view trailer = record(static_cast<std::size_t>(n) + 1);
    c.beamAngleText = plainField(trailer, rangeTextAt(kTrailerBeamAngle), rangeTextWidth);
    c.panRangeText = plainField(trailer, rangeTextAt(kTrailerPanRange), rangeTextWidth);
    c.tiltRangeText = plainField(trailer, rangeTextAt(kTrailerTiltRange), rangeTextWidth);
    c.fixtureType = plainField(trailer, rangeTextAt(kTrailerFixtureType), rangeTextWidth);
    c.beamAngle = trailerNumber(c.beamAngleText, "beam angle");
    c.panRange = trailerNumber(c.panRangeText, "pan range");
    c.tiltRange = trailerNumber(c.tiltRangeText, "tilt range");
    return c;
}

FixProfileContents FixProfileFile::read(const std::filesystem::path& path)
{
    std::error_code ec;
    // With an error_code this gives false instead of throwing, so a missing path, a folder and a
    // failed query all end as error 53.
    if (!std::filesystem::is_regular_file(path, ec))
        throw FixProfileError(53, "File not found: " + path.string());
    std::string bytes;
    try {
        bytes = readWholeFile(path);
    } catch (const FormatError& e) {
        throw FixProfileError(75, e.what());
    }
    // Kept outside the try: FixProfileError derives from FormatError, so the handler above would
    // replace decode()'s own numbers with 75.
    return decode(bytes);
}

} // namespace brillor
