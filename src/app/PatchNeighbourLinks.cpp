#include "PatchNeighbourLinks.h"

#include "PresetToolsPort.h"
#include "WindowSeats.h"

#include "engine/Context.h"
#include "engine/palettes/PaletteController.h"
#include "engine/patch/StageHooks.h"
#include "engine/programmer/GroupsMenu.h"
#include "engine/remote/WebBridge.h"
#include "engine/shell/TopBar.h"
#include "engine/show/ShowManager.h"

namespace brillor {

void PatchNeighbourLinks::refreshCurrentLayer()
{
    if (TopBarButtonsPort* topBar = p_.topBar.buttons.get())
        topBar->refreshCurrentLayer();
}

// The show's palette set is the palette window's: made by every patch, its presets
// following a fixture removal.
void PatchNeighbourLinks::makePalleteDirectories() { p_.palettes.makePalleteDirectories(); }

// Every patch and removal brings the generated palettes up to date.
void PatchNeighbourLinks::addPropertiesToCollection()
{
    if (PresetToolsPort* presets = p_.seats.presets.get())
        presets->addPropertiesToCollection();
}

void PatchNeighbourLinks::createPaletteFiles()
{
    if (PresetToolsPort* presets = p_.seats.presets.get())
        presets->createPaletteFiles();
}

void PatchNeighbourLinks::fixPresetsForFixtureRemove(int32_t fixture) { p_.palettes.fixPresetsForFixtureRemove(fixture); }

void PatchNeighbourLinks::updateWebInterface()
{
    p_.web.updateWebInterface();
}

void PatchNeighbourLinks::closeVisualizer()
{
    if (PresetToolsPort* presets = p_.seats.presets.get())
        presets->closeVisualizer();
}

void PatchNeighbourLinks::showMatrixAddressing(const std::string& matrixName)
{
    p_.stageHooks.editMatrix(matrixName);
}

void PatchNeighbourLinks::openVisualizer()
{
    if (PresetToolsPort* presets = p_.seats.presets.get())
        presets->openVisualizer();
}

void PatchNeighbourLinks::saveConfiguration() { p_.shows.saveConfiguration(false, false, false); }
void PatchNeighbourLinks::saveConfigurationSoon() { p_.shows.saveSoon(); }
// A patch needs the save before it written first, not the disk's flushes of the turns before:
// it never waits for them.
void PatchNeighbourLinks::finishPendingSave() { p_.shows.writePendingSave(); }

// Every caller of the mode switch reaches the top bar's, which acts while the shell has
// attached its switches.
void PatchNeighbourLinks::programmingMode() { p_.topBar.programmingMode(); }

void PatchNeighbourLinks::refreshPaletteButtons() { p_.palettes.refreshButtons(); }

void PatchNeighbourLinks::openColourTab() { p_.palettes.openTab(PaletteTab::Color); }

void PatchNeighbourLinks::loadGroupMenuItem(int32_t group, const std::string& caption)
{
    p_.groups.loadItem(group, caption);
}

} // namespace brillor
