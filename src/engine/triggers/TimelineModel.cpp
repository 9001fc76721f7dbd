/*
 * Loads the blocks of one schedule, given or chosen, and works out how wide the track must be to
 * hold them.
 */
#include "engine/triggers/TimelineModel.h"

#include "engine/core/Prompter.h"

#include <algorithm>

namespace brillor {

TimelineModel::TimelineModel(Prompter& prompter, std::filesystem::path programFolder)
    : prompter_(prompter), programFolder_(std::move(programFolder))
{
}

void TimelineModel::loadschedule(const std::filesystem::path& file)
{
    std::filesystem::path chosen = file;
    if (chosen.empty()) {
        const std::optional<std::string> answer =
            prompter_.openFile("Open Schedule File", programFolder_.string(), {"(*.ASC) (*.ASC *.asc)"});
        // A cancelled dialog leaves the path empty, for which readTimeline returns no blocks, so
        // the earlier ones are dropped.
        chosen = answer ? std::filesystem::path(*answer) : std::filesystem::path();
    }
    lastDialogPath_ = chosen;
    blocks_ = readTimeline(chosen);
}

int32_t TimelineModel::trackWidth() const
{
    int32_t width = kTimelineTrackWidth;
    // A block at 12000 ends at 14000 and so widens the track past 12345.
    for (const TimelineBlock& b : blocks_)
        width = std::max(width, b.left + b.width);
    return width;
}

} // namespace brillor
