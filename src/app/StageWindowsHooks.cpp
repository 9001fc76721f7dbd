#include "StageWindowsHooks.h"

#include "EffectsTools.h"
#include "FxToolWiring.h"
#include "MatrixEditorWiring.h"
#include "PaletteAdjustWiring.h"
#include "PaletteWindowWiring.h"
#include "PaletteWindows.h"
#include "PatchDialogs.h"
#include "ProgrammerWindows.h"
#include "ProgrammingTools.h"
#include "ShellAndRemote.h"
#include "StageWindows.h"
#include "TopBarWiring.h"
#include "VisualizerWindows.h"

#include "engine/Context.h"
#include "engine/core/AppLog.h"
#include "engine/programmer/SelectionCommands.h"
#include "engine/shell/TopBar.h"
#include "ui/patch/StageViewWindow.h"
#include "ui/programmer/GroupsMenuView.h"

#include <QCursor>

#include <ctime>
#include <QTimer>

namespace brillor {

void StageWindowsHooks::selectListRow(int32_t row, bool selected)
{
    p_.selection.fixtureList.setRowSelected(row, selected);
}

bool StageWindowsHooks::fixtureListPressed() const { return p_.selection.fixtureList.listPressed; }

bool StageWindowsHooks::findFixtureMode() const { return p_.selection.fixtureList.findFixtureMode; }

void StageWindowsHooks::highLightFixture(int32_t fixture) { p_.selection.locate.highLightFixture(fixture, false); }

void StageWindowsHooks::checkGroupSelected(int32_t group) { p_.selection.groups.checkGroupSelected(group); }

void StageWindowsHooks::CheckHighLight()
{
    if (p_.modules.patchDialogs)
        p_.modules.patchDialogs->checkHighLight();
}

void StageWindowsHooks::showFixturePopup(bool matrixPixel)
{
    if (p_.modules.patchDialogs)
        p_.modules.patchDialogs->showFixturePopup(matrixPixel);
}

// After the stage's press handler has finished: the pick clicks the stage itself.
void StageWindowsHooks::showGroupsPopup()
{
    StageViewWindow* stage = p_.modules.stageWindows ? p_.modules.stageWindows->stageWindow() : nullptr;
    if (!stage)
        return;
    GroupsMenuView& view = p_.groupsView;
    QTimer::singleShot(0, stage, [&view, stage] { view.popup(QCursor::pos(), stage); });
}

void StageWindowsHooks::editFixtureProperties(int32_t fixture)
{
    if (p_.modules.tools)
        p_.modules.tools->programmerWindows().openFixtureProperties(fixture);
}

void StageWindowsHooks::refreshButtons()
{
    if (p_.modules.paletteWindows)
        p_.modules.paletteWindows->paletteWindow().refreshButtons();
}

// The palette window outlines the presets of the step, then its wheels show the stepped
// fixture's values.
void StageWindowsHooks::selectionStepped()
{
    if (!p_.modules.paletteWindows)
        return;
    p_.modules.paletteWindows->paletteWindow().selectionStepped();
    p_.modules.paletteWindows->paletteAdjust().selectionStepped();
}

void StageWindowsHooks::setStrobeCaptions(bool selected) { p_.effects.strobe().setStrobeCaptions(selected); }

void StageWindowsHooks::refreshShape(int32_t listSelected)
{
    if (p_.modules.paletteWindows)
        p_.modules.paletteWindows->fxTool().refreshShape(listSelected);
}

void StageWindowsHooks::updateSelectedFixture3d(int32_t fixture)
{
    if (p_.modules.tools)
        p_.modules.tools->visualizer().updateSelectedFixture(fixture);
}

bool StageWindowsHooks::playBackRunning() const { return p_.ctx.playbackRegistry.playBackRunning(); }

void StageWindowsHooks::showProgramWarning()
{
    if (TopBarWiring* topBar = topBarWiring())
        topBar->programWarning().show();
}

void StageWindowsHooks::editMatrix(const std::string& matrixName)
{
    if (p_.modules.paletteWindows)
        p_.modules.paletteWindows->matrixEditor().openAddressing(matrixName);
}

void StageWindowsHooks::deleteMatrix()
{
    if (p_.modules.patchDialogs)
        p_.modules.patchDialogs->removal().ClkDeleteMatrix_Click();
}

void StageWindowsHooks::refreshCurrentLayer()
{
    if (TopBarWiring* topBar = topBarWiring())
        topBar->layers().refreshCurrentLayer();
}

TopBarWiring* StageWindowsHooks::topBarWiring() const
{
    return p_.modules.shellAndRemote ? p_.modules.shellAndRemote->topBarWiring() : nullptr;
}

void StageWindowsHooks::programmingMode() { p_.topBar.programmingMode(); }

void StageWindowsHooks::changeButtonColors(const std::string& layer) { p_.topBar.changeButtonColors(layer); }

void StageWindowsHooks::log(const std::string& text)
{
    if (!p_.modules.stageWindows)
        return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    writeAppLog(p_.ctx.appLog(), text, local);
}

void StageWindowsHooks::loadFixtureList()
{
    if (p_.modules.stageWindows)
        p_.modules.stageWindows->loadFixtureList();
}

} // namespace brillor
