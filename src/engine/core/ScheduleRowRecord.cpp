/*
 * Writes and reads one event row as a fixed record, field by field in the same order on both
 * sides. The fields carry no marks of their own, so a width or step changed in the writer must
 * change in the reader too. The count is written with each row but read apart from it, by
 * scheduleRowRecordCount.
 */
#include "engine/core/ScheduleRowRecord.h"

namespace brillor {

namespace {
constexpr std::size_t kEventTypeWidth = 25;
constexpr std::size_t kTargetWidth = 255;
constexpr std::size_t kTriggerWidth = 25;
constexpr std::size_t kStartWidth = 13;
constexpr std::size_t kLengthWidth = 13;
constexpr std::size_t kPlaybackWidth = 15;
constexpr std::size_t kDayWidth = 10;
// The seven text widths add up to 356, which is where the two count bytes start.
constexpr std::size_t kCountOffset = kScheduleRowRecordSize - 2;
} // namespace

void writeScheduleRowRecord(BinaryWriter& out, const ScheduleRowRecord& row, int16_t count, RecordTimes times)
{
    out.fixedText(trimBlanks(row.eventType), kEventTypeWidth);
    out.fixedText(trimBlanks(row.eventToExecute), kTargetWidth);
    out.fixedText(trimBlanks(row.trigger), kTriggerWidth);
    if (times == RecordTimes::Text) {
        out.fixedText(trimBlanks(row.start), kStartWidth);
        out.fixedText(trimBlanks(row.length), kLengthWidth);
    } else {
        // The 26 zero bytes hold the place of both times, so playback still starts at byte 331.
        out.raw(std::string(kStartWidth + kLengthWidth, '\0'));
    }
    out.fixedText(trimBlanks(row.playback), kPlaybackWidth);
    out.fixedText(trimBlanks(row.day), kDayWidth);
    out.i16(count);
}

ScheduleRowRecord readScheduleRowRecord(BinaryReader& in, RecordTimes times)
{
    ScheduleRowRecord row;
    row.eventType = trimBlanks(in.fixedText(kEventTypeWidth));
    row.eventToExecute = trimBlanks(in.fixedText(kTargetWidth));
    row.trigger = trimBlanks(in.fixedText(kTriggerWidth));
    if (times == RecordTimes::Text) {
        row.start = trimBlanks(in.fixedText(kStartWidth));
        row.length = trimBlanks(in.fixedText(kLengthWidth));
    } else {
        in.skip(kStartWidth + kLengthWidth);
    }
    row.playback = trimBlanks(in.fixedText(kPlaybackWidth));
    row.day = trimBlanks(in.fixedText(kDayWidth));
    // Passing over the count leaves the reader at the start of the next record.
    in.skip(2);
    return row;
}

int16_t scheduleRowRecordCount(BinaryReader& in)
{
    const std::size_t at = in.position();
    // The offset is from the record's start: for a second record at 358 the count is read at 714.
    in.seek(at + kCountOffset);
    const int16_t count = in.i16();
    in.seek(at);
    return count;
}

} // namespace brillor
