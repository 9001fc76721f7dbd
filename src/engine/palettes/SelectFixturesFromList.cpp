/*
 * Replaces the stage's selection with the fixtures of a list; the clearing must come first, or it
 * would drop what the loop selects.
 */
#include "engine/palettes/SelectFixturesFromList.h"

#include "engine/palettes/UsfFile.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskSelection.h"

namespace brillor {

void selectFixturesFromList(StageView& stage, std::string_view list)
{
    clickEmptyStage(stage);
    const int32_t count = stage.show().fixtureCount;
    for (const int32_t fixture : fixtureListNumbers(list))
        if (fixture >= 1 && fixture <= count)
            stage.selectIcon(fixture, true);
}

} // namespace brillor
