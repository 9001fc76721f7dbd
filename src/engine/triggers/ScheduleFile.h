#pragma once
// The schedule file (.ASC): record k holds schedule row k, no header record, each record
// carrying the number of rows (ScheduleRowRecord.h has the layout). An empty file is a
// schedule without rows. Reading decodes the whole file before anything is handed on, so a
// damaged file changes nothing; the row count is taken from record 1.

#include "engine/core/ScheduleRowRecord.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace brillor {

// Rows beyond the count's 16 bits cannot be stored.
constexpr std::size_t kMaxScheduleRows = 32'767;

// Throws FormatError for more than kMaxScheduleRows rows.
std::string encodeSchedule(const std::vector<ScheduleRowRecord>& rows);
// Throws FormatError when the length is not a whole number of records, or the count of
// record 1 is negative or beyond the records present.
std::vector<ScheduleRowRecord> decodeSchedule(std::string_view bytes);

// One write through a temporary file renamed over the old one; an error text, empty on success.
std::string saveSchedule(const std::filesystem::path& path, const std::vector<ScheduleRowRecord>& rows);
// Throws FormatError with a readable text when the file cannot be read or is damaged.
std::vector<ScheduleRowRecord> loadSchedule(const std::filesystem::path& path);

} // namespace brillor
