#pragma once
// A schedule shown along time: one block per row, its left edge at the row's Start in
// hundredths of a second (one twip of the track per hundredth: 100 a second, 6000 a
// minute, 360000 an hour), 2000 wide, labelled with the row's Event To Execute.
//
// Start is split at ':' into hours, minutes, seconds and a fourth field added as
// hundredths, each read as its leading number (empty: 0): "00:01:30.50" is 9050 and
// "00:00:10:25" is 1025. The sums are rounded halves to even at each stage.

#include "engine/core/ScheduleRowRecord.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brillor {

inline constexpr int32_t kTimelineBlockWidth = 2000;
// The track's own width: the first 123.45 seconds.
inline constexpr int32_t kTimelineTrackWidth = 12345;

struct TimelineBlock {
    int32_t left = 0;  // twips = hundredths of a second
    int32_t width = kTimelineBlockWidth;
    std::string text;  // the row's Event To Execute, trimmed; also its tool tip
    bool operator==(const TimelineBlock&) const = default;
};

// The block's left edge; none when the Start's numbers are beyond any track.
std::optional<int32_t> timelinePosition(std::string_view start);

// Blocks of the rows in order; a row whose Start cannot be placed ends the list there.
std::vector<TimelineBlock> timelineBlocks(const std::vector<ScheduleRowRecord>& rows);

// The blocks of a schedule file. A missing or unreadable file gives none; a damaged one
// gives the blocks of the whole records before the damage.
std::vector<TimelineBlock> readTimeline(const std::filesystem::path& file);

} // namespace brillor
