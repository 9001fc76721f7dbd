#pragma once
// What the patch commit's windows ask of the program beyond the stage, answered by the
// running program: the top bar's highlighted view, the palette set (the palettes and the
// preset windows), the stage's matrix editing, the core's web remote, the 3D view and the
// show manager's save. The
// windows made by the modules are reached through their seats; while a seat is free, its
// calls do nothing.

#include "engine/patch/StagePatchWindows.h"


namespace brillor {

class Context;
class GroupsMenu;
class PaletteController;
class StageHooks;
class TopBar;
class WebBridge;
class ShowManager;
struct WindowSeats;

// The owners of what the patch windows reach; each reference outlives the links.
struct PatchNeighbourPeers {
    Context& ctx;
    ShowManager& shows;
    PaletteController& palettes;
    StageHooks& stageHooks; // the matrix addressing the stage opens
    TopBar& topBar;
    GroupsMenu& groups;
    WebBridge& web; // the web remote's pages follow the patch
    WindowSeats& seats; // the windows made by the modules
};

class PatchNeighbourLinks final : public PatchNeighbourPort {
public:
    explicit PatchNeighbourLinks(PatchNeighbourPeers peers) : p_(peers) {}

    void refreshCurrentLayer() override;
    void makePalleteDirectories() override;
    void addPropertiesToCollection() override;
    void createPaletteFiles() override;
    void fixPresetsForFixtureRemove(int32_t fixture) override;
    void updateWebInterface() override;
    void closeVisualizer() override;
    void openVisualizer() override;
    void showMatrixAddressing(const std::string& matrixName) override;
    void saveConfiguration() override;
    void saveConfigurationSoon() override;
    void finishPendingSave() override;
    void programmingMode() override;
    void refreshPaletteButtons() override;
    void openColourTab() override;
    void loadGroupMenuItem(int32_t group, const std::string& caption) override;

private:
    PatchNeighbourPeers p_;
};

} // namespace brillor
