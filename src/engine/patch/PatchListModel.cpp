/*
 * Serves the patch list as a grid worked out from the show at each call: row 0 holds the titles
 * and row r is fixture r. The desk's selection counts from 0, so it is given r - 1. A click and a
 * removal both refuse the title row and rows past the last fixture, then select the row before
 * doing anything else. The click may flip an inversion in the show; the removal asks first and
 * leaves the work to the desk.
 */
#include "engine/patch/PatchListModel.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/TextHelpers.h"

#include <algorithm>

namespace brillor {

const std::array<const char*, PatchListModel::kColumns> PatchListModel::kTitles = {
    "Fixture Number", "Fixture Name", "Start", "End", "Inverse Pan", "Inverse Tilt"};
const std::array<int32_t, PatchListModel::kColumns> PatchListModel::kWidths = {1200, 4000, 1200, 1200, 1100, 1100};

int32_t PatchListModel::fixtureCount() const
{
    // Entry 0 is no fixture, so a table of 33 entries allows at most 32 rows of fixtures. The
    // table must hold at least that entry, because clamp needs an upper bound of 0 or more.
    return std::clamp<int32_t>(s_.show.fixtureCount, 0, static_cast<int32_t>(s_.show.fixtures.size()) - 1);
}

int32_t PatchListModel::rowCount() const { return fixtureCount() + 1; }

std::string PatchListModel::invertText(int32_t channel) const
{
    // Channel 0 means the fixture has no such channel. A number the show does not accept reads
    // "False" instead.
    if (channel < 1)
        return "N/A";
    const bool inverted = s_.show.validChannel(channel) && s_.show.invertChannel[static_cast<std::size_t>(channel)];
    return inverted ? "True" : "False";
}

std::string PatchListModel::cell(int32_t row, int32_t column) const
{
    if (column < 0 || column >= kColumns || row < 0 || row >= rowCount())
        return {};
    if (row == 0)
        return kTitles[static_cast<std::size_t>(column)];
    const PlacedFixture& f = fixture(row);
    switch (column) {
    case 0:
        return std::to_string(row);
    case 1:
        return trimBlanks(f.fixtureNames);
    case 2:
        return formatUniverseChannel(f.fixtureStartChannel);
    case 3: {
        const ClsFixture* type = f.fixtureType >= 1 && f.fixtureType < static_cast<int>(s_.show.fixtureTypes.size())
                                     ? s_.show.fixtureTypes[static_cast<std::size_t>(f.fixtureType)].get()
                                     : nullptr;
        const int32_t used = type ? type->ChannelsUsed : 0;
        // Start 101 with 4 channels ends at 104.
        return formatUniverseChannel(f.fixtureStartChannel + used - 1);
    }
    case kPanColumn:
        return invertText(f.fixturePanChannel);
    default:
        return invertText(f.fixtureTiltChannel);
    }
}

bool PatchListModel::click(int32_t row, int32_t column)
{
    if (row < 1 || row >= rowCount())
        return false;
    s_.desk.listselect(true, row - 1);
    // The answer tells whether an inversion changed, so a click elsewhere selects the row and
    // still answers false.
    if (column != kPanColumn && column != kTiltColumn)
        return false;
    const PlacedFixture& f = fixture(row);
    const int32_t channel = column == kPanColumn ? f.fixturePanChannel : f.fixtureTiltChannel;
    if (!s_.show.validChannel(channel))
        return false;
    Flag& flag = s_.show.invertChannel[static_cast<std::size_t>(channel)];
    flag = flag ? 0 : 1;
    // The inversion is part of the show: saving must keep it.
    s_.show.showChanged = true;
    return true;
}

bool PatchListModel::removeRowFixture(int32_t row)
{
    if (row < 1 || row >= rowCount())
        return false;
    // The row the operator confirmed is the one removed, also after a keyboard move that
    // selected nothing on the stage.
    s_.desk.listselect(true, row - 1);
    const std::string text = "Are You Sure you want to remove:" + trimBlanks(fixture(row).fixtureNames) + " From Patch";
    if (s_.prompter.message(text, MessageButtons::YesNoCancel, MessageIcon::Question) != MessageAnswer::Yes)
        return false;
    // Takes no fixture number: it depends on the selection made above.
    s_.desk.removefixture_Click();
    return true;
}

} // namespace brillor
