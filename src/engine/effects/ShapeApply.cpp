/*
 * Writes a shape file's pan and tilt points as steps of the current playback for the selected
 * fixtures. ShapeGenerator takes an undo point, checks the selection and the file's place in the
 * library, reads the file and hands it to apply; failures there become a message and a false
 * result. apply first notes which other channels have nothing recorded, then writes one step per
 * point and fixture, and finally updates the step count and fade times. That order matters,
 * because the first stored step would change the totals it relies on.
 */
#include "ShapeApply.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/StoredPath.h"
#include "engine/core/VbNumbers.h"
#include "engine/effects/EffectSteps.h"
#include "engine/effects/ShapeGeneratorModel.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/show/DeskScalars.h"
#include "engine/show/ShowState.h"

#include <algorithm>
#include <map>
#include <vector>

namespace brillor {

namespace {
// A table read that gives 0 for a channel number outside the table, such as a negative one.
int32_t at(const std::vector<int32_t>& table, int32_t c)
{
    return c >= 0 && static_cast<std::size_t>(c) < table.size() ? table[static_cast<std::size_t>(c)] : 0;
}

// Tests only the start of the role and is case-sensitive, so longer names beginning with "pan" or
// "tilt" match too.
bool movesPanOrTilt(const std::string& role) { return role.rfind("pan", 0) == 0 || role.rfind("tilt", 0) == 0; }
} // namespace

// The steps come from the generator, so both work on the same playback. The generator, desk and
// prompter must outlive this object.
ShapeApply::ShapeApply(ShapeGeneratorModel& generator, DeskScalars& desk, Prompter& prompter,
                       std::filesystem::path programFolder)
    : generator_(generator), steps_(generator.steps()), desk_(desk), prompter_(prompter),
      programFolder_(std::move(programFolder))
{
}

std::filesystem::path ShapeApply::shapesFolder() const
{
    // When the folder cannot be resolved, the plain path is returned, so callers still get a
    // usable name.
    std::filesystem::path found = resolveStoredPath(programFolder_, "Shapes");
    return found.empty() ? programFolder_ / "Shapes" : found;
}

std::filesystem::path ShapeApply::shapePath(const std::string& entry) const
{
    std::string name = entry;
    // Only a name without an extension gets one: "Circle" becomes "Circle.ASH".
    if (std::filesystem::path(name).extension().empty())
        name += ".ASH";
    return resolveStoredPath(shapesFolder(), name);
}

bool ShapeApply::ShapeGenerator(bool append, bool, const std::filesystem::path& fileNameToOpen, int32_t theXSize,
                                int32_t theYSize, int32_t theCenterX, int32_t theCenterY, bool)
{
    ShowState& show = steps_.show();
    PlaybackOperations& playbacks = steps_.playbacks();
    // The undo point comes first, so a refused command still leaves one.
    const int32_t undoCount = playbacks.addUndo(steps_.current());
    undoCountChanged.raise(undoCount);
    bool any = false;
    for (int32_t f = 1; f <= show.fixtureCount && !any; ++f)
        any = steps_.isSelected(f);
    if (!any) {
        steps_.tell(kNoSelection);
        return false;
    }
    try {
        // Only files of the library are read: a name that leaves it is refused. The folder
        // may be spelt in another letter case on disk than by the caller.
        const std::filesystem::path relative = fileNameToOpen.lexically_normal().lexically_relative(programFolder_);
        std::filesystem::path file;
        // A path outside the program folder comes out empty or starting with "..", and leaves file
        // empty.
        if (!relative.empty() && *relative.begin() != "..")
            file = resolveStoredPath(programFolder_, relative.generic_string());
        // The parent must be the shapes folder itself, so a file in one of its subfolders is
        // refused as well.
        if (!file.empty() && file.parent_path() != shapesFolder())
            file.clear();
        if (file.empty())
            throw FormatError("the file " + fileNameToOpen.string() + " is not in the shape library");
        // Recorded before the read, so the path is remembered even if the file turns out to be
        // unreadable.
        show.lastDialogPath = file.string();
        // The whole file is read and checked before any step is written.
        const ShapeFile shape = readShapeFile(file);
        return apply(append, shape, theXSize, theYSize, theCenterX, theCenterY);
    } catch (const std::exception& e) {
        steps_.tell(std::string("Shape Generator:") + e.what());
        return false;
    }
}

bool ShapeApply::apply(bool append, const ShapeFile& shape, int32_t sizeX, int32_t sizeY, int32_t centerX,
                       int32_t centerY)
{
    ShowState& show = steps_.show();
    PlaybackOperations& playbacks = steps_.playbacks();
    const int32_t fixtures = show.fixtureCount;
    // at() throws for a fixture number outside the table, and ShapeGenerator turns that into a
    // message.
    auto fixture = [&show](int32_t f) -> const PlacedFixture& { return show.fixtures.at(static_cast<std::size_t>(f)); };
    auto channelsOf = [&show, &fixture](int32_t f, int32_t& first, int32_t& last) {
        const PlacedFixture& p = fixture(f);
        first = p.fixtureStartChannel;
        // A fixture starting at channel 10 and using 6 channels covers 10 to 15, cut off at the
        // last channel of the show.
        last = std::min<int32_t>(first + show.fixtureTypeSlot(p.fixtureType).ChannelsUsed - 1, show.channelCount);
    };

    // The other channels' totals over every step, taken once before anything is written
    // (only the selected fixtures' channels are ever asked for).
    std::map<int32_t, int32_t> totals;
    for (int32_t f = 1; f <= fixtures; ++f) {
        if (!steps_.isSelected(f))
            continue;
        int32_t first = 0, last = 0;
        channelsOf(f, first, last);
        for (int32_t c = std::max(first, 1); c <= last; ++c)
            if (!movesPanOrTilt(show.channelFunction[static_cast<std::size_t>(c)]))
                totals.emplace(c, steps_.total(c, 1));
    }

    // The channels whose steps sum to 0, by number: the test of every step and fixture below.
    std::vector<uint8_t> darkInSteps(static_cast<std::size_t>(std::max(show.channelCount, 0)) + 1, 0);
    // The table has one entry more than there are channels, so channel numbers index it directly.
    // Pan and tilt channels were left out of totals and keep 0 here, which stops the copy loop
    // below from overwriting the movement just stored.
    for (const auto& [c, total] : totals)
        if (total == 0 && c >= 0 && static_cast<std::size_t>(c) < darkInSteps.size())
            darkInSteps[static_cast<std::size_t>(c)] = 1;

    // Appending to 8 steps puts the first point in step 9; otherwise writing starts at step 1.
    const int32_t offset = append ? steps_.stepCount() : 0;
    // With both sizes below 1 the points are not scaled. They shift the live levels, or are taken
    // as they stand while the playback runs.
    const bool relative = sizeX < 1 && sizeY < 1;
    const bool ownCentre = centerX == 0 && centerY == 0;
    const int32_t n = static_cast<int32_t>(shape.points.size());
    for (int32_t s = 1; s <= n; ++s) {
        const ShapePoint point = shape.points[static_cast<std::size_t>(s - 1)];
        // Points are measured from 127, their middle: a pan of 147 is an offset of 20, which turns
        // a live level of 100 into 120.
        const int32_t dP = point.pan - 127;
        const int32_t dT = point.tilt - 127;
        const bool running = relative && steps_.running();
        for (int32_t f = 1; f <= fixtures; ++f) {
            if (!steps_.isSelected(f))
                continue;
            const PlacedFixture& p = fixture(f);
            int32_t pan = 0, tilt = 0;
            if (relative) {
                pan = running ? point.pan : at(show.dmxLevels, p.fixturePanChannel) + dP;
                tilt = running ? point.tilt : at(show.dmxLevels, p.fixtureTiltChannel) + dT;
            } else {
                // A centre of 0, 0 means each fixture moves around its own position as given by
                // the generator. Any other centre is shared by all selected fixtures.
                const double cx = ownCentre ? generator_.getLocalX(f) : centerX;
                const double cy = ownCentre ? generator_.getLocalY(f) : centerY;
                // The size scales the offset over the full 255 range: size 100, offset 64 and
                // centre 127 give 152.1, stored as 152.
                pan = roundHalfEven(sizeX / 255.0 * dP + cx);
                tilt = roundHalfEven(sizeY / 255.0 * dT + cy);
            }
            // Large shapes or off-centre positions can leave the range of a level, so they flatten
            // at 0 or 255 instead of wrapping.
            pan = std::clamp(pan, 0, 255);
            tilt = std::clamp(tilt, 0, 255);
            // A channel number of 0 or less means there is nothing to write for this axis.
            if (p.fixturePanChannel > 0) {
                steps_.checkPriorities(p.fixturePanChannel);
                steps_.store(p.fixturePanChannel, offset + s, pan);
            }
            if (p.fixtureTiltChannel > 0) {
                steps_.checkPriorities(p.fixtureTiltChannel);
                steps_.store(p.fixtureTiltChannel, offset + s, tilt);
            }
            // The live colour, gobo or intensity the playback holds but has recorded in no
            // step goes into every new step.
            int32_t first = 0, last = 0;
            channelsOf(f, first, last);
            for (int32_t c = std::max(first, 1); c <= last; ++c) {
                // Both conditions must hold: no recorded value in the steps, and the current
                // playback as the channel's owner. Levels owned by another playback are not
                // copied.
                if (!darkInSteps[static_cast<std::size_t>(c)] ||
                    show.channelOwner[static_cast<std::size_t>(c)] != steps_.current())
                    continue;
                steps_.store(c, offset + s, at(show.dmxLevels, c));
            }
        }
    }
    // Runs for every fixture, selected or not, once the selected ones have their new steps.
    for (int32_t f = 1; f <= fixtures; ++f)
        generator_.fillInOtherActiveFixturesOnCurrentPlayback(f);
    // The file's shift and offset are handed to the desk; the steps written above do not include
    // them.
    desk_.shapeStepShift = shape.stepShift;
    desk_.shapeFixtureOffset = shape.fixtureOffset;

    PlaybackRegistry& registry = playbacks.registry();
    show.reDimMyVariables(checkForLargestChaser(registry.DocumentCount(),
                                                [&playbacks](int32_t pb) { return playbacks.getMaxSteps(pb); }));
    // Appending 16 points to 8 steps gives 24. Without append the count is just the number of
    // points, so the remaining steps of a longer chase no longer count.
    steps_.setStepCount(offset + n);
    steps_.deskFadeTimesIntoEverySteps();
    return true;
}

} // namespace brillor
