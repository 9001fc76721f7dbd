#pragma once
// The timeline window's model: the blocks of one schedule file, read once when the window
// opens. An empty name asks the operator for the file ("Open Schedule File"); the file
// opened is kept as the last dialog path. Opening a schedule here leaves the unsaved-
// sequence mark alone, so a sequence recorded before is still offered for saving at quit.

#include "engine/triggers/TimelineBlocks.h"

#include <filesystem>
#include <vector>

namespace brillor {

class Prompter;

class TimelineModel {
public:
    TimelineModel(Prompter& prompter, std::filesystem::path programFolder);

    // Replaces the blocks with those of the file (none when it cannot be read or the
    // choice is cancelled).
    void loadschedule(const std::filesystem::path& file);
    const std::vector<TimelineBlock>& blocks() const { return blocks_; }
    // The track's width in twips: its own, or as far as the rightmost block reaches.
    int32_t trackWidth() const;
    const std::filesystem::path& lastDialogPath() const { return lastDialogPath_; }

private:
    Prompter& prompter_;
    std::filesystem::path programFolder_;
    std::filesystem::path lastDialogPath_;
    std::vector<TimelineBlock> blocks_;
};

} // namespace brillor
