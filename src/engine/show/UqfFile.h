#pragma once
// The preset-event file that travels beside every sequence file: one fixed 1416-byte record
// per event, no header. Texts are Windows-1252, blank-padded; the nine shape numbers are
// decimal text in the C locale, each followed by a comma.

#include "engine/show/clsEvent.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

namespace brillor {

class UqfFile {
public:
    static constexpr std::size_t kRecordSize = 1416;
    static constexpr std::size_t kTypeWidth = 32;
    static constexpr std::size_t kFixturesWidth = 1024;
    static constexpr std::size_t kNameWidth = 128;
    static constexpr std::size_t kShapeWidth = 128;
    static constexpr std::size_t kMarkWidth = 64;
    static constexpr std::size_t kReservedWidth = 32;

    // A step limit that keeps every step as it is.
    static constexpr int32_t kKeepSteps = std::numeric_limits<int32_t>::max();

    // The bytes of the file. A step beyond maxSteps, or any step while maxSteps is below 1,
    // is stored as maxSteps (0 at least).
    static std::string encode(const EventCollection& events, int32_t maxSteps);
    // The events of the file's bytes; records not marked "1" are skipped (they still count).
    // Throws FormatError for a length that is not whole records or an event count that is
    // negative or beyond the records there.
    static EventCollection decode(std::string_view bytes);

    // Writes the file whole or not at all. Returns an error text, empty on success.
    static std::string write(const std::filesystem::path& file, const EventCollection& events, int32_t maxSteps);

    // The record count is an Int32: no file holds more records.
    static constexpr std::uintmax_t kMaxRecords = 0x7FFFFFFF;
    // What reading a file of that many records takes in memory: the file's bytes and the
    // events decoded from them.
    static std::uintmax_t loadBytes(std::uintmax_t records);

    struct ReadResult {
        bool ok = true;
        EventCollection events;
        std::string error; // why the file was refused
        // Refused by its size alone, before anything was read: the records it holds and
        // what they would take.
        bool tooLarge = false;
        std::uintmax_t records = 0;
        std::uintmax_t neededBytes = 0;
    };
    // A missing file is an empty list, not an error. A file whose records would take more
    // than limitBytes (loadBytes), or that holds more than kMaxRecords, is refused from its
    // size before it is read.
    static ReadResult read(const std::filesystem::path& file, std::uintmax_t limitBytes);

    // The fixture list as stored: at most the field's width, cut after the last comma that
    // fits so no number is cut in two.
    static std::string storedFixtureList(std::string_view numbers);
    // The nine shape numbers as stored ("10,20,1,0,5,100,80,1.5,0,").
    static std::string shapeText(const clsEvent& event);
};

} // namespace brillor
