// Saving the first selected fixture's path as a shape file (ShapeApply's second half).
#include "ShapeApply.h"

#include "engine/core/Prompter.h"
#include "engine/core/SaveTarget.h"
#include "engine/effects/EffectSteps.h"
#include "engine/effects/ShapeGeneratorModel.h"
#include "engine/show/DeskScalars.h"
#include "engine/show/ShowState.h"

#include <algorithm>
#include <system_error>

namespace brillor {

namespace {
constexpr const char* kSaveError = "Error saving shape: ";
constexpr const char* kSource = " Source: saveCurrentShapeFunction";

// The fixture's first channel whose role is exactly the word; 0 without one.
int32_t firstChannelOf(const ShowState& show, const PlacedFixture& p, int32_t last, const char* role)
{
    for (int32_t c = std::max(p.fixtureStartChannel, 1); c <= last; ++c)
        if (show.channelFunction[static_cast<std::size_t>(c)] == role)
            return c;
    return 0;
}
} // namespace

void ShapeApply::saveCurrentShapeFunction(const std::string&)
{
    ShowState& show = steps_.show();
    int32_t fixture = 0;
    for (int32_t f = 1; f <= show.fixtureCount && fixture == 0; ++f)
        if (steps_.isSelected(f))
            fixture = f;
    if (fixture == 0) {
        steps_.tell(std::string(kSaveError) + "no fixture is selected." + kSource);
        return;
    }
    std::error_code made;
    std::filesystem::create_directories(shapesFolder(), made);
    const std::optional<std::string> chosen =
        prompter_.saveFile("Save Sequence File", shapesFolder().string(), {"Shape files (*.ASH)"});
    // Cancel: nothing is written and nothing is said.
    if (!chosen || chosen->empty())
        return;
    // Written with its extension, the file never bears a name the start-up tidy takes.
    const std::optional<std::filesystem::path> target = fileToSave(prompter_, *chosen, {".ASH", "a shape"});
    if (!target)
        return;
    const std::filesystem::path& file = *target;
    show.lastDialogPath = file.string();

    const PlacedFixture& p = show.fixtures.at(static_cast<std::size_t>(fixture));
    const int32_t last =
        std::min<int32_t>(p.fixtureStartChannel + show.fixtureTypeSlot(p.fixtureType).ChannelsUsed - 1,
                          show.channelCount);
    // Always two values a step, pan then tilt, as every reader takes them.
    const int32_t pan = firstChannelOf(show, p, last, "pan");
    const int32_t tilt = firstChannelOf(show, p, last, "tilt");
    ShapeFile shape;
    const int32_t n = steps_.stepCount();
    shape.points.reserve(static_cast<std::size_t>(std::max(n, 0)));
    for (int32_t s = 1; s <= n; ++s)
        shape.points.push_back({static_cast<int16_t>(pan > 0 ? steps_.read(pan, s) : 0),
                                static_cast<int16_t>(tilt > 0 ? steps_.read(tilt, s) : 0)});
    shape.stepShift = static_cast<uint8_t>(desk_.shapeStepShift);
    shape.fixtureOffset = static_cast<int16_t>(desk_.shapeFixtureOffset);
    const std::string error = writeShapeFile(file, shape);
    if (!error.empty()) {
        steps_.tell(kSaveError + error + kSource);
        return;
    }
    replaceOtherSpellings(prompter_, file);
    shapeSaved.raise();
}

} // namespace brillor
