#pragma once
// The preset engine object of a window that applies, records or edits presets: its current
// palette type, the event list it serves, what its last property lookup resolved, and the
// edits that step insertion and deletion make to the desk's current event list. Its work on
// files, the patch and the playbacks lives with the palettes.

#include "engine/show/clsEvent.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brillor {

class DeskPresetEvents;

class clsPalettePreset {
public:
    explicit clsPalettePreset(DeskPresetEvents& desk) : desk_(desk) {}

    int32_t myPlayback = 0;
    // The palette type whose folder presets are read from and written to ("Color", "Video").
    std::string currentTypeName;
    // The event being read, built or applied.
    std::optional<clsEvent> myEventCls;
    // This object's event list; another list object can be put in its place.
    SharedEventCollection myEventCollection = std::make_shared<EventCollection>();

    // What the last property lookup found, read right after it: the absolute channel (0 for
    // none) and the range's lower bound (PRESET_NOT_FOUND when nothing matched). The fixture
    // list of the preset being written: only the preset writer keeps it, one entry per
    // fixture resolved.
    int32_t resolvedChannel = 0;
    int32_t resolvedFromValue = 0;
    std::string resolvedFixtureList;

    // The distinct range names of the show's fixture types per palette category, which
    // palette generation turns into preset files.
    std::vector<std::string> colorProperties, goboProperties, shutterProperties, beamProperties,
        functionProperties, rotationProperties, speedProperties;

    // On the desk's event list: every event of step fromStep moves to step toStep.
    void changeMyStepNumber(int32_t fromStep, int32_t toStep);
    // On the desk's event list, last to first: removes every event when overRide, else the
    // events of the step whose trimmed type is the palette window's active type.
    void removeEventIfInCurrentStep(int32_t step, bool overRide);
    // On the desk's event list: removes every event of the step, whatever its type (a
    // deleted step takes all its events with it).
    void removeEventsOfStep(int32_t step);

private:
    DeskPresetEvents& desk_;
};

} // namespace brillor
