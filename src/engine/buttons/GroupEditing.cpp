/*
 * Turns mouse presses, moves and releases on the page, and the group menu's commands, into changes
 * of the page's button groups. Hovering arms an edge of a group, the press captures the buttons
 * inside it, moves change only the model, and pageMouseUp() stores the result in the page's
 * settings and disarms the edges. Drawing a new group takes the same path in create mode, and
 * addButtonGroup() joins it by calling pageMouseUp() itself. Groups are numbered from 1, with 0
 * for none.
 */
#include "engine/buttons/GroupEditing.h"

#include "engine/buttons/GroupRecords.h"
#include "engine/buttons/PageGeometry.h"
#include "engine/buttons/PressContext.h"
#include "engine/buttons/PressEngine.h"
#include "engine/buttons/ShortcutFiles.h"
#include "engine/core/Prompter.h"

#include <cmath>
#include <system_error>

namespace brillor {

namespace fs = std::filesystem;

namespace {
constexpr double kFineGrid = 0.04;   // 58 twips
constexpr double kCoarseGrid = 0.2;  // 288 twips, Shift held
constexpr float kBand = 50;          // the top band reaches this far above and below the edge
constexpr float kEdge = 100;         // the sizing edges reach this far either side
constexpr float kMinWidth = 1500;    // the fader keeps a width above 0
constexpr float kMinHeight = 1300;
constexpr int32_t kMaxCreated = 9;   // the group button makes at most 9 groups
constexpr float kAutoWidth = 2400;
constexpr float kAutoTop = 500;
// With no group under a press, the anchor is the hidden template group's corner.
constexpr float kTemplateLeft = 1575, kTemplateTop = 675;

double gridFor(int32_t shift) { return shift == 1 ? kCoarseGrid : kFineGrid; }

bool contains(const ButtonGroup& g, float x, float y)
{
    return g.top <= y && y < g.top + g.height && g.left <= x && x < g.left + g.width;
}
} // namespace

int32_t GroupEditing::groupCount() const { return static_cast<int32_t>(c_.model.groups().size()); }

// Returns null for 0 or a number past the end, which the callers treat as "no group". The pointer
// goes into the model's vector, so it must not be kept across an added group or a page refresh.
ButtonGroup* GroupEditing::group(int32_t g)
{
    std::vector<ButtonGroup>& groups = c_.model.groupsForEditing();
    if (g < 1 || g > static_cast<int32_t>(groups.size()))
        return nullptr;
    return &groups[static_cast<std::size_t>(g - 1)];
}

void GroupEditing::tell(const std::string& text) { c_.tell(text, PressSource::Mouse); }

// Answers with the number of the group whose right or bottom edge was armed, "0" when off the
// edges, or an empty text; the cursor and the three edge fields carry the rest. With the left
// button held it changes nothing, so the edge armed by hovering stays armed through the drag.
std::string GroupEditing::canIResizeAGroup(float x, float y, int32_t buttons)
{
    if (buttons == 1 || press_.movingButtonIndex != 0)
        return {};
    std::string result;
    const std::vector<ButtonGroup>& groups = c_.model.groups();
    for (std::size_t k = 0; k < groups.size(); ++k) {
        const ButtonGroup& g = groups[k];
        const int32_t i = static_cast<int32_t>(k + 1);
        // For a top at 1000 the band runs from 950 up to, but not including, 1050.
        const bool inBand = g.top - kBand <= y && y < g.top + kBand;
        if (inBand && g.left < x && x < g.left + g.width) {
            cursor = GroupCursor::Move;
            if (buttons == 0 && groupEdgeUnderMouse == 0)
                groupEdgeUnderMouse = i;
            return result;
        }
        if (!inBand) {
            cursor = GroupCursor::Default;
            groupEdgeUnderMouse = 0;
        }
        if (groupEdgeUnderMouse != 0)
            continue;
        // The right edge is tested first and reaches 100 below the group, so the bottom right
        // corner sizes the width. A miss clears both sizing edges, yet a later group in the loop
        // can still arm its own.
        const float right = g.left + g.width;
        if (right - kEdge < x && x < right + kEdge) {
            if (g.top < y && y < g.top + g.height + kEdge) {
                cursor = GroupCursor::SizeHorizontal;
                if (buttons == 0) {
                    result = std::to_string(i);
                    groupBottomEdgeUnderMouse = 0;
                    groupRightEdgeUnderMouse = i;
                }
                return result;
            }
        } else {
            cursor = GroupCursor::Default;
            result = "0";
            groupRightEdgeUnderMouse = groupBottomEdgeUnderMouse = 0;
        }
        const float bottom = g.top + g.height;
        if (bottom - kEdge < y && y < bottom + kEdge) {
            if (g.left < x && x < right + kEdge) {
                cursor = GroupCursor::SizeVertical;
                if (buttons == 0) {
                    result = std::to_string(i);
                    groupBottomEdgeUnderMouse = i;
                    groupRightEdgeUnderMouse = 0;
                }
                return result;
            }
        } else {
            cursor = GroupCursor::Default;
            result = "0";
            groupRightEdgeUnderMouse = groupBottomEdgeUnderMouse = 0;
        }
    }
    return result;
}

void GroupEditing::cellMouseMove()
{
    groupEdgeUnderMouse = 0;
    cursor = GroupCursor::Default;
}

bool GroupEditing::pageMouseDown(int32_t button, int32_t shift, float x, float y)
{
    ButtonPageModel& m = c_.model;
    if (button == 1)
        leftHeld_ = true;
    // The probe lies 50 right of and below the press, so a press in the band above a group still
    // finds it: with the top at 1000, a press at 960 probes at 1010.
    clickedGroup = m.findGroupAtPoint(x + 50, y + 50);
    if (const ButtonGroup* g = group(clickedGroup))
        groupGrabOffset = static_cast<int32_t>(std::lround(x - g->left));
    if (button == 2 && !groupCreateMode) {
        // The menu's commands act on the group under the press itself.
        clickedGroup = m.findGroupAtPoint(x, y);
        return true;
    }
    if (button == 1 && groupCreateMode) {
        if (groupCount() >= kMaxPageGroups) {
            tell(kGroupLimit);
            return false;
        }
        ButtonGroup g;
        g.left = static_cast<float>(std::lround(PageGeometry::snapToGrid(x, gridFor(shift))));
        g.top = static_cast<float>(std::lround(PageGeometry::snapToGrid(y, gridFor(shift))));
        g.width = newWidth_;
        g.height = newHeight_;
        m.groupsForEditing().push_back(g);
        groupDrawing = true;
        dragStartX = x;
        dragStartY = y;
    }
    // The captured places are those at the press, and each move is worked out from them. dragPage_
    // keeps the page they belong to, as another may come up before the release.
    capturedButtons.clear();
    carriedPlaces_.clear();
    dragPage_ = m.currentPage;
    clickedGroup = m.findGroupAtPoint(x + 50, y + 50);
    if (const ButtonGroup* g = group(clickedGroup)) {
        dragStartX = g->left;
        dragStartY = g->top;
        for (int32_t i = 1; i <= m.currentPageButtonCount(); ++i) {
            const PageButton& b = m.button(i);
            if (contains(*g, b.left, b.top))
                capturedButtons.push_back({b.left, b.top, i});
        }
    } else {
        dragStartX = kTemplateLeft;
        dragStartY = kTemplateTop;
    }
    if (button == 1 && !groupCreateMode)
        groupControlsEnabled = false;
    return false;
}

bool GroupEditing::pageMouseMove(int32_t button, int32_t shift, float x, float y)
{
    ButtonPageModel& m = c_.model;
    if (groupDrawing) {
        ButtonGroup* g = group(groupCount());
        if (!g)
            return false;
        if (x - dragStartX > kCellSize + 30)
            g->width = x - dragStartX;
        if (y - dragStartY > kCellSize + 30)
            g->height = y - dragStartY;
        newWidth_ = g->width;
        newHeight_ = g->height;
        return true;
    }
    canIResizeAGroup(x, y, button);
    if (button != 1)
        return false;
    if (ButtonGroup* g = group(groupRightEdgeUnderMouse); g && groupEdgeUnderMouse == 0) {
        if (x - g->left > kMinWidth) {
            g->width = x - g->left;
            return true;
        }
        return false;
    }
    if (ButtonGroup* g = group(groupBottomEdgeUnderMouse); g && groupEdgeUnderMouse == 0) {
        const float faderTop = g->top + g->height - 150;
        if (y - g->top > kMinHeight && faderTop > kMinHeight) {
            g->height = y - g->top;
            return true;
        }
        return false;
    }
    ButtonGroup* g = group(groupEdgeUnderMouse);
    if (!g)
        return false;
    // The grab offset keeps the group from jumping under the pointer: with left at 1000 and the
    // press at 1300 it is 300, so a pointer at 2300 puts left near 2000. The top follows the
    // pointer itself.
    g->left = static_cast<float>(std::lround(PageGeometry::snapToGrid(x - static_cast<float>(groupGrabOffset), gridFor(shift))));
    g->top = static_cast<float>(std::lround(PageGeometry::snapToGrid(y, gridFor(shift))));
    // The carried buttons move on the page; they are stored once, when the drag ends.
    carriedPlaces_.resize(capturedButtons.size());
    carriedGroup_ = groupEdgeUnderMouse;
    for (std::size_t k = 0; k < capturedButtons.size(); ++k) {
        const Captured& from = capturedButtons[k];
        // A captured button that the page no longer has is skipped; its entry in the parallel list
        // keeps an empty name and is passed over when storing.
        if (from.index < 1 || from.index > m.currentPageButtonCount())
            continue;
        PageButton& b = m.buttonAt(from.index);
        // Measured from the press and not from the last move, so snapping does not add up: a
        // button at 1200 in a group at 1000 goes to 1700 when the group is at 1500.
        b.left = from.left + g->left - dragStartX;
        b.top = from.top + g->top - dragStartY;
        carriedPlaces_[k].name = b.name;
        carriedPlaces_[k].place = ButtonPlace{b.top, b.left};
    }
    return true;
}

// Only fills the settings; the caller must save them. Clearing the list means a second call writes
// nothing, which pageMouseUp() relies on after a page change.
void GroupEditing::storeCarriedPlaces(PageSettingsFile& settings)
{
    for (const Carried& k : carriedPlaces_)
        if (!k.name.empty())
            settings.savePosition(k.name, k.place, carriedGroup_);
    carriedPlaces_.clear();
}

// Ends a left drag as a release would; the release clears leftHeld_, so a further call does
// nothing.
void GroupEditing::endDrag()
{
    if (leftHeld_)
        pageMouseUp(1);
}

void GroupEditing::saveButtonGroup(int32_t g)
{
    ButtonPageModel& m = c_.model;
    const ButtonGroup* r = group(g);
    if (!r)
        return;
    PageSettingsFile settings(m.pageFolder(m.currentPage));
    GroupRecords::saveRectangle(settings.ini(), g, *r);
    // Probing 10 inside the corner also counts a button that lies just short of a group's left or
    // top edge. Every button is looked up, as the changed rectangle may take in some and let go of
    // others.
    for (const PageButton& b : m.buttons())
        settings.setButtonGroup(b.name, m.findGroupAtPoint(b.left + 10, b.top + 10));
    if (!settings.save())
        tell("The group could not be stored for " + m.currentPage);
}

void GroupEditing::pageMouseUp(int32_t button)
{
    if (button == 1)
        leftHeld_ = false;
    // The new group is stored before the refresh, and all this runs before the settings are opened
    // below, so the later store does not start from a state without it. The number is taken first,
    // since the refresh may rebuild the groups.
    if (groupCreateMode) {
        const int32_t n = groupCount();
        if (groupDrawing)
            saveButtonGroup(n);
        takeWingNote(n);
        setGroupCreate(true);
        reloadGroups();
        c_.model.highlightFirstButtonInGroup(n, 0);
    }
    ButtonPageModel& m = c_.model;
    // The carried buttons' places, the armed groups' rectangles and every button's group in
    // one store.
    PageSettingsFile settings(m.pageFolder(m.currentPage));
    if (!carriedPlaces_.empty() && dragPage_ != m.currentPage) {
        // Another page came up during the drag: the places go to the page they lie on.
        PageSettingsFile dragged(m.pageFolder(dragPage_));
        storeCarriedPlaces(dragged);
        if (!dragged.save())
            tell("The carried buttons' places could not be stored for " + dragPage_);
    }
    storeCarriedPlaces(settings);
    bool stored = false;
    for (int32_t g : {groupRightEdgeUnderMouse, groupBottomEdgeUnderMouse, groupEdgeUnderMouse})
        if (const ButtonGroup* r = group(g)) {
            GroupRecords::saveRectangle(settings.ini(), g, *r);
            stored = true;
        }
    if (stored)
        for (const PageButton& b : m.buttons())
            settings.setButtonGroup(b.name, m.findGroupAtPoint(b.left + 10, b.top + 10));
    if (!settings.save())
        tell("The group could not be stored for " + m.currentPage);
    if (button == 1)
        groupControlsEnabled = true;
    groupCreateMode = false;
    groupDrawing = false;
    groupEdgeUnderMouse = groupRightEdgeUnderMouse = groupBottomEdgeUnderMouse = 0;
}

// Group 1 takes note 48 and each further group 5 more, so group 3 takes 58. A button of the page
// that holds the note loses it; without one nothing changes.
void GroupEditing::takeWingNote(int32_t group)
{
    if (!wingInUse || group < 1)
        return;
    const std::string note = std::to_string(48 + 5 * (group - 1));
    const std::string page = c_.model.currentPage;
    ShortcutFiles& files = c_.model.shortcutFiles();
    const std::string holder = files.notes().buttonFor(note + ",33", page);
    if (holder.empty())
        return;
    press_.pressedButtonName = holder;
    files.notes().deleteOldMidiAssignment(note, "33", holder, page);
}

void GroupEditing::reloadGroups()
{
    c_.model.refreshCurrentPage();
    c_.port.updateWebInterface();
}

// True always leaves create mode; false switches it over. The event goes out in either case, even
// when the mode stays as it was.
void GroupEditing::setGroupCreate(bool leave)
{
    if (leave || groupCreateMode) {
        groupCreateMode = false;
        groupDrawing = false;
    } else {
        groupCreateMode = true;
    }
    createModeChanged.raise(groupCreateMode);
}

void GroupEditing::addButtonGroup()
{
    groupCreateMode = true;
    if (groupCount() >= kMaxCreated) {
        tell(kGroupLimit);
        createModeChanged.raise(groupCreateMode);
        return;
    }
    const int32_t n = groupCount() + 1;
    if (n > 1 && c_.prompter.message("Would you like to auto draw button group?", MessageButtons::YesNo,
                                     MessageIcon::Question) != MessageAnswer::Yes) {
        tell("Click on page,hold down left mouse button and draw button group");
        // setGroupCreate(false) switches the mode over, so it is cleared first to come out on,
        // with the event raised.
        groupCreateMode = false;
        setGroupCreate(false);
        return;
    }
    // The group's own column of the group submaster window.
    const int32_t column = c_.model.submasters ? c_.model.submasters->returnFaderWidth() : 2400;
    // With a column of 2400 the third group starts 4800 right of the first.
    const float x = static_cast<float>(c_.port.grandMasterWidth() + 400 + (n - 1) * column);
    ButtonGroup g;
    g.left = static_cast<float>(std::lround(PageGeometry::snapToGrid(x, kFineGrid)));
    g.top = static_cast<float>(std::lround(PageGeometry::snapToGrid(kAutoTop, kFineGrid)));
    g.width = kAutoWidth;
    g.height = windowHeight - 770;
    c_.model.groupsForEditing().push_back(g);
    // From here it looks like a group drawn by hand, so the release stores it, refreshes the page
    // and leaves create mode.
    groupDrawing = true;
    dragStartX = x;
    dragStartY = kAutoTop;
    pageMouseUp(1);
}

// The deletion is saved and the page refreshed before the buttons are looked up, so their groups
// come from the groups that remain. The second settings object is opened only then, to build on
// the saved deletion. When the first save fails, the method stops there without a refresh.
void GroupEditing::deleteGroup()
{
    ButtonPageModel& m = c_.model;
    if (!group(clickedGroup))
        return;
    PageSettingsFile settings(m.pageFolder(m.currentPage));
    GroupRecords::removeGroupSettings(settings.ini(), clickedGroup);
    if (!settings.save()) {
        tell(" error in deleteGroup: " + PageSettingsFile::fileOf(m.pageFolder(m.currentPage)).string() +
             " could not be written");
        return;
    }
    reloadGroups();
    // Every button's group again from where it lies.
    PageSettingsFile after(m.pageFolder(m.currentPage));
    for (const PageButton& b : m.buttons())
        after.setButtonGroup(b.name, m.findGroupAtPoint(b.left + 10, b.top + 10));
    if (!after.save())
        tell(" error in deleteGroup: the buttons' groups could not be stored");
}

void GroupEditing::editGroupColor()
{
    ButtonPageModel& m = c_.model;
    const ButtonGroup* g = group(clickedGroup);
    if (!g)
        return;
    const std::optional<int32_t> colour = c_.prompter.chooseColour("Please Select Color For Group", g->color);
    if (!colour)
        return; // Cancel changes nothing
    PageSettingsFile settings(m.pageFolder(m.currentPage));
    // The rectangle is written along with the colour, so the stored group has the place and size
    // it shows.
    GroupRecords::saveRectangle(settings.ini(), clickedGroup, *g);
    GroupRecords::setColour(settings.ini(), clickedGroup, *colour);
    if (!settings.save())
        tell("The group's colour could not be stored for " + m.currentPage);
    reloadGroups();
}

void GroupEditing::editGroupName()
{
    ButtonPageModel& m = c_.model;
    const ButtonGroup* g = group(clickedGroup);
    if (!g)
        return;
    const std::string current = g->name;
    const std::string name = c_.prompter.input("Please Enter Button Group Name", "Group Name", current);
    // An empty answer changes nothing, so a name can be replaced here but not cleared.
    if (name.empty() || name == current)
        return;
    PageSettingsFile settings(m.pageFolder(m.currentPage));
    GroupRecords::saveRectangle(settings.ini(), clickedGroup, *g);
    GroupRecords::setName(settings.ini(), clickedGroup, name);
    if (!settings.save())
        tell("The group's name could not be stored for " + m.currentPage);
    reloadGroups();
}

void GroupEditing::resetPage()
{
    ButtonPageModel& m = c_.model;
    if (m.currentPage.empty())
        return;
    if (c_.prompter.message(kResetQuestion, MessageButtons::OkCancel, MessageIcon::Question) != MessageAnswer::Ok)
        return;
    std::error_code ec;
    // A page with no settings file is no error here, as remove() sets ec only when a deletion
    // fails. The page is refreshed even after a failure.
    fs::remove(PageSettingsFile::fileOf(m.pageFolder(m.currentPage)), ec);
    if (ec)
        tell("The page's settings could not be deleted: " + ec.message());
    reloadGroups();
}

} // namespace brillor
