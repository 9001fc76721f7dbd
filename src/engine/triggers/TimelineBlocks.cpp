/*
 * Reads a schedule file into rows and turns their start times into blocks on the track.
 * readTimeline collects the records and hands them to timelineBlocks, which asks timelinePosition
 * for the left edges. Failures shorten the result instead of reaching the caller: a bad read keeps
 * the earlier rows, and a bad start keeps the earlier blocks.
 */
#include "engine/triggers/TimelineBlocks.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/FieldScanner.h"
#include "engine/core/VbNumbers.h"

#include <algorithm>
#include <exception>

namespace brillor {

std::optional<int32_t> timelinePosition(std::string_view start)
{
    try {
        const auto field = [start](int n) { return leadingNumber(delimitedField(start, n, ":")); };
        int32_t p = roundHalfEven(field(1) * 360000);
        // For "01:02:03:04" p runs 360000, 372000, 372300, 372304.
        p = roundHalfEven(field(2) * 6000 + p);
        p = roundHalfEven(field(3) * 100 + p);
        p = roundHalfEven(p + field(4));
        return p;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::vector<TimelineBlock> timelineBlocks(const std::vector<ScheduleRowRecord>& rows)
{
    std::vector<TimelineBlock> blocks;
    blocks.reserve(rows.size());
    for (const ScheduleRowRecord& row : rows) {
        const std::optional<int32_t> left = timelinePosition(row.start);
        if (!left)
            break;
        blocks.push_back(TimelineBlock{*left, kTimelineBlockWidth, trimBlanks(row.eventToExecute)});
    }
    return blocks;
}

std::vector<TimelineBlock> readTimeline(const std::filesystem::path& file)
{
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec))
        return {};
    // Declared outside the try so that rows read before an exception survive it.
    std::vector<ScheduleRowRecord> rows;
    try {
        const std::string bytes = readWholeFile(file);
        BinaryReader in(bytes);
        if (in.remaining() < kScheduleRowRecordSize)
            return {};
        const int16_t count = scheduleRowRecordCount(in);
        // The count alone is not enough: a file cut short stops at its last whole record.
        for (int16_t r = 0; r < count && in.remaining() >= kScheduleRowRecordSize; ++r)
            rows.push_back(readScheduleRowRecord(in));
    } catch (const std::exception&) {
        // What was read so far is shown.
    }
    return timelineBlocks(rows);
}

} // namespace brillor
