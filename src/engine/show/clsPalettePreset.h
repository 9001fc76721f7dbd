#pragma once
// The preset engine object of a playback or of the desk: the event list it serves and the
// two edits that step insertion and deletion make to the desk's current event list.

#include "engine/show/clsEvent.h"

#include <cstdint>

namespace brillor {

class DeskPresetEvents;

class clsPalettePreset {
public:
    explicit clsPalettePreset(DeskPresetEvents& desk) : desk_(desk) {}

    int32_t myPlayback = 0;
    // This object's event list; another list object can be put in its place.
    SharedEventCollection myEventCollection = std::make_shared<EventCollection>();

    // On the desk's event list: every event of step fromStep moves to step toStep.
    void changeMyStepNumber(int32_t fromStep, int32_t toStep);
    // On the desk's event list, last to first: removes every event when overRide, else the
    // events of the step whose trimmed type is the palette window's active type.
    void removeEventIfInCurrentStep(int32_t step, bool overRide);

private:
    DeskPresetEvents& desk_;
};

} // namespace brillor
