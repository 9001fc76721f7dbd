/*
 * Turns a choice made outside the stage, either rows of the Fixture List or the channels a
 * playback owns, into selected tiles. Both routes begin with a click on the empty stage, so
 * nothing of the earlier selection is carried over, then mark tiles with colour 255 and raise the
 * stage's changed signal last. The list route also sets the selected-fixture globals, while the
 * playback route may switch the view shown.
 */
#include "engine/programmer/DeskSelection.h"

#include "engine/core/TextHelpers.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/FixtureListModel.h"
#include "engine/programmer/FixtureLocate.h"
#include "engine/show/ShowContext.h"

#include <exception>

namespace brillor {

namespace {
const std::string kFirstView = "View 1";

std::string viewName(const std::string& view) { return view.empty() ? kFirstView : view; }
} // namespace

void clickEmptyStage(StageView& stage)
{
    // The top-left corner, unless a tile was dragged there: then a spot off the window.
    const double at = stage.hitTestIcon(0, 0) > 0 ? -1.0e7 : 0.0;
    stage.Form_MouseDown(1, 0, at, at);
    stage.Form_MouseUp(1, 0, at, at);
}

void showViewOf(StageView& stage, int32_t fixture)
{
    const ShowState& show = stage.show();
    if (fixture < 1 || fixture >= static_cast<int32_t>(show.fixtures.size()))
        return;
    // An empty view name counts as the first view on both sides, so a fixture with no view causes
    // no switch while "View 1" is shown.
    const std::string view = viewName(show.fixtures[static_cast<std::size_t>(fixture)].fixtureView);
    if (viewName(stage.currentFixtureLayer) != view)
        stage.changeFixtureLayer(view);
}

void DeskSelection::listselect(bool listmouse, int32_t overrideFixture)
{
    if (!listmouse)
        return;
    list_.listPressed = true;
    clickEmptyStage(stage_);
    list_.listPressed = false;
    if (overrideFixture >= 0)
        list_.setRowSelected(overrideFixture, true);
    const ShowState& show = context_.show;
    const int32_t back = context_.desk.fixtureWindowBackColor;
    // Fixture n sits in row n - 1. Counting down lets the lowest selected fixture write the
    // globals last: with rows 2 and 6 selected, fixture 7 is handled first and fixture 3 remains.
    for (int32_t n = show.fixtureCount; n >= 1; --n) {
        if (n >= static_cast<int32_t>(show.fixtures.size()) || n > stage_.iconCount())
            continue;
        FixtureIcon& tile = stage_.icon(n);
        if (!list_.isRowSelected(n - 1)) {
            stage_.selectIcon(n, false);
            tile.setBackcolor(back);
            continue;
        }
        const PlacedFixture& fx = show.fixtures[static_cast<std::size_t>(n)];
        // A selected row whose text is not the fixture's trimmed name leaves the tile and the
        // globals as they are.
        if (list_.rowText(n - 1) != trimControlChars(fx.fixtureNames))
            continue;
        context_.mainState.selectedFixtureType = fx.fixtureType;
        context_.mainState.selectedFixture = n;
        context_.desk.selectedFixtureStart = fx.fixtureStartChannel;
        stage_.selectIcon(n, true);
        tile.setBackcolor(255);
        if (list_.findFixtureMode)
            locate_.highLightFixture(n, false);
    }
    hooks_.refreshButtons();
    stage_.changed.raise();
}

void DeskSelection::selectCurrentChaserActiveFixtures()
{
    // A failure part-way must not leave the warning silenced for the rest of the run.
    struct QuietWarning {
        StageView& stage;
        explicit QuietWarning(StageView& s) : stage(s) { stage.editWasCalled = true; }
        ~QuietWarning() { stage.editWasCalled = false; }
    } quiet(stage_);
    try {
        clickEmptyStage(stage_);
        const ShowState& show = context_.show;
        int32_t last = 0;
        for (int32_t c = 1; c <= show.channelCount; ++c) {
            if (show.channelOwner[static_cast<std::size_t>(c)] != show.currentPlayback)
                continue;
            // The fixture of the highest owned channel ends up in last, whatever its own number:
            // if channel 10 belongs to fixture 5 and channel 40 to fixture 2, the view of fixture
            // 2 is shown.
            const int32_t f = show.channelFixture[static_cast<std::size_t>(c)];
            if (f > 0 && f <= stage_.iconCount()) {
                stage_.icon(f).setBackcolor(255);
                stage_.selectIcon(f, true);
                last = f;
            }
        }
        if (last > 0)
            showViewOf(stage_, last);
        stage_.Form_MouseUp(1, 0, 0, 0);
    } catch (const std::exception& e) {
        context_.prompter.message(std::string("error Selecting Fixtures from Sequence File:") + e.what());
    }
    // Also reached after a caught failure, so listeners hear of the tiles marked before it.
    stage_.changed.raise();
}

} // namespace brillor
