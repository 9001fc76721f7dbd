// The stand-in answers the palette type its preset object applies from, so that the desk's
// auto-record drops the step's earlier events of that type.
#include "engine/palettes/PaletteWindowStandIn.h"

#include "engine/show/DeskPresetEvents.h"
#include "engine/show/ShowContext.h"
#include "engine/show/clsPalettePreset.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace brillor {
namespace {

TEST(PaletteWindowStandIn, AutoRecordDropsTheStepsEventsOfTheTypeAppliedFrom)
{
    test::ScriptedPrompter prompter;
    ShowContext ctx{"/nonexistent-brillor-test", prompter};
    DeskPresetEvents desk;
    PaletteWindowStandIn palettes(ctx, desk);
    desk.palettes = &palettes;
    EXPECT_EQ(palettes.activePaletteType(), "");
    for (const auto& [type, step] : {std::pair{"Color", 2}, std::pair{"Gobo", 2}, std::pair{"Color", 3}}) {
        clsEvent e;
        e.eventType = type;
        e.eventStepNumber = step;
        desk.eventCollection->push_back(e);
    }
    palettes.myPaletteCls().currentTypeName = "Color";
    desk.myPresetCls().removeEventIfInCurrentStep(2, false);
    std::vector<std::string> left;
    for (const clsEvent& e : *desk.eventCollection)
        left.push_back(e.eventType + "@" + std::to_string(e.eventStepNumber));
    EXPECT_EQ(left, (std::vector<std::string>{"Gobo@2", "Color@3"}));
}

} // namespace
} // namespace brillor
