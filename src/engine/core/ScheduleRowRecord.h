#pragma once
// One row of an event grid as a fixed record of 358 bytes: the schedule files (.ASC) and the
// DMX input profiles (.ADI) share it. Layout (little-endian, blank-padded Windows-1252 text,
// each text trimmed of blanks first and cut to its width):
//   0   25  event type
//   25  255 event to execute
//   280 25  trigger
//   305 13  start
//   318 13  length
//   331 15  playback
//   346 10  day
//   356 2   row count, signed 16 bits; every record of a file carries the same count

#include "engine/core/BinaryIo.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace brillor {

constexpr std::size_t kScheduleRowRecordSize = 358;

struct ScheduleRowRecord {
    std::string eventType, eventToExecute, trigger, start, length, playback, day;
    bool operator==(const ScheduleRowRecord&) const = default;
};

// How the start and length fields are written: as texts, or (DMX input profiles, which do
// not use them) as zero bytes that are skipped on reading.
enum class RecordTimes { Text, Unused };

void writeScheduleRowRecord(BinaryWriter& out, const ScheduleRowRecord& row, int16_t count,
                            RecordTimes times = RecordTimes::Text);
// Reads one record from the reader's position; the texts come back trimmed.
ScheduleRowRecord readScheduleRowRecord(BinaryReader& in, RecordTimes times = RecordTimes::Text);
// The row count of the record that starts at the reader's position; the position is kept.
int16_t scheduleRowRecordCount(BinaryReader& in);

} // namespace brillor
