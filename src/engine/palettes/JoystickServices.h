#pragma once
// What the Joystick tab reaches outside itself: the live levels and patch, the priority
// gate, the playbacks by number, the shape generator, the stage's selection and highlight,
// the desk's auto-record, the undo button and where errors go. Unset functions do nothing
// (isSelected answers false), so that tests set only what they look at.

#include "engine/playback/ChannelPriority.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace brillor {

class PlaybackOperations;
class ShapeGeneratorService;
class ShowState;

struct JoystickServices {
    JoystickServices(ShowState& show_, const PlaybackPriorityQuery& priorities_, PlaybackOperations& playbacks_,
                     ShapeGeneratorService& shapes_)
        : show(show_), priorities(priorities_), playbacks(playbacks_), shapes(shapes_)
    {
    }

    ShowState& show;
    const PlaybackPriorityQuery& priorities;
    PlaybackOperations& playbacks;
    ShapeGeneratorService& shapes;
    // Whether fixture n is selected on the stage.
    std::function<bool(int32_t)> isSelected;
    // The desk stores the live levels into the current step of the current playback.
    std::function<void()> autoRecord;
    // The stage's icons: every selected one but `except` loses its highlight; one gets it.
    std::function<void(int32_t except)> releaseAllHighlight;
    std::function<void(int32_t fixture)> highlightFixture;
    // The selected fixtures' numbers, each followed by a comma.
    std::function<std::string()> selectList;
    // The undo button shows this many undo points.
    std::function<void(int32_t count)> showUndoCount;
    // app.log, and a message box (never from a timer).
    std::function<void(const std::string&)> log;
    std::function<void(const std::string&)> message;
    // The program folder: shape files lie in its "Shapes".
    std::filesystem::path programFolder;

    bool selected(int32_t fixture) const { return isSelected && isSelected(fixture); }
};

} // namespace brillor
