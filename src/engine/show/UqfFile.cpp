/*
 * Turns a list of events into a file of fixed-size records and back. Each record holds the event's
 * texts, step number, the total count, its shape numbers as comma-separated text, a mark and
 * reserved bytes. Writing and reading must keep the same field order and widths, since nothing in
 * the file describes them. Reading checks the file's size against the limits before loading it,
 * and reports failures in its result instead of throwing.
 */
#include "engine/show/UqfFile.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/FieldScanner.h"
#include "engine/core/FileHelpers.h"
#include "engine/core/TextHelpers.h"
#include "engine/core/VbNumbers.h"

#include <array>
#include <system_error>

namespace brillor {

namespace {

// k counts from 1. A half rounds to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Whatever
// goes wrong is reported as a FormatError that names the field.
int32_t wholeField(std::string_view text, int k)
{
    try {
        return roundHalfEven(leadingNumber(trimBlanks(delimitedField(text, k, ","))));
    } catch (const std::exception&) {
        throw FormatError("shape number " + std::to_string(k) + " is out of range");
    }
}

float singleField(std::string_view text, int k)
{
    try {
        const double v = leadingNumber(trimBlanks(delimitedField(text, k, ",")));
        // Checked before the cast, because converting a double outside float's range is undefined.
        // The empty text is never seen: the catch below replaces it with the field's number.
        if (v > 3.4028235e38 || v < -3.4028235e38)
            throw FormatError("");
        return static_cast<float>(v);
    } catch (const std::exception&) {
        throw FormatError("shape number " + std::to_string(k) + " is out of range");
    }
}

} // namespace

std::string UqfFile::storedFixtureList(std::string_view numbers)
{
    return listCutToWidth(numbers, kFixturesWidth);
}

std::string UqfFile::shapeText(const clsEvent& e)
{
    // The order is the one decode reads back: seven whole numbers as fields 1 to 7, then the two
    // positions as 8 and 9. A comma follows each number, the last included.
    std::string text;
    for (int32_t v : {e.xCenter, e.yCenter, e.shapeOffset, e.shapeDirection, e.shapeSpeed, e.theXSize, e.theYSize})
        text += std::to_string(v) + ",";
    for (float v : {e.shortcutLeft, e.shortcutTop})
        text += singleText(v) + ",";
    return text;
}

std::string UqfFile::encode(const EventCollection& events, int32_t maxSteps)
{
    const auto count = static_cast<int32_t>(events.size());
    BinaryWriter w;
    for (const clsEvent& e : events) {
        // Steps above the limit are cut to it: with maxSteps 10, step 7 stays 7 and step 12
        // becomes 10. A limit of 0 or less stores 0.
        int32_t step = maxSteps < 0 ? 0 : maxSteps;
        if (maxSteps >= 1 && e.eventStepNumber <= maxSteps)
            step = e.eventStepNumber;
        w.fixedText(e.eventType, kTypeWidth);
        w.fixedText(storedFixtureList(e.eventFixtureNumbers()), kFixturesWidth);
        w.fixedText(e.eventName, kNameWidth);
        w.i32(step);
        // Every record carries the total; decode takes it from the first one only.
        w.i32(count);
        w.fixedText(shapeText(e), kShapeWidth);
        // decode drops records without this mark, so an event written without it would be lost on
        // reading.
        w.fixedText("1", kMarkWidth);
        w.raw(std::string(kReservedWidth, '\0'));
    }
    return w.take();
}

EventCollection UqfFile::decode(std::string_view bytes)
{
    if (bytes.size() % kRecordSize != 0)
        throw FormatError("the file is " + std::to_string(bytes.size()) + " bytes, not whole records of " +
                          std::to_string(kRecordSize));
    EventCollection events;
    if (bytes.empty())
        return events;
    const std::size_t records = bytes.size() / kRecordSize;
    BinaryReader first(bytes);
    // Skips the three texts and the four bytes of the step number to reach the count in the first
    // record.
    first.seek(kTypeWidth + kFixturesWidth + kNameWidth + 4);
    const int32_t count = first.i32();
    // A count below the number of records is accepted: with 3 of 5, the last two records are not
    // read.
    if (count < 0 || static_cast<std::size_t>(count) > records)
        throw FormatError("the event count " + std::to_string(count) + " does not fit the file's " +
                          std::to_string(records) + " records");
    BinaryReader r(bytes);
    for (int32_t k = 0; k < count; ++k) {
        clsEvent e;
        e.eventType = trimBlanks(r.fixedText(kTypeWidth));
        e.setEventFixtureNumbers(r.fixedText(kFixturesWidth));
        e.eventName = trimBlanks(r.fixedText(kNameWidth));
        e.eventStepNumber = r.i32();
        r.i32(); // the count again
        // The rest of the record is read before the mark is tested, so that skipping an unmarked
        // one leaves the reader at the start of the next.
        const std::string shape = r.fixedText(kShapeWidth);
        const std::string mark = trimBlanks(r.fixedText(kMarkWidth));
        r.skip(kReservedWidth);
        if (mark != "1")
            continue;
        // The positions in this table are the field numbers less one, so its order must match
        // shapeText.
        std::array<int32_t*, 7> whole{&e.xCenter, &e.yCenter, &e.shapeOffset, &e.shapeDirection,
                                      &e.shapeSpeed, &e.theXSize, &e.theYSize};
        for (int i = 0; i < 7; ++i)
            *whole[static_cast<std::size_t>(i)] = wholeField(shape, i + 1);
        e.shortcutLeft = singleField(shape, 8);
        e.shortcutTop = singleField(shape, 9);
        events.push_back(std::move(e));
    }
    return events;
}

std::string UqfFile::write(const std::filesystem::path& file, const EventCollection& events, int32_t maxSteps)
{
    return writeFileAtomically(file, encode(events, maxSteps));
}

std::uintmax_t UqfFile::loadBytes(std::uintmax_t records)
{
    // Each event keeps its three texts, at most as long as their fields.
    return records * (kRecordSize + sizeof(clsEvent) + kTypeWidth + kFixturesWidth + kNameWidth);
}

UqfFile::ReadResult UqfFile::read(const std::filesystem::path& file, std::uintmax_t limitBytes)
{
    ReadResult result;
    if (!fileExists(file))
        return result;
    try {
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(file, ec);
        if (ec)
            throw FormatError("cannot read " + file.string());
        // Rounds down, so a partial record at the end is not counted here; decode rejects such a
        // file.
        const std::uintmax_t records = size / kRecordSize;
        // Tested before the file is read into memory. The record limit comes first, so a huge
        // count is refused without relying on the byte estimate.
        if (records > kMaxRecords || loadBytes(records) > limitBytes) {
            result.ok = false;
            result.tooLarge = true;
            result.records = records;
            result.neededBytes = loadBytes(records);
            result.error = "the file holds " + std::to_string(records) + " records";
            return result;
        }
        result.events = decode(readWholeFile(file));
    } catch (const std::exception& e) {
        result.ok = false;
        // A failed result carries no events, only the error text.
        result.events.clear();
        result.error = e.what();
    }
    return result;
}

} // namespace brillor
