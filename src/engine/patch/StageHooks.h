#pragma once
// What the stage view asks of the windows around it: the Fixture List's rows and locate
// mode, the desk's group marks and fixture popup, the palette window, the shape tool and
// the 3D view. The windows that exist implement it; until then StageHooksRecorder keeps the
// calls. The models around the stage (the strobe, the playbacks, the top bar) answer their
// own ports, handed over together as StagePeers.

#include "engine/mainwindow/PlaybackRunningPort.h"
#include "engine/patch/LayerButtonsPort.h"
#include "engine/patch/StrobeCaptionPort.h"

#include <cstdint>
#include <string>

namespace brillor {

class StageHooks {
public:
    virtual ~StageHooks() = default;
    // Fixture List: row r shows fixture r + 1.
    virtual void selectListRow(int32_t row, bool selected) = 0;
    virtual bool fixtureListPressed() const = 0;
    virtual bool findFixtureMode() const = 0;
    virtual void highLightFixture(int32_t fixture) = 0;
    // Desk.
    virtual void checkGroupSelected(int32_t group) = 0;
    virtual void CheckHighLight() = 0;
    virtual void showFixturePopup(bool matrixPixel) = 0;
    virtual void showGroupsPopup() = 0;
    virtual void editFixtureProperties(int32_t fixture) = 0;
    // Palette window.
    virtual void refreshButtons() = 0;
    virtual void selectionStepped() = 0; // the common ending of wing stepping
    // Tools.
    virtual void refreshShape(int32_t listSelected) = 0;
    virtual void updateSelectedFixture3d(int32_t fixture) = 0;
    // Matrix commands: the addressing window on a matrix and the desk's matrix removal (of
    // MainState::matrixToDelete).
    virtual void editMatrix(const std::string& matrixName) = 0;
    virtual void deleteMatrix() = 0;
    // The top bar's programming-mode switch, which the programming windows press too.
    virtual void programmingMode() = 0;
    // A line in app.log (the stage sends each distinct text once).
    virtual void log(const std::string& text) = 0;
    // The Fixture List loads with the stage.
    virtual void loadFixtureList() = 0;
};

// The models the stage reaches beside its windows; each outlives the stage's use of it.
struct StagePeers {
    StrobeCaptionPort& strobe;
    PlaybackRunningPort& playbacks;
    LayerButtonsPort& layerButtons;
};

} // namespace brillor
