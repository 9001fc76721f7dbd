#pragma once
// Button groups edited with the mouse on the page shown: hovering finds the handle under
// the pointer (the top band moves a group, its right and bottom edges size it), a left
// press starts the drag with the buttons whose corner lies in the group, each move places
// the group and the carried buttons on the page only, and the release stores the carried
// buttons' places, the rectangle and every button's group in one write. Also the group commands: create (drawn by the
// operator or put in its submaster column), delete, colour, name, and the page reset.
// Positions are twips of the page; group numbers run from 1, 0 for none.

#include "engine/buttons/ButtonGroup.h"
#include "engine/buttons/PageSettingsFile.h"
#include "engine/core/Notice.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brillor {

class PressContext;
class PressEngine;

enum class GroupCursor { Default, Move, SizeHorizontal, SizeVertical };

class GroupEditing {
public:
    GroupEditing(PressContext& context, PressEngine& press) : c_(context), press_(press) {}

    // The control wing takes the groups' notes.
    bool wingInUse = false;
    // The group mode went on or off (the "Create Group" captions follow).
    Notice<bool> createModeChanged;
    // Height of the page in twips: an automatic group reaches down to 770 above its bottom.
    float windowHeight = 12000;

    static constexpr const char* kGroupLimit = "Button Group Limit For this page Reached";
    static constexpr const char* kResetQuestion =
        "Are you sure you want to clean this page. This action will reset all button positions and delete button "
        "groups.";

    // --- Mouse (the page shown; button 1 left, 2 right; shift 1 = Shift alone) ---
    // The hover test: arms at most one handle and sets the cursor. Answers the group whose
    // right or bottom edge is under the pointer, "0" after handles were found not under it,
    // and "" when nothing was tested or only a top band was hit. Nothing while the left
    // button is held or a button moves, so a drag keeps its handle.
    std::string canIResizeAGroup(float x, float y, int32_t buttons);
    // The pointer went over a button cell: the move handle is let go.
    void cellMouseMove();
    // Answers true for a right press on which the group menu opens (its commands act on
    // clickedGroup).
    bool pageMouseDown(int32_t button, int32_t shift, float x, float y);
    // Answers true when a rectangle or a button changed (the page is drawn again).
    bool pageMouseMove(int32_t button, int32_t shift, float x, float y);
    void pageMouseUp(int32_t button);
    // The page goes away while the left button is still held (its window hides, the
    // program ends): the drag ends as a release would end it, so nothing it moved is lost.
    void endDrag();
    bool dragging() const { return leftHeld_; }

    // --- Commands ---
    // The top bar's group button: the first group goes in its column at once, later ones
    // after a Yes, else the operator draws it.
    void addButtonGroup();
    // leave true (or create mode on): off; else on.
    void setGroupCreate(bool leave);
    std::string createButtonCaption() const { return groupCreateMode ? "Click on Page" : "Create Group"; }
    // The group menu, on clickedGroup.
    void deleteGroup();
    void editGroupColor();
    void editGroupName();
    // Asks, then deletes the page's pageSetting.ini: default places, no groups.
    void resetPage();
    // Stores group g's rectangle and every button's group from where it lies, one write.
    void saveButtonGroup(int32_t group);

    // --- State ---
    bool groupCreateMode = false;
    bool groupDrawing = false;
    int32_t clickedGroup = 0;
    int32_t groupEdgeUnderMouse = 0;       // top band: moves the group
    int32_t groupRightEdgeUnderMouse = 0;  // right edge: its width
    int32_t groupBottomEdgeUnderMouse = 0; // bottom edge: its height
    float dragStartX = 0, dragStartY = 0;
    int32_t groupGrabOffset = 0;
    struct Captured {
        float left = 0, top = 0;
        int32_t index = 0;
    };
    std::vector<Captured> capturedButtons;
    GroupCursor cursor = GroupCursor::Default;
    // Group faders, mode buttons and labels rest during a left drag.
    bool groupControlsEnabled = true;

    int32_t groupCount() const;

private:
    ButtonGroup* group(int32_t g);
    void takeWingNote(int32_t group);
    void reloadGroups();
    void tell(const std::string& text);
    // The carried buttons' places since the press, into the page's settings.
    void storeCarriedPlaces(PageSettingsFile& settings);

    PressContext& c_;
    PressEngine& press_;
    bool leftHeld_ = false;
    // The page the carried buttons lie on and, per carried button, its name and place,
    // kept from the first move until the drag ends.
    std::string dragPage_;
    struct Carried {
        std::string name;
        ButtonPlace place;
    };
    std::vector<Carried> carriedPlaces_;
    int32_t carriedGroup_ = 0;
    // The size a new rectangle starts with: the last one drawn.
    float newWidth_ = 3300, newHeight_ = 1650;
};

} // namespace brillor
