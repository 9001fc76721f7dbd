/*
 * Passes each request of the stage on to whichever module currently sits in the matching seat.
 * Each seated call follows one pattern: ask the seat for its holder, forward if there is one,
 * otherwise do nothing or answer false. This lets the stage run before the modules around it are
 * made and after they have gone. The top bar and the app log are reached directly through the
 * peers, with no seat between.
 */
#include "StageWindowsHooks.h"

#include "engine/Context.h"
#include "engine/core/AppLog.h"
#include "engine/programmer/SelectionCommands.h"
#include "engine/shell/TopBar.h"

namespace brillor {

void StageWindowsHooks::selectListRow(int32_t row, bool selected)
{
    // The holder is asked for anew on each call and not kept, because a module may take or free
    // its seat between two calls.
    if (SelectionCommands* commands = selection.get())
        commands->fixtureList.setRowSelected(row, selected);
}

bool StageWindowsHooks::fixtureListPressed() const
{
    const SelectionCommands* commands = selection.get();
    // The null test comes first and short-circuits, so a free seat gives false without touching
    // fixtureList.
    return commands && commands->fixtureList.listPressed;
}

bool StageWindowsHooks::findFixtureMode() const
{
    const SelectionCommands* commands = selection.get();
    return commands && commands->fixtureList.findFixtureMode;
}

void StageWindowsHooks::highLightFixture(int32_t fixture)
{
    if (SelectionCommands* commands = selection.get())
        commands->locate.highLightFixture(fixture, false);
}

void StageWindowsHooks::checkGroupSelected(int32_t group)
{
    if (SelectionCommands* commands = selection.get())
        commands->groups.checkGroupSelected(group);
}

void StageWindowsHooks::CheckHighLight()
{
    if (StagePopupPort* dialogs = popup.get())
        dialogs->checkHighLight();
}

void StageWindowsHooks::showFixturePopup(bool matrixPixel)
{
    if (StagePopupPort* dialogs = popup.get())
        dialogs->showFixturePopup(matrixPixel);
}

void StageWindowsHooks::showGroupsPopup()
{
    // With StageWindows in the seat, the request comes back to the stage's own frame, which opens
    // the menu.
    if (StageWindowPort* window = stageWindow.get())
        window->popupGroupsMenu();
}

void StageWindowsHooks::editFixtureProperties(int32_t fixture)
{
    if (StageToolsPort* t = tools.get())
        t->editFixtureProperties(fixture);
}

void StageWindowsHooks::refreshButtons()
{
    if (StagePalettePort* p = palette.get())
        p->refreshButtons();
}

void StageWindowsHooks::selectionStepped()
{
    if (StagePalettePort* p = palette.get())
        p->selectionStepped();
}

void StageWindowsHooks::refreshShape(int32_t listSelected)
{
    if (StagePalettePort* p = palette.get())
        p->refreshShape(listSelected);
}

void StageWindowsHooks::updateSelectedFixture3d(int32_t fixture)
{
    if (StageToolsPort* t = tools.get())
        t->updateSelectedFixture3d(fixture);
}

void StageWindowsHooks::editMatrix(const std::string& matrixName)
{
    if (StagePalettePort* p = palette.get())
        p->editMatrix(matrixName);
}

void StageWindowsHooks::deleteMatrix()
{
    if (StagePopupPort* dialogs = popup.get())
        dialogs->deleteMatrix();
}

// No null test is needed: the top bar is held by reference and must outlive the hooks.
void StageWindowsHooks::programmingMode() { p_.topBar.programmingMode(); }

void StageWindowsHooks::log(const std::string& text) { writeAppLog(p_.ctx.appLog(), text); }

void StageWindowsHooks::loadFixtureList()
{
    // StageWindows answers this with the same load it runs when fixturesListed is raised, so both
    // routes give the same list.
    if (StageWindowPort* window = stageWindow.get())
        window->loadFixtureList();
}

} // namespace brillor
