#include "PatchNeighbourLinks.h"

#include "MatrixEditorWiring.h"
#include "PaletteWindows.h"
#include "PaletteWindowsHooks.h"
#include "PresetWindows.h"
#include "ProgrammingTools.h"
#include "SequenceButtonWindows.h"
#include "ShellAndRemote.h"
#include "ShowLifeCycle.h"
#include "TopBarWiring.h"
#include "VisualizerWindows.h"
#include "engine/remote/WebBridge.h"

#include "engine/Context.h"
#include "engine/palettes/PaletteController.h"
#include "engine/palettes/PaletteGenerator.h"
#include "engine/palettes/PaletteProperties.h"
#include "engine/programmer/GroupsMenu.h"
#include "engine/remote/WebBridge.h"
#include "engine/shell/TopBar.h"
#include "engine/show/ShowManager.h"

namespace brillor {

void PatchNeighbourLinks::refreshCurrentLayer()
{
    if (!p_.modules.shellAndRemote)
        return;
    if (TopBarWiring* topBar = p_.modules.shellAndRemote->topBarWiring())
        topBar->layers().refreshCurrentLayer();
}

// The show's palette set is the palette window's: made by every patch, its presets
// following a fixture removal.
void PatchNeighbourLinks::makePalleteDirectories()
{
    if (p_.modules.paletteWindows)
        p_.palettes.makePalleteDirectories();
}

// Every patch and removal brings the generated palettes up to date.
void PatchNeighbourLinks::addPropertiesToCollection()
{
    if (p_.modules.tools)
        brillor::addPropertiesToCollection(p_.modules.tools->presetWindows().preset(), p_.ctx.show);
}

void PatchNeighbourLinks::createPaletteFiles()
{
    if (!p_.modules.tools)
        return;
    // Drawn now from the patched show, written between the next output ticks.
    std::vector<PaletteFileRun::File> files;
    drawPaletteFiles(p_.modules.tools->presetWindows().preset(), p_.ctx, files);
    p_.palettes.generatedFiles().start(std::move(files));
}

void PatchNeighbourLinks::fixPresetsForFixtureRemove(int32_t fixture)
{
    if (p_.modules.paletteWindows)
        p_.palettes.fixPresetsForFixtureRemove(fixture);
}

void PatchNeighbourLinks::updateWebInterface()
{
    p_.web.updateWebInterface();
}

void PatchNeighbourLinks::closeVisualizer()
{
    if (p_.modules.tools)
        p_.modules.tools->visualizer().close();
}

void PatchNeighbourLinks::showMatrixAddressing(const std::string& matrixName)
{
    if (p_.modules.paletteWindows)
        p_.modules.paletteWindows->matrixEditor().openAddressing(matrixName);
}

void PatchNeighbourLinks::openVisualizer()
{
    if (p_.modules.tools)
        p_.modules.tools->visualizer().open();
}

void PatchNeighbourLinks::saveConfiguration()
{
    if (p_.modules.show)
        p_.shows.saveConfiguration(false, false, false);
}

// Every caller of the mode switch reaches the top bar's, which acts while the shell has
// attached its switches.
void PatchNeighbourLinks::programmingMode() { p_.topBar.programmingMode(); }

void PatchNeighbourLinks::refreshPaletteButtons() { p_.paletteHooks.refreshButtons(); }

void PatchNeighbourLinks::openColourTab() { p_.paletteHooks.openColourTab(); }

void PatchNeighbourLinks::loadGroupMenuItem(int32_t group, const std::string& caption)
{
    p_.groups.loadItem(group, caption);
}

} // namespace brillor
