#pragma once
// What applying a preset reaches outside the preset engine: the show and its program
// folder, the priority gate, the playbacks by number, and the live peers (the stage
// selection, the desk's auto-record and the palette window's live mode).

#include <cstdint>
#include <string_view>

namespace brillor {

class PlaybackOperations;
class PresetFileCache;
class PlaybackPriorityQuery;
class ShowContext;

class LivePresetPort {
public:
    virtual ~LivePresetPort() = default;
    // Whether fixture n is selected on the stage.
    virtual bool isSelected(int32_t fixture) const = 0;
    // Makes the fixtures of a list ("3, 12,") the stage's selection, and only them.
    virtual void selectFixtures(std::string_view list) = 0;
    // The desk stores the live levels into the current step of the current playback.
    virtual void autoRecord() = 0;
    // True while the palette window's live mode is on.
    virtual bool liveMode() const = 0;
};

struct LivePresetServices {
    ShowContext& ctx;
    const PlaybackPriorityQuery& priorities;
    PlaybackOperations& playbacks;
    LivePresetPort& live;
    // Decoded preset files kept between presses; without it every press reads its file.
    PresetFileCache* presetFiles = nullptr;
};

} // namespace brillor
