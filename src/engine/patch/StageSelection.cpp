// The stage view's mouse selection, its queries and the control-wing stepping.
#include "engine/patch/StageView.h"

#include "engine/core/TextHelpers.h"
#include "engine/core/VbNumbers.h"

#include <cmath>

namespace brillor {

// Numbers outside 1..iconCount() answer false, so callers may pass a fixture that has no icon yet.
bool StageView::isSelected(int32_t f) const
{
    return f >= 1 && f <= iconCount() && icon(f).isSelected(main_->brillorControlWing);
}

// Changes the icon only: no hook is called, so the fixture list does not hear of it from here.
void StageView::selectIcon(int32_t f, bool selected)
{
    if (f >= 1 && f <= iconCount())
        icon(f).setSelected(selected, anyFixturesHiglighted());
}

// Releases the selected icons except the clicked one and tells the list row of each. With
// clickedIcon 0, after a press on the empty stage, none is spared; a shift value of 2 keeps the
// whole selection.
void StageView::deselectOthers(int shift)
{
    for (int32_t k = fixtureCount(); k >= 1; --k) {
        if (k > iconCount() || !isSelected(k) || k == clickedIcon || shift == 2)
            continue;
        FixtureIcon& i = icon(k);
        i.setBackcolor(backColor());
        i.setSelected(false, anyFixturesHiglighted());
        i.isMoving = false;
        hooks_->selectListRow(k - 1, false);
    }
}

// Decides whether a press begins a drag of the selected icons or a rubber band, and leaves the
// state that Form_MouseMove, Form_MouseUp and doubleClick work from: clickedIcon, the drag
// offsets, the start point and the isMoving marks.
void StageView::Form_MouseDown(int button, int shift, double x, double y)
{
    const int32_t n = fixtureCount();
    if (n == 0)
        return;
    // Indexed by fixture number from 1, hence one element more than there are fixtures; slot 0
    // stays unused.
    dragOffsetX_.resize(static_cast<std::size_t>(n) + 1);
    dragOffsetY_.resize(static_cast<std::size_t>(n) + 1);
    const bool matrix = isCurrentLayerMatrix();
    if (!matrix) {
        // No icon has number 0, so this spares none.
        releaseAllHighlight(0);
        hooks_->CheckHighLight();
    }
    heldTicks = 0;
    mouseHeld = true;
    clickedIcon = 0;
    rubberBandActive = true;
    bandDrawn_ = false;
    if (button == 1 || button == 2) {
        const int32_t b = hitTestIcon(x, y);
        if (b >= 1) {
            // Icon and fixture numbers are the same, so an icon past the patch has no fixture
            // record to read below.
            if (b > n) {
                logOnce("Error in group please delete and Re-Create Err: icons out of step with the patch");
                return;
            }
            FixtureIcon& hit = icon(b);
            const bool wasSelected = isSelected(b);
            // The right button always leaves the icon selected, so its popup has a fixture to act
            // on. The left button selects an unselected icon; with shift it releases a selected
            // one, and without shift it keeps it so that it can be dragged.
            if (button == 2) {
                hit.setSelected(true, anyFixturesHiglighted());
                hit.setBackcolor(255);
            } else if (!wasSelected) {
                hit.setSelected(true, anyFixturesHiglighted());
                hit.isMoving = true;
            } else if (shift > 0) {
                hit.setSelected(false, anyFixturesHiglighted());
                hit.setBackcolor(backColor());
            }
            for (int32_t k = 1; k <= iconCount(); ++k) {
                if (!isSelected(k))
                    continue;
                icon(k).isMoving = true;
                // The offset keeps the icon from jumping to the pointer: pressed at x 1500 with
                // Left 1200 it is 300, and a move to x 1800 then gives Left 1500.
                dragOffsetX_[static_cast<std::size_t>(std::min(k, n))] = roundHalfEven(x - icon(k).Left);
                dragOffsetY_[static_cast<std::size_t>(std::min(k, n))] = roundHalfEven(y - icon(k).Top);
            }
            rubberBandActive = false;
            iconPressed = true;
            clickedIcon = b;
            // False when a shift press has just released the icon; the current fixture then stays
            // as it was.
            if (isSelected(b)) {
                hooks_->checkGroupSelected(0);
                hooks_->selectListRow(b - 1, true);
                main_->selectedFixtureType = fixture(b).fixtureType;
                desk_->selectedFixtureStart = fixture(b).fixtureStartChannel;
                main_->selectedFixture = b;
                if (button == 2) {
                    // Undoes the marks set above, so that moving the mouse after a right press
                    // drags nothing.
                    for (int32_t k = 1; k <= iconCount(); ++k)
                        icon(k).isMoving = false;
                    if (!matrix)
                        hooks_->showFixturePopup(fixture(b).fixtureMatrixFlag == "YesMatrix");
                }
            }
        } else {
            // Forgets an earlier band selection, which lets deselectOthers run below.
            rubberBandMulti = false;
            iconPressed = false;
        }
        // Skipped when the press came from the list itself. Rows sent as selected here are
        // corrected by deselectOthers if it releases their icons.
        if (!hooks_->fixtureListPressed()) {
            for (int32_t j = 1; j <= n && j <= iconCount(); ++j) {
                const bool sel = isSelected(j);
                hooks_->selectListRow(j - 1, sel);
                if (sel && hooks_->findFixtureMode())
                    hooks_->highLightFixture(j);
            }
        }
        // Fixed corner of the rubber band, and the point doubleClick tests later.
        startx = oldx = x;
        starty = oldy = y;
    }
    // After a band has caught several icons, a press on an icon keeps them all so they can be
    // dragged together. Otherwise a plain press leaves just the clicked icon, and a shift press on
    // an icon leaves the rest alone.
    if (!rubberBandMulti) {
        if (shift != 0 && iconPressed)
            return;
        deselectOthers(shift);
    }
    if (!iconPressed && button == 2)
        hooks_->showGroupsPopup();
    changed.raise();
}

void StageView::Form_MouseMove(int button, int shift, double x, double y)
{
    const int32_t n = fixtureCount();
    bool moved = false;
    // simulationTick counts heldTicks while the button is down, so a drag starts at the fifth tick
    // and a short click does not shift icons. In UserOnly mode icons cannot be dragged.
    if (heldTicks > 4 && main_->mode() != UserMode::UserOnly) {
        for (int32_t i = 1; i <= n && i <= iconCount(); ++i) {
            FixtureIcon& t = icon(i);
            if (!t.Visible || !t.isMoving)
                continue;
            t.Top = roundHalfEven(static_cast<float>(y - dragOffsetY_[static_cast<std::size_t>(i)]));
            t.Left = roundHalfEven(static_cast<float>(x - dragOffsetX_[static_cast<std::size_t>(i)]));
            ++t.revision;
            show_.showChanged = true;
            moved = true;
        }
    }
    if (button == 1 && rubberBandActive && mouseHeld) {
        oldx = x;
        oldy = y;
        bandDrawn_ = true;
        int32_t j = 0;
        const double sx = startx, sy = starty;
        for (int32_t k = 1; k <= n && k <= iconCount(); ++k) {
            FixtureIcon& t = icon(k);
            if (!t.Visible)
                continue;
            const double L = t.Left, T = t.Top, W = t.Width, H = t.Height;
            bool inside = false;
            // The test depends on where the tile's corner lies from the start point. Right of and
            // below it, with 100 units of slack, the pointer must pass the tile's top left corner;
            // left of or above it, the pointer must pass the far edge. Starting at 1000, a tile at
            // Left 500 with Width 300 ends at 800, so dragging back to x 700 reaches it.
            if (L > sx - 100 && T > sy - 100)
                inside = L < x && T < y;
            else if (L < sx && T < sy)
                inside = L + W > x && T + H > y;
            else if (L < sx && T > sy)
                inside = L + W > x && T < y;
            else if (L > sx && T < sy)
                inside = L < x && T + H > y;
            if (inside) {
                t.setSelected(true, anyFixturesHiglighted());
                t.setBackcolor(255);
                ++j;
            } else if (shift != 2) {
                // With a shift value of 2 the tiles outside the band keep their state, so several
                // bands add up.
                t.setSelected(false, anyFixturesHiglighted());
                t.setBackcolor(backColor());
            }
        }
        // Not lowered when the band shrinks again; Form_MouseDown clears it on a press that hits
        // no icon.
        if (j > 1)
            rubberBandMulti = true;
        moved = true;
    }
    if (moved)
        changed.raise();
}

// Ends a drag or band: dropped icons write their position into the show, then the selection is
// read afresh and passed to the list, the 3D view, the strobe captions and the shape window.
void StageView::Form_MouseUp(int, int, double, double)
{
    heldTicks = 0;
    mouseHeld = false;
    bandDrawn_ = false;
    for (int32_t i = 1; i <= iconCount(); ++i) {
        if (!icon(i).isMoving)
            continue;
        icon(i).isMoving = false;
        if (i <= fixtureCount()) {
            // The show keeps stage positions, so the icon's window position goes through toStage
            // first.
            const StageTile s = toStage(i);
            show_.fixtures[static_cast<std::size_t>(i)].fixtureIconLeft = s.left;
            show_.fixtures[static_cast<std::size_t>(i)].fixtureIconTop = s.top;
        }
    }
    int32_t count = 0;
    // Counting down makes the lowest selected number the current fixture: with 2, 5 and 7
    // selected, 2 is written last. With none selected the former current fixture stays.
    for (int32_t k = fixtureCount(); k >= 1; --k) {
        if (k > iconCount())
            continue;
        if (isSelected(k)) {
            icon(k).setBackcolor(255);
            hooks_->selectListRow(k - 1, true);
            main_->selectedFixtureType = fixture(k).fixtureType;
            desk_->selectedFixtureStart = fixture(k).fixtureStartChannel;
            main_->selectedFixture = k;
            ++count;
            hooks_->updateSelectedFixture3d(k);
        } else {
            icon(k).setBackcolor(backColor());
            icon(k).setHighlightMode(false, anyFixturesHiglighted());
        }
    }
    strobe_->setStrobeCaptions(count > 0);
    hooks_->checkGroupSelected(0);
    if (!isCurrentLayerMatrix())
        hooks_->refreshButtons();
    hooks_->refreshShape(count);
    setFixturePosition();
    if (playbacks_->playBackRunning() && count > 0 && !editWasCalled)
        layerButtons_->showProgramWarning();
}

// Takes no position of its own, so it relies on the start point of the preceding Form_MouseDown.
// On an icon it edits that fixture; elsewhere it offers to switch the window border.
void StageView::doubleClick()
{
    const int32_t i = hitTestIcon(startx, starty);
    if (i > 0 && i <= fixtureCount()) {
        main_->selectedFixtureType = fixture(i).fixtureType;
        desk_->selectedFixtureStart = fixture(i).fixtureStartChannel;
        main_->selectedFixture = i;
        hooks_->editFixtureProperties(i);
        return;
    }
    if (prompter_.message(" Would you like to make Fixture View Window movable/non-Movable?",
                          MessageButtons::YesNoCancel) != MessageAnswer::Yes)
        return;
    if (windowHasBorder) {
        windowHasBorder = false;
        hooks_->programmingMode();
        placeStageWindow.raise();
        hooks_->programmingMode();
    } else {
        windowHasBorder = true;
    }
    changed.raise();
}

void StageView::Form_KeyUp(int keyCode, int)
{
    if (keyCode == 33) {
        // Set before stepping because the step methods read it to judge which icons are selected.
        // It stays set afterwards.
        main_->brillorControlWing = true;
        selectPreviousFixture();
    } else if (keyCode == 34) {
        main_->brillorControlWing = true;
        selectNextFixture();
    }
    changed.raise();
}

// Each number has a blank before and a comma after it: fixtures 2 and 5 give " 2, 5,". No
// selection gives an empty text.
std::string StageView::returnFixtureSelectList() const
{
    std::string list;
    for (int32_t i = 1; i <= iconCount(); ++i)
        if (isSelected(i))
            list += " " + std::to_string(i) + ",";
    return list;
}

int32_t StageView::returnFirstFixture() const
{
    for (int32_t i = 1; i <= iconCount(); ++i)
        if (isSelected(i))
            return i;
    return 0;
}

// Asks isNewSelected, unlike returnFirstFixture, because selectNextFixture steps by that same test
// and needs its end point; 0 means none.
int32_t StageView::returnLastFixture() const
{
    for (int32_t i = iconCount(); i >= 1; --i)
        if (icon(i).isNewSelected(main_->brillorControlWing))
            return i;
    return 0;
}

int32_t StageView::returnSelectCount() const
{
    int32_t count = 0;
    for (int32_t f = 1; f <= fixtureCount() && f <= iconCount(); ++f)
        count += isSelected(f) ? 1 : 0;
    return count;
}

bool StageView::anyFixturesHiglighted() const
{
    for (int32_t i = 1; i <= iconCount(); ++i)
        if (icon(i).isWingHighLight())
            return true;
    return false;
}

// Works in two passes because every icon must be told whether a highlight remains, which is known
// only after the first pass. An icon that is to stay highlighted has to be set before this call.
void StageView::releaseAllHighlight(int32_t except)
{
    for (int32_t i = 1; i <= iconCount(); ++i)
        if (i != except && icon(i).isWingHighLight())
            icon(i).setWingHighLight(false);
    const bool any = anyFixturesHiglighted();
    for (int32_t i = 1; i <= iconCount(); ++i)
        icon(i).setIsAnyHighLight(any);
}

namespace {
// The icon the stepping stands on, or 0. From 0, selectNextFixture starts at icon 1 and
// selectPreviousFixture finds nothing to step to.
int32_t findWingFixture(const StageView& stage, int32_t icons, bool wing)
{
    for (int32_t i = 1; i <= icons; ++i)
        if (stage.icon(i).isWingHighLight() && stage.icon(i).isSelected(wing))
            return i;
    return 0;
}
} // namespace

// Moves the highlight to the next visible selected icon. With 2, 5 and 7 selected, calls go to 2,
// 5 and 7; the next one finds 8 > 7 and leaves highlighting with the selection kept.
void StageView::selectNextFixture()
{
    const bool wing = main_->brillorControlWing;
    const int32_t a = findWingFixture(*this, iconCount(), wing);
    const int32_t b = returnLastFixture();
    if (a != 0 && a + 1 > b) {
        getOutOfHighLightForPresetSave();
        hooks_->refreshButtons();
        hooks_->CheckHighLight();
        return;
    }
    for (int32_t i = a + 1; i <= fixtureCount() && i <= iconCount(); ++i) {
        if (icon(i).isNewSelected(wing) && icon(i).Visible) {
            icon(i).setWingHighLight(true);
            releaseAllHighlight(i);
            break;
        }
    }
    hooks_->selectionStepped();
    hooks_->CheckHighLight();
    // Lets simulateFixture past its check for unchanged levels at the next tick; it clears the
    // flag itself.
    callchange = true;
}

// Does not wrap: on the first selected icon the loop finds none, the highlight stays and the hooks
// still run.
void StageView::selectPreviousFixture()
{
    const bool wing = main_->brillorControlWing;
    const int32_t a = findWingFixture(*this, iconCount(), wing);
    for (int32_t i = a - 1; i >= 1; --i) {
        if (icon(i).isNewSelected(wing) && icon(i).Visible) {
            icon(i).setWingHighLight(true);
            releaseAllHighlight(i);
            break;
        }
    }
    hooks_->selectionStepped();
    hooks_->CheckHighLight();
    callchange = true;
}

// Toggles one icon and leaves other highlights alone, so several can be lit at once. A hidden icon
// takes the releasing branch.
void StageView::selectAndHighlightFixture(int32_t f)
{
    if (f < 1 || f > iconCount())
        return;
    FixtureIcon& t = icon(f);
    if (!t.isWingHighLight() && t.Visible) {
        t.setWingHighLight(true);
        t.setSelected(true, true);
        t.setBackcolor(255);
    } else {
        // Cleared before setSelected so that anyFixturesHiglighted counts only the other icons.
        t.setWingHighLight(false);
        t.setSelected(false, anyFixturesHiglighted());
        t.setBackcolor(backColor());
    }
    hooks_->selectionStepped();
    hooks_->CheckHighLight();
    callchange = true;
}

// Turns the stepping selection back into a plain one: icons that pass isNewSelected stay selected
// but lose their highlight, and the others are not touched.
void StageView::getOutOfHighLightForPresetSave()
{
    const bool wing = main_->brillorControlWing;
    for (int32_t f = 1; f <= fixtureCount() && f <= iconCount(); ++f) {
        FixtureIcon& t = icon(f);
        if (!t.isNewSelected(wing))
            continue;
        t.setSelected(true, anyFixturesHiglighted());
        t.setWingHighLight(false);
        t.setHighlightMode(false, false);
        t.setIsAnyHighLight(false);
    }
}

} // namespace brillor
