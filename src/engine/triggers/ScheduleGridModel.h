#pragma once
// The schedule as the scheduler window's grid holds it and the engine reads it: a header
// row 0 and schedule rows 1..n of seven text cells, the selection (RowSel) where the
// engine's walk begins, and the vocabularies the cells hold. Every change of a cell or of
// the rows moves the revision on (the engine compiles its rows again) and marks the
// schedule changed; loading and saving clear the mark.

#include "engine/core/ScheduleRowRecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace brillor {

enum ScheduleColumn : int32_t {
    kColEventType = 0,
    kColEventToExecute = 1,
    kColTrigger = 2,
    kColDay = 3,
    kColStart = 4,
    kColLength = 5,
    kColPlayback = 6,
    kScheduleColumns = 7
};

namespace schedule {
// Event types.
inline constexpr const char* kSequenceButton = "Sequence Button";
inline constexpr const char* kMultiButton = "Multi Button";
inline constexpr const char* kStartMediaFile = "Start Media File";
inline constexpr const char* kStopPlayback = "Stop Playback";
inline constexpr const char* kPausePlayback = "Pause Playback";
inline constexpr const char* kBlackoutPlayback = "Blackout Playback";
inline constexpr const char* kRestoreBlackout = "Restore Blackout";
inline constexpr const char* kStopAllPlaybacks = "Stop All Playbacks";
inline constexpr const char* kPauseAllChasers = "Pause All Chasers";
inline constexpr const char* kRestartRelativeTime = "Restart Relative Time";
inline constexpr const char* kLoop = "Loop";
inline constexpr const char* kLoadSchedule = "Load Schedule";
inline constexpr const char* kSetVolumeLevel = "Set Volume Level";
inline constexpr const char* kStrobeAll = "Strobe All";
inline constexpr const char* kStrobeAllOff = "Strobe All Off";
inline constexpr const char* kNotApplicable = "Not Applicable";
// Triggers.
inline constexpr const char* kRelativeTime = "Relative Time";
inline constexpr const char* kMediaTime = "Media Time";
inline constexpr const char* kManual = "Manual";
inline constexpr const char* kMidiTime = "MIDI Time";
inline constexpr const char* kSystemTime = "System Time";
inline constexpr const char* kSystemDayTime = "System Day/Time";
inline constexpr const char* kMediaPlaylist = "Media Playlist";
// Playback column.
inline constexpr const char* kAllPlaybacks = "All Playbacks";
} // namespace schedule

// The choices the editor offers, in order (an empty entry first).
const std::vector<std::string>& scheduleEventTypeChoices();
const std::vector<std::string>& scheduleTriggerChoices();
const std::vector<std::string>& scheduleDayChoices();
// An empty entry, "All Playbacks", "1".."100".
const std::vector<std::string>& schedulePlaybackChoices();
// The header captions ("Event To Execute " ends in a blank) and the column widths as
// shares of the grid's width.
const std::array<const char*, kScheduleColumns>& scheduleHeaders();
const std::array<double, kScheduleColumns>& scheduleColumnShares();

using ScheduleCells = std::array<std::string, kScheduleColumns>;

ScheduleCells cellsOf(const ScheduleRowRecord& record);
ScheduleRowRecord recordOf(const ScheduleCells& cells);

class ScheduleGridModel {
public:
    // A new grid: the header and one empty row.
    ScheduleGridModel() { rows_.resize(1); }

    int32_t rowCount() const { return static_cast<int32_t>(rows_.size()); } // n, without the header
    // Row 0 answers the header's captions; rows past n answer empty.
    const std::string& cell(int32_t row, int32_t col) const;
    void setCell(int32_t row, int32_t col, std::string text);
    const ScheduleCells& rowCells(int32_t row) const { return rows_.at(static_cast<std::size_t>(row - 1)); }

    void addRow();
    // A new empty row at position `at` (1..n+1); the rows from there move down.
    void insertRowAt(int32_t at);
    void removeRow(int32_t row);
    // The header and one empty row.
    void clear();
    // The rows of a loaded file (none: the header alone); the selection goes to row 0.
    void setRows(const std::vector<ScheduleRowRecord>& rows);
    std::vector<ScheduleRowRecord> records() const;

    // RowSel: where the walk begins; `row` the other end of the selected range.
    int32_t rowSel = 0;
    int32_t row = 0;
    int32_t col = 0;
    int32_t topRow = 1;
    // The grid takes no edits while time code drives the schedule.
    bool enabled = true;
    // Edited since the last load or save.
    bool scheduleChanged = false;
    uint64_t revision() const { return revision_; }
    // Moves on when the rows are replaced as a whole (a load, Clear).
    uint64_t generation() const { return generation_; }

private:
    void changed();
    std::vector<ScheduleCells> rows_;
    uint64_t revision_ = 1;
    uint64_t generation_ = 1;
};

} // namespace brillor
