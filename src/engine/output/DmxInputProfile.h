#pragma once
// DMX input profile files (.ADI): the event rows of the DMX input window, one 358-byte
// schedule row record per row, no header. Record layout (little-endian, blank-padded
// Windows-1252 text):
//   0   25  event type            (grid column 0)
//   25  255 event to execute      (column 1)
//   280 25  threshold / start ch. (column 2)
//   305 13  start  - unused, zero bytes
//   318 13  length - unused, zero bytes
//   331 15  playback / input start (column 4)
//   346 10  channel / end channel (column 3)
//   356 2   row count, signed 16 bits, the same in every record

#include "engine/core/ScheduleRowRecord.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace brillor {

// One event row of the input grid, the five cells in column order.
struct DmxInputRow {
    std::string eventType; // column 0
    std::string target;    // column 1
    std::string threshold; // column 2 (start channel of a patch row)
    std::string channel;   // column 3 (end channel of a patch row)
    std::string playback;  // column 4 (input start of a patch row)
    bool operator==(const DmxInputRow&) const = default;
};

std::string encodeDmxInputProfile(const std::vector<DmxInputRow>& rows);
// Rows of a whole file. The count is min(the stored count, whole records present); a file
// whose length is not a multiple of the record size, or that has no rows, throws
// FormatError.
std::vector<DmxInputRow> decodeDmxInputProfile(std::string_view bytes);

// Writes through a temporary file renamed over the old one; an error text, empty on success.
std::string saveDmxInputProfile(const std::filesystem::path& path, const std::vector<DmxInputRow>& rows);
// Throws FormatError with a readable text when the file cannot be read or is damaged.
std::vector<DmxInputRow> loadDmxInputProfile(const std::filesystem::path& path);

} // namespace brillor
