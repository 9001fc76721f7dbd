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
class GroupsMenuView;
class PaletteWindows;
class PatchDialogs;
class ProgrammingTools;
class ShellAndRemote;
class StageWindows;
class TopBar;
class TopBarWiring;
struct SelectionCommands;

// The modules that make the windows the stage reaches, each null until it is made.
struct StageWindowsModules {
    const std::unique_ptr<StageWindows>& stageWindows;     // the stage view's window
    const std::unique_ptr<PatchDialogs>& patchDialogs;     // the fixture popup, the matrix removal
    const std::unique_ptr<ProgrammingTools>& tools;        // fixture properties, the 3D view
    const std::unique_ptr<PaletteWindows>& paletteWindows; // palette window, adjust, FX tool, matrix editor
    const std::unique_ptr<ShellAndRemote>& shellAndRemote; // the top bar's commands
};

// The owners of the windows the stage reaches; each reference outlives the hooks.
struct StageWindowsPeers {
    Context& ctx;
    TopBar& topBar;
    SelectionCommands& selection;
    GroupsMenuView& groupsView;
    EffectsTools& effects;
    StageWindowsModules modules;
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
    void log(const std::string& text) override;
    void loadFixtureList() override;

private:
    TopBarWiring* topBarWiring() const;

    StageWindowsPeers p_;
};

} // namespace brillor
