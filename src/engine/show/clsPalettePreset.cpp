/*
 * Renumbers or removes events directly in the desk's current list, not in this object's own
 * myEventCollection, so the desk must hold a list before any of these calls.
 */
#include "engine/show/clsPalettePreset.h"

#include "engine/show/DeskPresetEvents.h"

#include <string_view>

namespace brillor {

namespace {

std::string_view trimmedView(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

void clsPalettePreset::changeMyStepNumber(int32_t fromStep, int32_t toStep)
{
    for (clsEvent& event : *desk_.eventCollection)
        if (event.eventStepNumber == fromStep)
            event.eventStepNumber = toStep;
}

void clsPalettePreset::removeEventIfInCurrentStep(int32_t step, bool overRide)
{
    EventCollection& events = *desk_.eventCollection;
    // Without a palette window the type stays empty, and the test below then matches nothing, so
    // events with a blank type survive unless overRide is set.
    const std::string activeType = desk_.palettes ? desk_.palettes->activePaletteType() : std::string();
    // Going backwards keeps the indexes still to visit valid after an erase; an empty list ends at
    // once.
    for (std::size_t i = events.size(); i-- > 0;) {
        const clsEvent& event = events[i];
        if (overRide || (!activeType.empty() && trimmedView(event.eventType) == activeType &&
                         event.eventStepNumber == step))
            events.erase(events.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void clsPalettePreset::removeEventsOfStep(int32_t step)
{
    EventCollection& events = *desk_.eventCollection;
    std::erase_if(events, [step](const clsEvent& event) { return event.eventStepNumber == step; });
}

} // namespace brillor
