#pragma once
// Reading and storing the command text of one step of a playback.

#include "engine/playback/Playback.h"

#include <functional>
#include <string>

namespace brillor {

// The command of a step; below 1 the current step. Empty outside the steps.
std::string getSceneStringLong(const Playback& p, int32_t step);
// Stores the command of a step (0: the current step) and makes this the current playback.
// With no current step, recordFirst records one first (then step 1 is the current step); a
// step above the step count is ignored.
void setSceneStringLong(Playback& p, const std::string& text, int32_t step,
                        const std::function<void()>& recordFirst);

} // namespace brillor
