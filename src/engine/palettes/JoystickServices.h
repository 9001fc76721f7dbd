#pragma once
// What the Joystick tab reaches outside itself: the live levels and patch, the priority
// gate, the playbacks by number, the shape generator, and through JoystickPort the stage's
// selection and highlight, the desk's auto-record, the undo button and where errors go.

#include "engine/playback/ChannelPriority.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace brillor {

class PlaybackOperations;
class ShapeGeneratorService;
class ShowState;

class JoystickPort {
public:
    virtual ~JoystickPort() = default;
    // Whether fixture n is selected on the stage.
    virtual bool isSelected(int32_t fixture) const = 0;
    // The desk stores the live levels into the current step of the current playback.
    virtual void autoRecord() = 0;
    // The stage's icons: every selected one but `except` loses its highlight; one gets it.
    virtual void releaseAllHighlight(int32_t except) = 0;
    virtual void highlightFixture(int32_t fixture) = 0;
    // The selected fixtures' numbers, each followed by a comma.
    virtual std::string selectList() const = 0;
    // The undo button shows this many undo points.
    virtual void showUndoCount(int32_t count) = 0;
    // app.log, and a message box (never from a timer).
    virtual void log(const std::string& text) = 0;
    virtual void message(const std::string& text) = 0;
    // The pointer: moved to a pad point (twips), hidden and shown.
    virtual void movePointer(float x, float y) = 0;
    virtual void hideMouse() = 0;
    virtual void showMouse() = 0;
    // Something the tab shows changed.
    virtual void tabChanged() = 0;
};

// What the shape controls and the movement buttons reach in the tab around them: the
// pad's centre marker (onto a fixture's shape centre, or into the middle), the highest
// selected fixture (0 when none), and the view told that a value shown changed.
class ShapeCentrePort {
public:
    virtual ~ShapeCentrePort() = default;
    virtual void showShapeCenter(int32_t fixture) = 0;
    virtual void centerMarkerToMiddle() = 0;
    virtual int32_t lastSelectedFixture() const = 0;
    virtual void shownChanged() = 0;
};

struct JoystickServices {
    JoystickServices(ShowState& show_, const PlaybackPriorityQuery& priorities_, PlaybackOperations& playbacks_,
                     ShapeGeneratorService& shapes_, JoystickPort& port_)
        : show(show_), priorities(priorities_), playbacks(playbacks_), shapes(shapes_), port(port_)
    {
    }

    ShowState& show;
    const PlaybackPriorityQuery& priorities;
    PlaybackOperations& playbacks;
    ShapeGeneratorService& shapes;
    JoystickPort& port;
    // The program folder: shape files lie in its "Shapes".
    std::filesystem::path programFolder;

    bool selected(int32_t fixture) const { return port.isSelected(fixture); }
};

} // namespace brillor
