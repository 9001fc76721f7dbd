#pragma once
// Where new and moved buttons go. A newly saved button is parked in the bottom-right New
// Button Area (beside it, when a button of the page already stands in the corner), which
// flashes until the operator clicks the free page (the button joins the last row of
// ungrouped buttons) or a group (its last row); the next release on the page ends the
// flashing either way. A held button enters move mode: it follows the
// pointer on the grid, a drop exactly on another button swaps the two, and Escape or a
// lost grab puts it back where it was.
//
// Only a button parked by this save flashes: a save over an existing button parks nothing,
// so nothing flashes and no earlier name is moved by the next click.

#include "engine/buttons/PageSettingsFile.h"
#include "engine/buttons/PressEngine.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace brillor {

class NewButtonPlacement {
public:
    NewButtonPlacement(PressContext& context, PressEngine& press) : c_(context), press_(press) {}

    // Height of the window in twips (its width is the model's windowWidth).
    float windowHeight = 12000;

    // Parks the button unless it has a place already (and override is false).
    void saveNewButtonPosition(const std::string& buttonName, bool override);
    // Flashes the New Button Area for the button parked since the last flash; nothing when
    // none was parked.
    void setFlashButton();
    void restoreNewButtonArea();
    bool flashButton = false;
    std::string newButtonName;
    // The area's caption and whether its dark colour shows (toggled by tmrLapse ticks).
    std::string areaCaption() const;
    bool areaDark = false;
    // The 250 ms flashing timer: swaps the colour when 100 ms have passed.
    void tmrLapse_Timer(int64_t nowMs);

    // A press on the free page at (x, y), twips of the window.
    void pageMouseDown(float x, float y);
    // The release that follows: flashing ends.
    void pageMouseUp();
    bool placeButtonOnPage();
    bool placeButtonInGroup(int32_t group);

    // Move mode for the pressed button.
    void clkMoveButton_Click();
    // The pointer at (x, y), twips of the window; shift 1 snaps to the 0.2-inch grid.
    void moveTo(float x, float y, int32_t shift);
    void drop();
    void cancelMove();
    int32_t movingButtonIndex() const { return press_.movingButtonIndex; }

    // The rows of a group's buttons; a button lying in the New Button Area's corner is in no row.
    int32_t getGroupMaxTop(int32_t group, int32_t excluded) const;
    int32_t getGroupRowMaxLeft(int32_t group, float rowTop, int32_t excluded) const;
    int32_t getGroupMinLeft(int32_t group) const;
    bool isNextToAnotherButton(int32_t index) const;
    int32_t findDropTarget(int32_t index) const;

    static constexpr const char* kFlashCaption =
        "Click Screen or Button Group To Automatically Place New Button or Move Button To desired Position On Page";

private:
    // The bottom-right corner, under the New Button Area.
    ButtonPlace parkingPlace() const;
    // Where a new button of the page folder waits: the corner, unless a button of the page
    // stands there; then the nearest free place along the bottom rows.
    ButtonPlace parkingPlace(const std::filesystem::path& folder, const std::string& buttonName) const;
    // Whether the button lies (in part) in that corner. A row continued after such a button
    // would start below the page, so it makes no row, whoever put it there.
    bool inNewButtonArea(const PageButton& b) const;
    // Whether the button is the one the last save parked on the page shown, not placed since.
    bool waiting(const PageButton& b) const;
    // Whether the cell at (x, y), as the grid takes it, leaves every other button uncovered.
    bool isFree(int32_t index, float x, float y) const;
    // Moves (x, y) on along the row, and on to the next rows from rowStart, until the cell
    // there is free: a new button never lies over another.
    void takeFreePlace(int32_t index, float& x, float& y, float rowStart, float rightEdge) const;
    // Button c after the last button of the lowest row of ungrouped buttons, or at the
    // start of a new row, on the first free place from there.
    void placeOnPage(int32_t c);
    void placeAt(int32_t index, float x, float y, bool reassign);
    void endFlashing();
    // Every button's stored group from where it lies, in one write.
    void reassignButtonGroups();

    PressContext& c_;
    PressEngine& press_;
    bool parkedNow_ = false;
    // The button the last save parked and the page folder it waits in, until a placement or
    // a move puts it elsewhere. A button is known to wait by this name alone: one the
    // operator put in the corner is the operator's place, never taken for a waiting one.
    std::filesystem::path waitingFolder_;
    std::string waitingName_;
    int64_t lastFlashMs_ = 0;
    float moveStartTop_ = 0, moveStartLeft_ = 0;
};

} // namespace brillor
