/*
 * Turns presets into fixed-width bytes and back, and saves and loads them as files. Encoding
 * appends the records in order and then the trailer, whose count comes from the records
 * themselves. Decoding starts at the trailer, because only its place from the end is fixed, and
 * then reads the records from the front. Decoding errors are thrown, while the file functions
 * report theirs in the returned value. Both write overloads advance one shared counter that
 * writeGeneration hands out.
 */
#include "engine/palettes/UsfFile.h"

#include "engine/core/Ansi.h"
#include "engine/core/BinaryIo.h"
#include "engine/core/FileHelpers.h"
#include "engine/core/TextHelpers.h"
#include "engine/core/VbNumbers.h"

#include <atomic>

namespace brillor {

namespace {

// Goes up after a write whether or not it reported an error, so a new value means a file may have
// changed. Relaxed order is enough because no other data is published through it.
std::atomic<uint64_t> writes{0};

constexpr float kTrailerOne = 1.0f;
constexpr float kTrailerMark = 11111.1f;

bool allZero(std::string_view bytes) { return bytes.find_first_not_of('\0') == std::string_view::npos; }

// A record's blank-padded text field: the blanks go before the conversion, so that only the
// text itself is copied (a preset of ten thousand fixtures holds ninety thousand fields).
std::string recordText(BinaryReader& r, std::size_t width) { return ansiToUtf8(trimBlanks(r.raw(width))); }

} // namespace

// Cutting between entries matters because a cut inside a number would leave a different fixture,
// such as 12 from 123.
std::string UsfFile::storedFixtureList(std::string_view numbers)
{
    return listCutToWidth(numbers, kFixtureListWidth);
}

std::string UsfFile::textField(std::string_view utf8)
{
    BinaryWriter w;
    w.fixedText(utf8, kTextWidth);
    return w.take();
}

void UsfFile::appendRecord(std::string& out, const StoredRecord& r)
{
    // The writer takes over the caller's buffer and take() hands it back below, so a new record
    // lands behind the bytes already there.
    BinaryWriter w(std::move(out));
    w.raw(r.fixtureName);
    w.i32(r.fixtureNumber);
    w.i32(r.value);
    w.i32(r.dmxChannel);
    // The zero bytes let decode tell a missing name from an empty one, which is stored as blanks.
    if (r.propertyName)
        w.raw(*r.propertyName);
    else
        w.zeros(kTextWidth);
    w.raw(r.channelName);
    w.zeros(kTextWidth); // spare text
    w.i16(0);            // spare word
    out = w.take();
}

void UsfFile::appendTrailer(std::string& out, const PresetFileTrailer& t, int32_t recordCount)
{
    BinaryWriter w(std::move(out));
    // Five fields of four bytes precede the preset name. The decoder skips them as 20 bytes, so
    // both sides must change together.
    w.i32(0);
    w.i32(0);
    w.f32(kTrailerOne);
    w.i32(0);
    w.f32(kTrailerMark);
    w.fixedText(t.presetName, kTextWidth);
    w.i32(recordCount);
    w.fixedText(storedFixtureList(t.fixtureNumberList), kFixtureListWidth);
    w.fixedText(t.representation, kRepresentationWidth);
    w.i32(0); // spare long
    out = w.take();
}

namespace {

void appendPlainRecord(std::string& out, const PresetChannelRecord& r)
{
    const std::string fixtureName = UsfFile::textField(r.fixtureName);
    const std::string channelName = UsfFile::textField(r.channelName);
    // Declared outside the branch because the stored record only holds views: the text has to live
    // until appendRecord has copied it.
    std::string propertyName;
    UsfFile::StoredRecord stored{fixtureName, r.fixtureNumber, r.value, r.dmxChannel, std::nullopt, channelName};
    if (r.propertyName) {
        propertyName = UsfFile::textField(*r.propertyName);
        stored.propertyName = propertyName;
    }
    UsfFile::appendRecord(out, stored);
}

} // namespace

std::string UsfFile::encodeRecord(const PresetChannelRecord& r)
{
    std::string bytes;
    bytes.reserve(kRecordSize);
    appendPlainRecord(bytes, r);
    return bytes;
}

std::string UsfFile::encodeTrailer(const PresetFileTrailer& t, int32_t recordCount)
{
    std::string bytes;
    appendTrailer(bytes, t, recordCount);
    return bytes;
}

std::string UsfFile::encode(const PresetFile& preset)
{
    // The result has no trailer either, so decode throws on these bytes instead of giving back an
    // empty preset.
    if (preset.records.empty())
        return {};
    std::string bytes;
    // Two records take 2 * 526 + 2911 = 3963 bytes.
    bytes.reserve(preset.records.size() * kRecordSize + kTrailerSize);
    for (const PresetChannelRecord& r : preset.records)
        appendPlainRecord(bytes, r);
    appendTrailer(bytes, preset.trailer, static_cast<int32_t>(preset.records.size()));
    return bytes;
}

UsfFile::Decoded UsfFile::decode(std::string_view bytes)
{
    if (bytes.size() < kTrailerSize)
        throw FormatError("the preset file is " + std::to_string(bytes.size()) + " bytes, shorter than its " +
                          std::to_string(kTrailerSize) + "-byte trailer");
    Decoded out;
    BinaryReader t(bytes);
    // From here the name fills trailer bytes 20 to 147, the count 148 to 151, and the fixture list
    // starts at 152.
    t.seek(bytes.size() - kTrailerSize + 20);
    out.preset.trailer.presetName = trimBlanks(t.fixedText(kTextWidth));
    const int32_t count = t.i32();
    out.preset.trailer.recordCount = count;
    out.preset.trailer.fixtureNumberList = trimBlanks(t.fixedText(kFixtureListWidth));
    out.preset.trailer.representation = trimBlanks(t.fixedText(kRepresentationWidth));
    // Has to come before the cast to an unsigned size below, where a negative count would turn
    // into a huge one.
    if (count < 0)
        throw FormatError("the preset file announces " + std::to_string(count) + " records");
    // Whole records only: 3963 bytes leave 1052 before the trailer, room for 2. With an announced
    // count of 5, two are read and the note is set.
    const std::size_t room = (bytes.size() - kTrailerSize) / kRecordSize;
    std::size_t records = static_cast<std::size_t>(count);
    if (records > room) {
        out.clampNote = "the preset file announces " + std::to_string(count) + " records but holds " +
                        std::to_string(room);
        records = room;
    }
    BinaryReader r(bytes);
    out.preset.records.reserve(records);
    for (std::size_t k = 0; k < records; ++k) {
        PresetChannelRecord rec;
        rec.fixtureName = recordText(r, kTextWidth);
        rec.fixtureNumber = r.i32();
        rec.value = r.i32();
        rec.dmxChannel = r.i32();
        // Tested raw, before any trimming, since only a field made up entirely of zero bytes means
        // no name. A blank field still sets one.
        const std::string_view property = r.raw(kTextWidth);
        if (!allZero(property)) {
            BinaryReader p(property);
            rec.propertyName = recordText(p, kTextWidth);
        }
        rec.channelName = recordText(r, kTextWidth);
        // Passes the spare text and the spare word, 130 bytes, which brings the reader to the next
        // multiple of 526.
        r.skip(kTextWidth + 2);
        out.preset.records.push_back(std::move(rec));
    }
    return out;
}

std::string UsfFile::write(const std::filesystem::path& file, const PresetFile& preset)
{
    std::string error = writeFileAtomically(file, encode(preset));
    writes.fetch_add(1, std::memory_order_relaxed);
    return error;
}

std::string UsfFile::write(AtomicFileBatch& batch, const std::filesystem::path& file, std::string_view bytes)
{
    std::string error = batch.write(file, bytes);
    writes.fetch_add(1, std::memory_order_relaxed);
    return error;
}

uint64_t UsfFile::writeGeneration() { return writes.load(std::memory_order_relaxed); }

UsfFile::ReadResult UsfFile::read(const std::filesystem::path& file)
{
    ReadResult result;
    // A file that cannot be read and one that cannot be decoded end the same way: ok stays false,
    // decoded stays empty and the error carries the text.
    try {
        result.decoded = decode(readWholeFile(file));
        result.ok = true;
    } catch (const std::exception& e) {
        result.error = e.what();
    }
    return result;
}

std::vector<int32_t> fixtureListNumbers(std::string_view list)
{
    std::vector<int32_t> numbers;
    std::size_t from = 0;
    while (from < list.size()) {
        // The list " 1, 4, 7," yields 1, 4 and 7. The last comma moves the start to the end of the
        // text, which ends the loop without an extra entry.
        std::size_t comma = list.find(',', from);
        if (comma == std::string_view::npos)
            comma = list.size();
        const std::string item = trimBlanks(list.substr(from, comma - from));
        from = comma + 1;
        if (item.empty())
            continue;
        try {
            numbers.push_back(roundHalfEven(leadingNumber(item)));
        } catch (const std::exception&) {
            // Beyond any fixture number: it names no fixture.
        }
    }
    return numbers;
}

std::string fixtureListText(const std::vector<int32_t>& numbers)
{
    std::string text;
    for (int32_t n : numbers)
        text += " " + std::to_string(n) + ",";
    return text;
}

} // namespace brillor
