/*
 * Finds free cells for newly saved buttons and carries out moves by hand, on the page model and in
 * the page's settings file. After a save, saveNewButtonPosition stores a parking place, then
 * setFlashButton opens the state in which a click may place the button. That click goes through
 * placeButtonOnPage or placeButtonInGroup to takeFreePlace and placeAt, which snaps and stores the
 * result. A move runs from clkMoveButton_Click through moveTo to drop or cancelMove, and its
 * places reach the file only at drop. Button and group indexes count from 1, and 0 means none.
 */
#include "engine/buttons/NewButtonPlacement.h"

#include "engine/buttons/PageGeometry.h"
#include "engine/buttons/PageLoader.h"
#include "engine/buttons/PageSettingsFile.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace brillor {

namespace {
// At 1440 twips to the inch the fine step is 57.6, rounded to 58. Row steps of 1145 and 1140 twips
// from a place on this grid both snap to 1160, which is 20 steps.
constexpr double kGrid = 0.04;
constexpr double kCoarseGrid = 0.2;

// Whether the button lies over any part of the cell at (left, top).
bool covers(const PageButton& b, float left, float top)
{
    // The comparisons are strict, so cells that merely touch do not cover each other: with b.left
    // at 0, a left of 1124 overlaps and 1125 does not.
    return left < b.left + kCellSize && b.left < left + kCellSize && top < b.top + kCellSize && b.top < top + kCellSize;
}
} // namespace

void NewButtonPlacement::saveNewButtonPosition(const std::string& buttonName, bool override)
{
    ButtonPageModel& m = c_.model;
    const std::string page = m.currentPage.empty() ? std::string("Page 1") : m.currentPage;
    const std::filesystem::path folder = m.pageFolder(page);
    // The page's buttons are known only when they are the ones read from its folder.
    const bool known = !m.buttonsFolder().empty() && m.buttonsFolder() == folder;
    // Index 0 matches no button, so isFree then tests against all of them. The model of another
    // page says nothing about this folder, which is why a stored place is accepted untested when
    // known is false.
    const int32_t index = known ? m.getButtonIndex(buttonName) : 0;
    // A place stored under the name is kept only while it is free: a button of that name
    // that went away (renamed or deleted elsewhere) may have left it where another stands.
    if (!override)
        if (const auto stored = PageSettingsFile(folder).readButtonPosition(buttonName))
            if (!known || isFree(index, stored->left, stored->top))
                return;
    // The button an earlier save parked here and nothing placed since first takes the page's
    // next free place, as a click on the page would give it: the new button never lies over
    // it. Any other button keeps the place it has, the corner included.
    if (known && waitingFolder_ == folder && waitingName_ != buttonName)
        if (const int32_t w = m.getButtonIndex(waitingName_); w > 0 && w != index)
            placeOnPage(w);
    // This has to follow placeOnPage: parkingPlace takes the places from the settings file, where
    // the earlier button would otherwise still occupy the corner.
    const ButtonPlace parked = parkingPlace(folder, buttonName);
    PageSettingsFile settings(folder);
    settings.savePosition(buttonName, parked, 0);
    // A failed write returns before parkedNow_ is set, so a following setFlashButton has nothing
    // from this save to flash.
    if (!settings.save()) {
        c_.tell("The place of the new button could not be stored in " +
                    PageSettingsFile::fileOf(m.pageFolder(page)).string(),
                PressSource::Edit);
        return;
    }
    press_.pressedButtonName = buttonName;
    newButtonName = buttonName;
    parkedNow_ = true;
    waitingFolder_ = folder;
    waitingName_ = buttonName;
}

ButtonPlace NewButtonPlacement::parkingPlace() const
{
    // ButtonPlace takes top before left. A window 12000 twips high gives a top of 10800, which
    // leaves 75 twips below the 1125-twip cell.
    return ButtonPlace{windowHeight - 1200, c_.model.windowWidth - 1200};
}

ButtonPlace NewButtonPlacement::parkingPlace(const std::filesystem::path& folder, const std::string& buttonName) const
{
    // The page's other buttons as they stand in its folder, whether the page is shown or not
    // and whether a button waits there since a save this program did not see: each one's
    // stored place, else the default-grid cell the page gives it when it is shown.
    const PageSettingsFile settings(folder);
    const int32_t perRow = PageGeometry::buttonsPerRow(c_.model.windowWidth);
    float rowTop = kFirstRowTop;
    // Starting one cell left of the edge puts a first button without a stored place at -1125 +
    // 1125 + 30 = 30.
    float previousLeft = -kCellSize;
    int32_t index = 0;
    std::vector<PageButton> others;
    for (const PageButtonFile& file : PageLoader::listButtons(folder).buttons) {
        PageButton b;
        b.name = file.name;
        // Every button counts here, including those with a stored place and the one being saved,
        // because defaultCell derives the row from the position in the list.
        ++index;
        const auto stored = settings.readButtonPosition(file.name);
        const ButtonPlace place = stored ? *stored : PageGeometry::defaultCell(index, perRow, previousLeft, rowTop);
        b.top = place.top;
        b.left = place.left;
        previousLeft = b.left;
        // The button's own old place must not block the search, but it still served as
        // previousLeft for its successor.
        if (file.name != buttonName)
            others.push_back(std::move(b));
    }
    // The corner when it is free, else the next free place leftwards along the bottom row,
    // then along the rows above: a new button never hides another, waiting or not.
    const ButtonPlace corner = parkingPlace();
    const auto isFreeHere = [&](float top, float left) {
        return std::none_of(others.begin(), others.end(), [&](const PageButton& b) { return covers(b, left, top); });
    };
    // With the corner at 10800, 10800 the next candidates have left 9655, 8510 and so on, then the
    // search starts again from the right at top 9660. The steps exceed the cell size, so
    // candidates do not overlap one another. If none is free, the corner is returned although it
    // is occupied.
    for (float top = corner.top; top >= kFirstRowTop; top -= kCellSize + 15)
        for (float left = corner.left; left >= 0; left -= kCellSize + 20)
            if (isFreeHere(top, left))
                return ButtonPlace{top, left};
    return corner;
}

bool NewButtonPlacement::inNewButtonArea(const PageButton& b) const
{
    const ButtonPlace p = parkingPlace();
    return covers(b, p.left, p.top);
}

// Both name and folder must match, since another page may hold a button of the same name.
bool NewButtonPlacement::waiting(const PageButton& b) const
{
    return !waitingName_.empty() && b.name == waitingName_ && waitingFolder_ == c_.model.pageFolder(c_.model.currentPage);
}

// Uses up parkedNow_, so one parking starts the flashing once. The button has to be in the page
// model by now for its index to be found; otherwise pressedButtonIndex keeps its former value.
void NewButtonPlacement::setFlashButton()
{
    if (!parkedNow_)
        return;
    parkedNow_ = false;
    flashButton = true;
    ButtonPageModel& m = c_.model;
    for (int32_t i = 1; i <= m.currentPageButtonCount(); ++i)
        if (m.button(i).name == press_.pressedButtonName) {
            press_.pressedButtonIndex = i;
            break;
        }
    c_.port.updateWebInterface();
    m.notifyChanged();
}

std::string NewButtonPlacement::areaCaption() const { return flashButton ? kFlashCaption : "New Button Area"; }

void NewButtonPlacement::tmrLapse_Timer(int64_t nowMs)
{
    // With the last swap at 1000 ms, a tick at 1100 is ignored and one at 1101 swaps the colour.
    if (!flashButton || nowMs - lastFlashMs_ <= 100)
        return;
    lastFlashMs_ = nowMs;
    areaDark = !areaDark;
    c_.model.notifyChanged();
}

void NewButtonPlacement::restoreNewButtonArea()
{
    areaDark = false;
    c_.model.notifyChanged();
}

void NewButtonPlacement::endFlashing()
{
    if (!flashButton)
        return;
    flashButton = false;
    newButtonName.clear();
    restoreNewButtonArea();
}

// Ordinary clicks also come through here; both placing methods refuse when flashButton is false,
// so such a click moves nothing.
void NewButtonPlacement::pageMouseDown(float x, float y)
{
    if (const int32_t g = c_.model.findGroupAtPoint(x, y); g > 0)
        placeButtonInGroup(g);
    else
        placeButtonOnPage();
}

// After a successful placement flashing has already ended and this does nothing. When no placement
// happened, the button stays parked and waitingName_ keeps it known to the next save.
void NewButtonPlacement::pageMouseUp() { endFlashing(); }

// Tops grow downwards, so the largest one belongs to the lowest row. Membership comes from the
// stored group, not from geometry, and 0 is returned when no button qualifies. Passing 0 as
// excluded leaves no button out.
int32_t NewButtonPlacement::getGroupMaxTop(int32_t group, int32_t excluded) const
{
    const ButtonPageModel& m = c_.model;
    const PageSettingsFile settings(m.pageFolder(m.currentPage));
    float top = 0;
    for (int32_t i = 1; i <= m.currentPageButtonCount(); ++i)
        if (i != excluded && !inNewButtonArea(m.button(i)) && settings.buttonGroup(m.button(i).name) == group)
            top = std::max(top, m.button(i).top);
    return static_cast<int32_t>(std::lround(top));
}

// Gives the left edge of the last button in the row at rowTop, or 0 when the row has none; callers
// read 0 for both top and left as an empty group.
int32_t NewButtonPlacement::getGroupRowMaxLeft(int32_t group, float rowTop, int32_t excluded) const
{
    const ButtonPageModel& m = c_.model;
    const PageSettingsFile settings(m.pageFolder(m.currentPage));
    // A row as the grid holds it: a placed button's top is snapped, a default cell's is not
    // (585 lies on the grid at 580), and both stand in the same row.
    const auto row = [](float top) { return std::lround(PageGeometry::snapToGrid(top, kGrid)); };
    float left = 0;
    for (int32_t i = 1; i <= m.currentPageButtonCount(); ++i)
        if (i != excluded && !inNewButtonArea(m.button(i)) && settings.buttonGroup(m.button(i).name) == group &&
            row(m.button(i).top) == row(rowTop))
            left = std::max(left, m.button(i).left);
    return static_cast<int32_t>(std::lround(left));
}

bool NewButtonPlacement::isFree(int32_t index, float x, float y) const
{
    const ButtonPageModel& m = c_.model;
    // The test uses the snapped place because placeAt stores that one: x 1319 becomes 1334, and a
    // cell free at the first could overlap a neighbour at the second.
    const float left = PageGeometry::snapToGrid(x, kGrid);
    const float top = PageGeometry::snapToGrid(y, kGrid);
    for (int32_t i = 1; i <= m.currentPageButtonCount(); ++i)
        if (i != index && covers(m.button(i), left, top))
            return false;
    return true;
}

void NewButtonPlacement::takeFreePlace(int32_t index, float& x, float& y, float rowStart, float rightEdge) const
{
    // Along the row, then at the start of the next one, as the rows fill; a page the
    // operator filled up to its edges ends the search where it stands.
    for (int32_t tries = 0; tries < 4096 && !isFree(index, x, y); ++tries) {
        // The limit applies to the cell's right side. With a rightEdge of 11200, an x of 10075 or
        // more wraps to rowStart, and a smaller one moves on by 1145.
        if (kCellSize + x >= rightEdge) {
            x = rowStart;
            y += kCellSize + 15;
        } else {
            x += kCellSize + 20;
        }
    }
}

int32_t NewButtonPlacement::getGroupMinLeft(int32_t group) const
{
    const ButtonPageModel& m = c_.model;
    const PageSettingsFile settings(m.pageFolder(m.currentPage));
    bool any = false;
    float left = 0;
    for (int32_t i = 1; i <= m.currentPageButtonCount(); ++i)
        if (settings.buttonGroup(m.button(i).name) == group) {
            // The first match is taken as it is; comparing it with the initial 0 would make the
            // minimum 0 for any group lying further right.
            left = any ? std::min(left, m.button(i).left) : m.button(i).left;
            any = true;
        }
    return static_cast<int32_t>(std::lround(left));
}

// The last step of every automatic placement: it changes the model, writes the file and makes this
// the pressed button. x and y may be off the grid, since they are snapped here.
void NewButtonPlacement::placeAt(int32_t index, float x, float y, bool reassign)
{
    ButtonPageModel& m = c_.model;
    PageButton& b = m.buttonAt(index);
    // Checked before anything else changes, so that the next save no longer treats this button as
    // parked and moves it again.
    if (waiting(b))
        waitingName_.clear();
    b.top = PageGeometry::snapToGrid(y, kGrid);
    b.left = PageGeometry::snapToGrid(x, kGrid);
    PageSettingsFile settings(m.pageFolder(m.currentPage));
    settings.savePosition(b.name, ButtonPlace{b.top, b.left}, m.findGroupAtPoint(b.left, b.top));
    // Groups are recomputed for all buttons from a point 10 twips inside each one, which needs
    // this button's new left and top to be set already.
    if (reassign)
        for (const PageButton& other : m.buttons())
            settings.setButtonGroup(other.name, m.findGroupAtPoint(other.left + 10, other.top + 10));
    if (!settings.save())
        c_.tell("The button's place could not be stored for " + m.currentPage, PressSource::Edit);
    press_.pressedButtonName = b.name;
    press_.pressedButtonIndex = index;
    c_.port.updateWebInterface();
}

bool NewButtonPlacement::placeButtonOnPage()
{
    const int32_t c = c_.model.getButtonIndex(newButtonName);
    if (c <= 0 || !flashButton)
        return false;
    placeOnPage(c);
    endFlashing();
    return true;
}

// Serves the operator's click and also the save that moves an earlier parked button out of the
// way, so it does not depend on flashButton or newButtonName.
void NewButtonPlacement::placeOnPage(int32_t c)
{
    ButtonPageModel& m = c_.model;
    const float rowTop = static_cast<float>(getGroupMaxTop(0, c));
    const float rowLeft = static_cast<float>(getGroupRowMaxLeft(0, rowTop, c));
    float x = 180, y = 585;
    // On an empty page 180, 585 stays and snaps to 174, 580. A button already there puts the next
    // at 174 + 1145 = 1319, snapped to 1334. A full row continues at x 116, two grid steps from
    // the edge.
    if (rowTop != 0 || rowLeft != 0) {
        if (kCellSize + rowLeft + 800 >= m.windowWidth) {
            x = 116;
            y = rowTop + kCellSize + 15;
        } else {
            x = rowLeft + kCellSize + 20;
            // The extra 0.01 vanishes in the snap, so a row at 580 stays at 580.
            y = rowTop + 0.01f;
        }
    }
    takeFreePlace(c, x, y, 116, m.windowWidth - 800);
    placeAt(c, x, y, false);
}

bool NewButtonPlacement::placeButtonInGroup(int32_t group)
{
    ButtonPageModel& m = c_.model;
    const int32_t c = m.getButtonIndex(newButtonName);
    if (c <= 0 || !flashButton || group < 1 || group > static_cast<int32_t>(m.groups().size()))
        return false;
    const ButtonGroup& g = m.groups()[static_cast<std::size_t>(group - 1)];
    const float rowTop = static_cast<float>(getGroupMaxTop(group, 0));
    const float rowLeft = static_cast<float>(getGroupRowMaxLeft(group, rowTop, 0));
    // The inset of 35 twips is more than snapping can take away, which is less than 29, so the
    // first button's corner does not slip out over the group's left or top edge.
    float x = g.left + 35, y = g.top + 35;
    if (rowTop != 0 || rowLeft != 0) {
        if (kCellSize + rowLeft + 400 >= g.left + g.width) {
            x = static_cast<float>(getGroupMinLeft(group));
            y = rowTop + kCellSize + 15;
        } else {
            x = rowLeft + kCellSize + 20;
            y = rowTop + 0.01f;
        }
    }
    takeFreePlace(c, x, y, static_cast<float>(getGroupMinLeft(group)), g.left + g.width - 400);
    placeAt(c, x, y, true);
    endFlashing();
    return true;
}

void NewButtonPlacement::clkMoveButton_Click()
{
    ButtonPageModel& m = c_.model;
    const int32_t index = press_.pressedButtonIndex;
    if (index < 1 || index > m.currentPageButtonCount())
        return;
    press_.movingButtonIndex = index;
    // Remembered for two uses: cancelMove puts the button back here, and drop gives this place to
    // the button it swaps with.
    moveStartTop_ = std::round(m.button(index).top);
    moveStartLeft_ = std::round(m.button(index).left);
    c_.port.hideMouse();
    m.notifyChanged();
}

void NewButtonPlacement::moveTo(float x, float y, int32_t shift)
{
    ButtonPageModel& m = c_.model;
    const int32_t index = press_.movingButtonIndex;
    if (index < 1 || index > m.currentPageButtonCount())
        return;
    const double grid = shift == 1 ? kCoarseGrid : kGrid;
    PageButton& b = m.buttonAt(index);
    b.left = PageGeometry::snapToGrid(x, grid);
    b.top = PageGeometry::snapToGrid(y, grid);
    // The group is looked up under the raw pointer, while the neighbour test uses the snapped
    // place just set. Away from any neighbour the group's groupNextButton entry is reset to 0.
    if (const int32_t g = m.findGroupAtPoint(x, y); g > 0) {
        if (isNextToAnotherButton(index))
            m.highlightFirstButtonInGroup(g, index);
        else if (g <= static_cast<int32_t>(m.groupNextButton.size()))
            m.groupNextButton[static_cast<std::size_t>(g - 1)] = 0;
    }
    m.notifyChanged();
}

void NewButtonPlacement::drop()
{
    ButtonPageModel& m = c_.model;
    const int32_t index = press_.movingButtonIndex;
    if (index < 1 || index > m.currentPageButtonCount())
        return;
    PageSettingsFile settings(m.pageFolder(m.currentPage));
    if (waiting(m.button(index)))
        waitingName_.clear();
    // The swap must come before the loop below, which stores places and groups from the model as
    // it then stands.
    if (const int32_t other = findDropTarget(index); other > 0) {
        PageButton& o = m.buttonAt(other);
        o.left = moveStartLeft_;
        o.top = moveStartTop_;
    }
    press_.movingButtonIndex = 0;
    // Every place and every group from the geometry, in one write.
    for (const PageButton& b : m.buttons()) {
        settings.savePosition(b.name, ButtonPlace{b.top, b.left}, m.findGroupAtPoint(b.left, b.top));
        settings.setButtonGroup(b.name, m.findGroupAtPoint(b.left + 10, b.top + 10));
    }
    if (!settings.save())
        c_.tell("The button's place could not be stored for " + m.currentPage, PressSource::Edit);
    c_.port.showMouse();
    c_.port.updateWebInterface();
    m.notifyChanged();
}

// Restoring the model is enough, because moveTo writes nothing to the file. The index is cleared
// even if the page now has fewer buttons, which ends the move in that case too.
void NewButtonPlacement::cancelMove()
{
    ButtonPageModel& m = c_.model;
    const int32_t index = press_.movingButtonIndex;
    if (index < 1)
        return;
    press_.movingButtonIndex = 0;
    if (index <= m.currentPageButtonCount()) {
        PageButton& b = m.buttonAt(index);
        b.left = moveStartLeft_;
        b.top = moveStartTop_;
    }
    c_.port.showMouse();
    m.notifyChanged();
}

bool NewButtonPlacement::isNextToAnotherButton(int32_t p) const
{
    const ButtonPageModel& m = c_.model;
    const PageButton& moving = m.button(p);
    for (int32_t i = 1; i <= m.currentPageButtonCount(); ++i) {
        if (i == p)
            continue;
        const PageButton& b = m.button(i);
        const float dx = moving.left - b.left;
        // Neighbours on the 58-twip grid are 1160 apart, the one multiple of 58 between 1150 and
        // 1161. The moving button must be to the right, at the same top or 696 twips (12 steps)
        // lower; the next test accepts it directly below.
        if (dx > 1150 && dx < 1161 && (moving.top == b.top || moving.top == b.top + 696))
            return true;
        if (moving.top == b.top + 1160 && moving.left == b.left)
            return true;
    }
    return false;
}

// Equality is exact, so a button one grid step away is no target and the drop leaves it where it
// is.
int32_t NewButtonPlacement::findDropTarget(int32_t index) const
{
    const ButtonPageModel& m = c_.model;
    const PageButton& moving = m.button(index);
    for (int32_t i = 1; i <= m.currentPageButtonCount(); ++i)
        if (i != index && m.button(i).left == moving.left && m.button(i).top == moving.top)
            return i;
    return 0;
}

} // namespace brillor
