/*
 * Converts schedule rows to and from fixed-size records, and saves or loads them as a file. Errors
 * leave in two ways: saving returns a text, while decoding and loading throw FormatError.
 */
#include "engine/triggers/ScheduleFile.h"

#include "engine/core/FileHelpers.h"

namespace brillor {

std::string encodeSchedule(const std::vector<ScheduleRowRecord>& rows)
{
    // Checked before the cast, as a larger size wouldn't fit the int16_t count that goes into
    // every record.
    if (rows.size() > kMaxScheduleRows)
        throw FormatError("A schedule holds at most 32767 rows");
    BinaryWriter out;
    const auto count = static_cast<int16_t>(rows.size());
    for (const ScheduleRowRecord& row : rows)
        writeScheduleRowRecord(out, row, count);
    return out.take();
}

std::vector<ScheduleRowRecord> decodeSchedule(std::string_view bytes)
{
    if (bytes.empty())
        return {};
    if (bytes.size() % kScheduleRowRecordSize != 0)
        throw FormatError("The file is not a schedule (its length is not a whole number of rows)");
    BinaryReader in(bytes);
    const int16_t count = scheduleRowRecordCount(in);
    const std::size_t present = bytes.size() / kScheduleRowRecordSize;
    // A count below the records present is accepted and the surplus ignored: 3 of 5 gives three
    // rows.
    if (count < 0 || static_cast<std::size_t>(count) > present)
        throw FormatError("The schedule is damaged (it names " + std::to_string(count) + " rows but holds " +
                          std::to_string(present) + ")");
    std::vector<ScheduleRowRecord> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int16_t r = 0; r < count; ++r)
        rows.push_back(readScheduleRowRecord(in));
    return rows;
}

std::string saveSchedule(const std::filesystem::path& path, const std::vector<ScheduleRowRecord>& rows)
{
    std::string bytes;
    try {
        // Encoding comes first, so too many rows are refused before the file is touched.
        bytes = encodeSchedule(rows);
    } catch (const FormatError& e) {
        return e.what();
    }
    return writeFileAtomically(path, bytes);
}

std::vector<ScheduleRowRecord> loadSchedule(const std::filesystem::path& path)
{
    return decodeSchedule(readWholeFile(path));
}

} // namespace brillor
