#pragma once
// What the stage view asks of the windows around it, answered by the windows of the
// running program: the Fixture List and the desk's selection commands, the patch dialogs'
// popup and command line, the programming windows, the palette window, the tools, the 3D
// view, the matrix addressing and the top bar. A window that is made after the stage is
// looked up when the stage calls; while it is not made, its calls do nothing and its
// questions answer false.

#include "engine/patch/StageHooks.h"

#include <memory>

namespace brillor {

class Context;
class EffectsTools;
class FxToolWiring;
class GroupsMenuView;
class MatrixEditorWiring;
class PaletteAdjustWiring;
class PaletteWindowWiring;
class PatchDialogs;
class ProgrammerWindows;
class StageViewWindow;
class TopBar;
class TopBarWiring;
class VisualizerWindows;
struct SelectionCommands;

// The owners of the windows the stage reaches; each reference outlives the hooks.
struct StageWindowsPeers {
    Context& ctx;
    TopBar& topBar;
    SelectionCommands& selection;
    GroupsMenuView& groupsView;
    EffectsTools& effects;
    StageViewWindow* const& stageWindow;
    const std::unique_ptr<PatchDialogs>& patchDialogs;
    const std::shared_ptr<ProgrammerWindows>& programmer;
    const std::unique_ptr<PaletteWindowWiring>& paletteWindow;
    const std::unique_ptr<PaletteAdjustWiring>& paletteAdjust;
    const std::unique_ptr<FxToolWiring>& fxTool;
    const std::unique_ptr<VisualizerWindows>& visualizer;
    const std::unique_ptr<MatrixEditorWiring>& matrixEditor;
    const std::unique_ptr<TopBarWiring>& topBarWiring;
};

class StageWindowsHooks final : public StageHooks {
public:
    explicit StageWindowsHooks(StageWindowsPeers peers) : p_(peers) {}

    void selectListRow(int32_t row, bool selected) override;
    bool fixtureListPressed() const override;
    bool findFixtureMode() const override;
    void highLightFixture(int32_t fixture) override;
    void checkGroupSelected(int32_t group) override;
    void CheckHighLight() override;
    void showFixturePopup(bool matrixPixel) override;
    void showGroupsPopup() override;
    void editFixtureProperties(int32_t fixture) override;
    void refreshButtons() override;
    void selectionStepped() override;
    void setStrobeCaptions(bool selected) override;
    void refreshShape(int32_t listSelected) override;
    void updateSelectedFixture3d(int32_t fixture) override;
    bool playBackRunning() const override;
    void showProgramWarning() override;
    void editMatrix(const std::string& matrixName) override;
    void deleteMatrix() override;
    void refreshCurrentLayer() override;
    void programmingMode() override;
    void changeButtonColors(const std::string& layer) override;

private:
    StageWindowsPeers p_;
};

} // namespace brillor
