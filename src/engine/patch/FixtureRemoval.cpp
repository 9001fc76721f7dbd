/*
 * Takes fixtures out of the patch and keeps the numbered data around them consistent. A click
 * handler gathers names, asks, and passes them to one removal run, which removes each fixture by
 * name, clears the selection and ends with a single refresh. Each removal fixes the presets first,
 * then frees the channels, renumbers the groups, closes the gap in the rows and drops the last
 * icon. The popup methods work on the same selection and show state.
 */
#include "engine/patch/FixtureRemoval.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/VbNumbers.h"
#include "engine/show/ShowFileContent.h"

#include <stdexcept>

namespace brillor {

// Walks the list item by item, drops blank items and f itself, and writes each remaining number
// back with a trailing comma. For "3,4,7," and f = 4, 3 stays, 4 goes and 7 becomes 6, giving
// "3,6,".
std::string membersWithoutFixture(const std::string& members, int32_t f)
{
    std::string out;
    std::size_t from = 0;
    while (from < members.size()) {
        std::size_t comma = members.find(',', from);
        if (comma == std::string::npos)
            comma = members.size();
        const std::string item = members.substr(from, comma - from);
        from = comma + 1;
        if (trimBlanks(item).empty())
            continue;
        const int32_t member = roundHalfEven(leadingNumber(item));
        if (member == f)
            continue;
        out += std::to_string(member > f ? member - 1 : member) + ",";
    }
    return out;
}

namespace {

// The stage simulation and the working window as they were, on every way out.
struct RemovalScope {
    PatchWindows& windows;
    // The timer state from before the run. removeNames sets it to true once the refresh has
    // succeeded, so only a failed run goes back to the old state.
    bool simulationWas;
    ~RemovalScope()
    {
        windows.closeProgress();
        windows.setSimulationTimer(simulationWas);
    }
};

} // namespace

// Finds the row by exact name before it changes anything, so an unknown name returns false with
// nothing touched. The refresh must follow, since a removal leaves the icons hidden and the
// simulation stopped.
bool FixtureRemoval::removeAFixture(const std::string& name)
{
    ShowState& show = ctx_.show;
    int32_t f = 0;
    for (int32_t k = 1; k <= show.fixtureCount && k < static_cast<int32_t>(show.fixtures.size()); ++k) {
        if (show.fixtures[static_cast<std::size_t>(k)].fixtureNames == name) {
            f = k;
            break;
        }
    }
    if (f == 0)
        return false;
    windows_.showProgress("Removing: " + name, 0);
    // Before anything moves down: the presets still name the fixtures as the patch does.
    windows_.fixPresetsForFixtureRemove(f);
    // Read now, because closing the gap below overwrites row f with its successor.
    const int32_t s = show.fixtures[static_cast<std::size_t>(f)].fixtureStartChannel;
    ctx_.mainState.selectedFixtureType = f;
    ctx_.desk.selectedFixtureStart = s;
    windows_.setSimulationTimer(false);

    // The type's ChannelsUsed gives the length of the run to free: start 10 with 4 channels clears
    // 10 to 13, cut off at channelCount. An invalid start channel skips this step, but the groups
    // and rows are still updated.
    if (show.validChannel(s)) {
        const std::string typeName = trimBlanks(show.channelFixtureType[static_cast<std::size_t>(s)]);
        for (int32_t t = 1; t <= show.fixtureTypeCount && t < static_cast<int32_t>(show.fixtureTypes.size()); ++t) {
            const auto& type = show.fixtureTypes[static_cast<std::size_t>(t)];
            if (!type || trimBlanks(type->Name) != typeName)
                continue;
            show.raisePatchChanged();
            for (int32_t c = s; c < s + type->ChannelsUsed && c <= show.channelCount; ++c) {
                const auto at = static_cast<std::size_t>(c);
                // releaseIdleFixtureType skips channels whose function is "none" or whose type is
                // empty, so a freed channel no longer keeps its type in use.
                show.channelFunction[at] = "none";
                show.channelValueText[at] = "0";
                show.channelFixtureName[at].clear();
                show.channelFixtureType[at].clear();
                show.fadeChannel[at] = 0;
                // A fixture patched here later must not go out inverted.
                show.invertChannel[at] = 0;
                show.strobeIntensityChannel[at] = 0;
                show.strobeRateChannel[at] = 0;
                show.strobeRateMax[at] = 0;
                show.strobeRateMin[at] = 0;
                show.strobeChaseState[at] = 0;
            }
            break;
        }
    }

    // A group that held only f ends up with an empty list, which creategroup_Click treats as a
    // free slot.
    for (std::string& members : show.extras.groupMembers) {
        if (!members.empty())
            members = membersWithoutFixture(members, f);
    }

    const int32_t count = show.fixtureCount;
    // Ascending order matters: each row is overwritten only after it has been copied down. With 5
    // fixtures and f = 3, row 4 goes to 3, then row 5 to 4.
    for (int32_t g = f; g < count; ++g) {
        PlacedFixture& to = show.fixtures[static_cast<std::size_t>(g)];
        const PlacedFixture& from = show.fixtures[static_cast<std::size_t>(g + 1)];
        to.fixtureNames = from.fixtureNames;
        to.fixtureIconTop = from.fixtureIconTop;
        to.fixtureIconLeft = from.fixtureIconLeft;
        to.fixtureView = from.fixtureView;
        to.fixtureRotationX = from.fixtureRotationX;
        to.fixtureRotationY = from.fixtureRotationY;
        to.fixtureRotationZ = from.fixtureRotationZ;
        to.fixtureBeamAngle = from.fixtureBeamAngle;
        to.fixtureMatrixFlag = from.fixtureMatrixFlag;
        to.fixtureMatrixX = from.fixtureMatrixX;
        to.fixtureMatrixY = from.fixtureMatrixY;
        to.fixtureMatrixName = from.fixtureMatrixName;
        to.fixtureStartChannel = from.fixtureStartChannel;
    }
    if (f == count) {
        PlacedFixture& last = show.fixtures[static_cast<std::size_t>(f)];
        last.fixtureNames.clear();
        last.fixtureView.clear();
        last.fixtureMatrixFlag.clear();
        last.fixtureMatrixName.clear();
        last.fixtureIconTop = last.fixtureIconLeft = 0;
        last.fixtureRotationX = last.fixtureRotationY = last.fixtureRotationZ = last.fixtureBeamAngle = 0;
        last.fixtureMatrixX = last.fixtureMatrixY = 0;
    }
    // The highest tile goes, whichever fixture was removed; the refresh gives the remaining tiles
    // their new names.
    stage_.unloadIcon(count);
    show.fixtureCount = static_cast<int16_t>(count - 1);
    show.layoutFixtureCount = show.fixtureCount;
    stage_.fixtureLayout(1, true);
    windows_.showProgress("Working.... Please Wait", 0);
    return true;
}

// Frees at most one type slot per call: the first taken one, other than kKeptTypeSlot, whose name
// no patched channel carries. If no channel is patched at all, inUse keeps its starting value true
// and nothing is freed.
void FixtureRemoval::releaseIdleFixtureType()
{
    ShowState& show = ctx_.show;
    bool inUse = true;
    for (int32_t t = 1; t < static_cast<int32_t>(show.fixtureTypes.size()); ++t) {
        const auto& type = show.fixtureTypes[static_cast<std::size_t>(t)];
        const std::string name = type ? trimBlanks(type->Name) : std::string();
        bool counted = false, matched = false;
        for (int32_t c = 1; c <= show.channelCount; ++c) {
            const auto at = static_cast<std::size_t>(c);
            if (show.channelFixtureType[at].empty() || show.channelFunction[at] == "none")
                continue;
            counted = true;
            if (trimBlanks(show.channelFixtureType[at]) == name) {
                matched = true;
                break;
            }
        }
        if (counted)
            inUse = matched;
        if (type && type->taken && !inUse && t != kKeptTypeSlot) {
            type->taken = false;
            type->Name.clear();
            type->fixtureType.clear();
            show.fixtureTypeCount -= 1;
            returnLastTakenLightAndRedim(show);
            return;
        }
    }
}

// Works on the final numbering, so it runs once after the last removal of a run, not after each
// one. It also ends the hiding of the icons and the stopped timer that removeAFixture leaves
// behind.
void FixtureRemoval::refreshAfterRemoveAFixture()
{
    ShowState& show = ctx_.show;
    // Spans the whole patch for this one layout pass and goes back to 0 below.
    show.layoutFixtureCount = show.fixtureCount;
    stage_.fixtureLayout(1, false);
    show.fixturesListed.raise();
    stage_.setFixturePosition();
    windows_.setFixturePosition();
    windows_.makePalleteDirectories();
    windows_.addPropertiesToCollection();
    windows_.createPaletteFiles();
    show.layoutFixtureCount = 0;
    show.showChanged = true;
    releaseIdleFixtureType();
    stage_.analyses().refreshLoadedFixtureTypes();
    // The output ticks before the show file is written; the show stays changed until then.
    windows_.saveConfigurationSoon();
    windows_.setSimulationTimer(true);
    stage_.changed.raise();
}

std::vector<std::string> FixtureRemoval::selectedNames() const
{
    std::vector<std::string> names;
    const ShowState& show = ctx_.show;
    for (int32_t f = 1; f <= show.fixtureCount && f < static_cast<int32_t>(show.fixtures.size()); ++f) {
        if (stage_.isSelected(f))
            names.push_back(show.fixtures[static_cast<std::size_t>(f)].fixtureNames);
    }
    return names;
}

// Works by name because the numbers shift during the run: once fixture 2 is removed, the old
// fixture 3 is number 2. A name that is not found is passed over.
void FixtureRemoval::removeNames(const std::vector<std::string>& names)
{
    RemovalScope scope{windows_, windows_.simulationTimer()};
    for (const std::string& name : names)
        removeAFixture(name);
    // The tiles keep their places while the numbers move down: a selection left on them
    // would now mark other fixtures.
    for (int32_t k = 1; k <= stage_.iconCount(); ++k) {
        stage_.selectIcon(k, false);
        stage_.icon(k).setBackcolor(stage_.desk().fixtureWindowBackColor);
    }
    refreshAfterRemoveAFixture();
    scope.simulationWas = true; // the refresh ends with the simulation running
}

// Copies the selected names before asking. The question shows only the name at the selected start
// channel, though the whole selection is removed. A No still goes on to cmdProgramingMode_Click,
// while an empty selection returns before it.
void FixtureRemoval::removefixture_Click()
{
    try {
        windows_.cmdColor_Click();
        const std::vector<std::string> names = selectedNames();
        if (names.empty())
            return;
        const int32_t start = ctx_.desk.selectedFixtureStart;
        const std::string shown =
            ctx_.show.validChannel(start) ? trimBlanks(ctx_.show.channelFixtureName[static_cast<std::size_t>(start)])
                                          : std::string();
        if (ctx_.prompter.message(kRemoveQuestion + shown, MessageButtons::YesNo) == MessageAnswer::Yes) {
            // An open 3D view stores its places under the old numbers first, and is built
            // again without the removed fixtures.
            const bool visualizerOpen = ctx_.mainState.VisualizerVisible;
            if (visualizerOpen)
                windows_.closeVisualizer();
            removeNames(names);
            if (visualizerOpen)
                windows_.openVisualizer();
        }
        windows_.cmdProgramingMode_Click();
    } catch (const std::exception& e) {
        ctx_.prompter.message(std::string("remove Fixture: ") + e.what());
    }
}

// Collects the pixels by exact matrix name and "YesMatrix" flag and removes them in one run. With
// no pixels found, or after a No, matrixToDelete stays as it was.
void FixtureRemoval::ClkDeleteMatrix_Click()
{
    try {
        std::string& matrix = ctx_.mainState.matrixToDelete;
        std::vector<std::string> names;
        const ShowState& show = ctx_.show;
        for (int32_t f = 1; f <= show.fixtureCount && f < static_cast<int32_t>(show.fixtures.size()); ++f) {
            const PlacedFixture& fx = show.fixtures[static_cast<std::size_t>(f)];
            if (fx.fixtureMatrixName == matrix && fx.fixtureMatrixFlag == "YesMatrix")
                names.push_back(fx.fixtureNames);
        }
        if (names.empty())
            return;
        if (ctx_.prompter.message(kRemoveMatrixQuestion + trimBlanks(matrix), MessageButtons::YesNo) !=
            MessageAnswer::Yes)
            return;
        removeNames(names);
        ShowState& s = ctx_.show;
        // Catches rows the collection passed over, such as one with blanks around its matrix name
        // or without the flag; they stay placed but lose their matrix marks.
        for (int32_t f = 1; f <= s.fixtureCount; ++f) {
            PlacedFixture& fx = s.fixtures[static_cast<std::size_t>(f)];
            if (trimBlanks(fx.fixtureMatrixName) == matrix) {
                fx.fixtureMatrixFlag.clear();
                fx.fixtureMatrixName.clear();
                fx.fixtureMatrixX = fx.fixtureMatrixY = 0;
            }
        }
        matrix.clear();
    } catch (const std::exception& e) {
        ctx_.prompter.message(std::string("remove Fixture: ") + e.what());
    }
}

std::vector<std::string> FixtureRemoval::layerItems() const
{
    std::vector<std::string> items{"View 1"};
    const ShowState& show = ctx_.show;
    for (std::size_t j = 1; j < show.viewNames.size(); ++j) {
        if (!show.viewNames[j].empty())
            items.push_back(show.viewNames[j]);
    }
    return items;
}

// Only the current layer's item can be ticked. "View 1" then needs nothing more, while another
// view also needs the selected fixture to be in it: with "View 2" current and the fixture in "View
// 3", no item is ticked.
bool FixtureRemoval::layerChecked(const std::string& caption) const
{
    const std::string current = trimBlanks(stage_.currentFixtureLayer);
    if (caption != current)
        return false;
    if (current == "View 1")
        return true;
    const int32_t f = ctx_.mainState.selectedFixture;
    const ShowState& show = ctx_.show;
    return f >= 1 && f <= show.fixtureCount &&
           trimBlanks(show.fixtures[static_cast<std::size_t>(f)].fixtureView) == current;
}

bool FixtureRemoval::isMatrixViewName(const std::string& caption) const
{
    const ShowState& show = ctx_.show;
    for (int32_t f = 1; f <= show.fixtureCount && f < static_cast<int32_t>(show.fixtures.size()); ++f) {
        if (show.fixtures[static_cast<std::size_t>(f)].fixtureMatrixName == caption)
            return true;
    }
    return false;
}

// The matrix check depends only on the caption and the matrix names, which the loop does not
// change, so a refusal comes at the first selected fixture. With nothing selected no message
// appears. The layer is refreshed in each case.
void FixtureRemoval::clkLayerList(const std::string& caption)
{
    ShowState& show = ctx_.show;
    for (int32_t f = 1; f <= show.fixtureCount && f < static_cast<int32_t>(show.fixtures.size()); ++f) {
        if (!stage_.isSelected(f))
            continue;
        if (isMatrixViewName(caption)) {
            ctx_.prompter.message(kMatrixViewRefused);
            break;
        }
        show.fixtures[static_cast<std::size_t>(f)].fixtureView = caption;
    }
    windows_.refreshCurrentLayer();
    stage_.changeFixtureLayer(stage_.currentFixtureLayer);
}

// Checks channels start to start + ChannelsUsed - 1: start 10 with 4 channels needs a non-zero
// spotlightChannel entry for each of 10 to 13. A channel outside the table gives false, as does a
// missing type.
bool FixtureRemoval::soloTicked() const
{
    const ShowState& show = ctx_.show;
    const int32_t type = ctx_.mainState.selectedFixtureType;
    const int32_t start = ctx_.desk.selectedFixtureStart;
    if (type < 1 || type >= static_cast<int32_t>(show.fixtureTypes.size()) || !show.fixtureTypes[static_cast<std::size_t>(type)])
        return false;
    const int32_t used = show.fixtureTypes[static_cast<std::size_t>(type)]->ChannelsUsed;
    // Without this check the loop would not run, and a type without channels would count as held.
    if (used < 1)
        return false;
    for (int32_t c = start; c < start + used; ++c) {
        if (c < 0 || c >= static_cast<int32_t>(show.spotlightChannel.size()) ||
            show.spotlightChannel[static_cast<std::size_t>(c)] == 0)
            return false;
    }
    return true;
}

} // namespace brillor
