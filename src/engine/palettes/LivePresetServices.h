#pragma once
// What applying a preset reaches outside the preset engine: the show and its program
// folder, the priority gate, the playbacks by number, the stage selection, the desk's
// auto-record and the palette window's live mode. Unset functions answer false or do
// nothing, so that engine tests set only what they look at.

#include <cstdint>
#include <functional>
#include <string_view>

namespace brillor {

class PlaybackOperations;
class PresetFileCache;
class PlaybackPriorityQuery;
class ShowContext;

struct LivePresetServices {
    ShowContext& ctx;
    const PlaybackPriorityQuery& priorities;
    PlaybackOperations& playbacks;
    // Whether fixture n is selected on the stage.
    std::function<bool(int32_t)> isSelected;
    // Makes the fixtures of a list ("3, 12,") the stage's selection, and only them.
    std::function<void(std::string_view)> selectFixtures;
    // The desk stores the live levels into the current step of the current playback.
    std::function<void()> autoRecord;
    // True while the palette window's live mode is on.
    std::function<bool()> liveMode;
    // Decoded preset files kept between presses; without it every press reads its file.
    PresetFileCache* presetFiles = nullptr;
};

} // namespace brillor
