#pragma once
// What the stage view asks of the windows around it in the running program: the Fixture
// List and the desk's selection commands, the top bar's programming-mode switch and the
// app log; and, through seats, the windows the modules make after the stage: the patch
// dialogs' popup and command line, the stage view's window, the programming tools and the
// palette window. A module sits in its seat while it stands; while a seat is free its calls
// do nothing.

#include "engine/core/Seat.h"
#include "engine/patch/StageHooks.h"

namespace brillor {

class Context;
class TopBar;
struct SelectionCommands;

// The patch dialogs: the command line's marks, the fixture popup, the matrix removal.
class StagePopupPort {
public:
    virtual ~StagePopupPort() = default;
    virtual void checkHighLight() = 0;
    virtual void showFixturePopup(bool matrixPixel) = 0;
    virtual void deleteMatrix() = 0;
};

// The stage view's window and the Fixture List under it.
class StageWindowPort {
public:
    virtual ~StageWindowPort() = default;
    // The Groups menu at the pointer, once the stage's press handler has finished.
    virtual void popupGroupsMenu() = 0;
    virtual void loadFixtureList() = 0;
};

// The programming tools: fixture properties and the 3D view.
class StageToolsPort {
public:
    virtual ~StageToolsPort() = default;
    virtual void editFixtureProperties(int32_t fixture) = 0;
    virtual void updateSelectedFixture3d(int32_t fixture) = 0;
};

// The palette window, its wheels, the FX tool and the matrix addressing.
class StagePalettePort {
public:
    virtual ~StagePalettePort() = default;
    virtual void refreshButtons() = 0;
    virtual void selectionStepped() = 0;
    virtual void refreshShape(int32_t listSelected) = 0;
    virtual void editMatrix(const std::string& matrixName) = 0;
};

// The owners of what the stage reaches; each is made before the hooks and outlives them.
struct StageWindowsPeers {
    Context& ctx;
    TopBar& topBar;
};

class StageWindowsHooks final : public StageHooks {
public:
    explicit StageWindowsHooks(StageWindowsPeers peers) : p_(peers) {}

    // The desk's selection commands are made over the hooks and sit here once they are;
    // while the seat is free the Fixture List answers that nothing is pressed.
    Seat<SelectionCommands> selection;
    Seat<StagePopupPort> popup;
    Seat<StageWindowPort> stageWindow;
    Seat<StageToolsPort> tools;
    Seat<StagePalettePort> palette;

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
    void refreshShape(int32_t listSelected) override;
    void updateSelectedFixture3d(int32_t fixture) override;
    void editMatrix(const std::string& matrixName) override;
    void deleteMatrix() override;
    void programmingMode() override;
    void log(const std::string& text) override;
    void loadFixtureList() override;

private:
    StageWindowsPeers p_;
};

} // namespace brillor
