#include "engine/playback/PlaybackEvents.h"

#include "engine/core/VbNumbers.h"
#include "engine/show/DeskPresetEvents.h"
#include "engine/show/clsPalettePreset.h"

#include <vector>

namespace brillor {

clsPalettePreset& Playback::eventPresetCls()
{
    if (!eventPresetCls_)
        eventPresetCls_ = std::make_shared<clsPalettePreset>(deskPresetEvents());
    return *eventPresetCls_;
}

DeskPresetEvents& Playback::deskPresetEvents()
{
    if (context_.presetEvents)
        return *context_.presetEvents;
    if (!ownDeskEvents_)
        ownDeskEvents_ = std::make_shared<DeskPresetEvents>();
    return *ownDeskEvents_;
}

namespace {

// A fixture list that names something: a number above 0, or more than one character.
bool namesFixtures(const std::string& numbers)
{
    if (numbers.size() > 1)
        return true;
    return leadingNumberOrZero(numbers) > 0;
}

} // namespace

void recieveEvent(Playback& p, clsEvent& theEvent, bool currentPlaybackRunning)
{
    clsPalettePreset& preset = p.eventPresetCls();
    EventCollection& events = *preset.myEventCollection;
    // One pass over the list, however many equal events it holds.
    std::erase_if(events, [&](const clsEvent& e) {
        return e.eventType == theEvent.eventType && e.eventFixtureNumbers() == theEvent.eventFixtureNumbers() &&
               (currentPlaybackRunning || e.eventStepNumber == theEvent.eventStepNumber);
    });
    // Applied while running, the preset belongs to the whole sequence.
    if (currentPlaybackRunning)
        theEvent.eventStepNumber = 1;
    DeskPresetEvents& desk = p.deskPresetEvents();
    if (!theEvent.justDelete && namesFixtures(theEvent.eventFixtureNumbers())) {
        events.push_back(theEvent);
        desk.eventCollection = preset.myEventCollection;
    }
    if (desk.presetData && desk.presetData->isVisible())
        desk.presetData->updateGridData(false);
}

SharedEventCollection returnCollection(Playback& p) { return p.eventPresetCls().myEventCollection; }

} // namespace brillor
