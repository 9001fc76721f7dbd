/*
 * Holds the schedule as rows of text cells for an editing grid, with the lists its cells choose
 * from and the conversion to and from file records. Row numbers passed in start at 1, with 0 as
 * the header, so row r lives in rows_[r - 1]. Edits that alter something end in changed, which
 * raises the revision and sets scheduleChanged; clear and setRows also raise generation_, which
 * marks a replaced table rather than an edited one.
 */
#include "engine/triggers/ScheduleGridModel.h"

#include <algorithm>

namespace brillor {

const std::vector<std::string>& scheduleEventTypeChoices()
{
    // Built on the first call and shared from then on, so the returned reference stays valid. The
    // empty first entry stands for a blank cell.
    static const std::vector<std::string> choices{"",
                                                  schedule::kSequenceButton,
                                                  schedule::kMultiButton,
                                                  schedule::kStartMediaFile,
                                                  schedule::kStopPlayback,
                                                  schedule::kPausePlayback,
                                                  schedule::kBlackoutPlayback,
                                                  schedule::kRestoreBlackout,
                                                  schedule::kStopAllPlaybacks,
                                                  schedule::kPauseAllChasers,
                                                  schedule::kRestartRelativeTime,
                                                  schedule::kLoop,
                                                  schedule::kLoadSchedule,
                                                  schedule::kSetVolumeLevel};
    return choices;
}

const std::vector<std::string>& scheduleTriggerChoices()
{
    static const std::vector<std::string> choices{"",
                                                  schedule::kRelativeTime,
                                                  schedule::kMediaTime,
                                                  schedule::kManual,
                                                  schedule::kMidiTime,
                                                  schedule::kSystemTime,
                                                  schedule::kSystemDayTime,
                                                  schedule::kMediaPlaylist,
                                                  schedule::kLoop};
    return choices;
}

const std::vector<std::string>& scheduleDayChoices()
{
    // The empty entry puts Sunday at index 1 and Saturday at 7.
    static const std::vector<std::string> choices{"",         "Sunday", "Monday",  "Tuesday",
                                                  "Wednesday", "Thursday", "Friday", "Saturday"};
    return choices;
}

const std::vector<std::string>& schedulePlaybackChoices()
{
    // Makes 102 entries: playback p sits at index p + 1, so 1 is at 2 and 100 at 101.
    static const std::vector<std::string> choices = [] {
        std::vector<std::string> c{"", schedule::kAllPlaybacks};
        for (int p = 1; p <= 100; ++p)
            c.push_back(std::to_string(p));
        return c;
    }();
    return choices;
}

const std::array<const char*, kScheduleColumns>& scheduleHeaders()
{
    static const std::array<const char*, kScheduleColumns> headers{
        "Event Type", "Event To Execute ", "Trigger", "Day", "Start", "Length", "Playback"};
    return headers;
}

const std::array<double, kScheduleColumns>& scheduleColumnShares()
{
    // The shares add up to 0.99, not 1.
    static const std::array<double, kScheduleColumns> shares{0.15, 0.35, 0.10, 0.10, 0.10, 0.095, 0.095};
    return shares;
}

ScheduleCells cellsOf(const ScheduleRowRecord& r)
{
    // Listed in column order, day fourth. recordOf uses the record's own order, with day last, so
    // a new or moved column has to be changed in both.
    return {r.eventType, r.eventToExecute, r.trigger, r.day, r.start, r.length, r.playback};
}

ScheduleRowRecord recordOf(const ScheduleCells& c)
{
    return ScheduleRowRecord{c[kColEventType], c[kColEventToExecute], c[kColTrigger], c[kColStart],
                             c[kColLength],    c[kColPlayback],       c[kColDay]};
}

const std::string& ScheduleGridModel::cell(int32_t r, int32_t c) const
{
    // These strings are static because the method returns a reference. Out-of-range cells share
    // the empty one.
    static const std::string empty;
    static const std::array<std::string, kScheduleColumns> header = [] {
        std::array<std::string, kScheduleColumns> h;
        for (int i = 0; i < kScheduleColumns; ++i)
            h[static_cast<std::size_t>(i)] = scheduleHeaders()[static_cast<std::size_t>(i)];
        return h;
    }();
    if (c < 0 || c >= kScheduleColumns)
        return empty;
    if (r == 0)
        return header[static_cast<std::size_t>(c)];
    if (r < 0 || r > rowCount())
        return empty;
    return rows_[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c)];
}

void ScheduleGridModel::setCell(int32_t r, int32_t c, std::string text)
{
    if (r < 1 || r > rowCount() || c < 0 || c >= kScheduleColumns)
        return;
    std::string& slot = rows_[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c)];
    // Writing the same text again doesn't count as a change.
    if (slot == text)
        return;
    slot = std::move(text);
    changed();
}

void ScheduleGridModel::addRow()
{
    rows_.emplace_back();
    changed();
}

void ScheduleGridModel::insertRowAt(int32_t at)
{
    // With 3 rows, 9 becomes 4 and appends, and 0 becomes 1 and inserts at the top.
    at = std::clamp(at, 1, rowCount() + 1);
    rows_.insert(rows_.begin() + (at - 1), ScheduleCells{});
    changed();
}

void ScheduleGridModel::removeRow(int32_t r)
{
    if (r < 1 || r > rowCount())
        return;
    rows_.erase(rows_.begin() + (r - 1));
    // A selection past the new end moves to the last row, or to 0 when no rows are left; one
    // inside the table keeps its number, even if a row above it went.
    rowSel = std::min(rowSel, rowCount());
    row = std::min(row, rowCount());
    changed();
}

void ScheduleGridModel::clear()
{
    // Leaves one blank row, unlike setRows, which can leave none.
    rows_.assign(1, ScheduleCells{});
    ++generation_;
    rowSel = 0;
    row = 0;
    changed();
}

void ScheduleGridModel::setRows(const std::vector<ScheduleRowRecord>& rows)
{
    rows_.clear();
    ++generation_;
    rows_.reserve(rows.size());
    for (const ScheduleRowRecord& r : rows)
        rows_.push_back(cellsOf(r));
    rowSel = 0;
    row = 0;
    topRow = 1;
    // Sets scheduleChanged here too, so a caller for whom loaded rows count as unchanged has to
    // reset it afterwards.
    changed();
}

std::vector<ScheduleRowRecord> ScheduleGridModel::records() const
{
    std::vector<ScheduleRowRecord> out;
    out.reserve(rows_.size());
    for (const ScheduleCells& c : rows_)
        out.push_back(recordOf(c));
    return out;
}

void ScheduleGridModel::changed()
{
    ++revision_;
    scheduleChanged = true;
}

} // namespace brillor
