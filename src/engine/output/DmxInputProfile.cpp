/*
 * Converts the event rows to and from fixed-size schedule row records, in memory and on disk.
 * Saving encodes all rows before it touches the file and reports failure as text, while loading
 * reads the whole file, decodes it and reports failure by throwing.
 */
#include "engine/output/DmxInputProfile.h"

#include "engine/core/BinaryIo.h"

#include <algorithm>
#include <limits>

namespace brillor {

std::string encodeDmxInputProfile(const std::vector<DmxInputRow>& rows)
{
    // The count is stored in 16 signed bits. A list of 32768 rows would turn negative, and the
    // decoder refuses counts below 1.
    if (rows.size() > static_cast<std::size_t>(std::numeric_limits<int16_t>::max()))
        throw FormatError("Too many event rows for a DMX input profile");
    BinaryWriter out;
    const auto count = static_cast<int16_t>(rows.size());
    for (const DmxInputRow& row : rows) {
        // The record's field names come from schedules: trigger carries the threshold and day the
        // channel. The decoder must use the same pairing.
        ScheduleRowRecord record;
        record.eventType = row.eventType;
        record.eventToExecute = row.target;
        record.trigger = row.threshold;
        record.playback = row.playback;
        record.day = row.channel;
        writeScheduleRowRecord(out, record, count, RecordTimes::Unused);
    }
    return out.take();
}

std::vector<DmxInputRow> decodeDmxInputProfile(std::string_view bytes)
{
    if (bytes.empty() || bytes.size() % kScheduleRowRecordSize != 0)
        throw FormatError("The file is not a DMX input profile (its length is not a whole number of rows)");
    BinaryReader in(bytes);
    const int16_t stored = scheduleRowRecordCount(in);
    const std::size_t present = bytes.size() / kScheduleRowRecordSize;
    if (stored < 1)
        throw FormatError("The DMX input profile holds no rows");
    // The smaller count wins: 10 stored with 4 records present gives 4 rows, 3 stored with 5
    // present gives 3.
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(stored), present);
    std::vector<DmxInputRow> rows;
    rows.reserve(count);
    for (std::size_t r = 0; r < count; ++r) {
        ScheduleRowRecord record = readScheduleRowRecord(in, RecordTimes::Unused);
        // The row is filled by position, so day (the channel) comes before playback, although the
        // file holds them the other way round.
        rows.push_back(DmxInputRow{std::move(record.eventType), std::move(record.eventToExecute),
                                   std::move(record.trigger), std::move(record.day), std::move(record.playback)});
    }
    return rows;
}

std::string saveDmxInputProfile(const std::filesystem::path& path, const std::vector<DmxInputRow>& rows)
{
    std::string bytes;
    try {
        bytes = encodeDmxInputProfile(rows);
    } catch (const FormatError& e) {
        // Returned before any writing, so an existing file stays as it was.
        return e.what();
    }
    return writeFileAtomically(path, bytes);
}

std::vector<DmxInputRow> loadDmxInputProfile(const std::filesystem::path& path)
{
    return decodeDmxInputProfile(readWholeFile(path));
}

} // namespace brillor
