#pragma once
// The patch commit's windows over the stage view: the stage's state comes from the
// StageView, the Progress window is kept as state (or handed to a real one), and the work
// of the windows around the stage (the top bar's view, the palette set, the web remote,
// the 3D view, the show's save) goes to the program through PatchNeighbourPort.

#include "engine/patch/PatchWindows.h"
#include "engine/patch/StageView.h"

namespace brillor {

// What the patch commit's windows ask of the program beyond the stage.
class PatchNeighbourPort {
public:
    virtual ~PatchNeighbourPort() = default;
    // The top bar selects its highlighted view again.
    virtual void refreshCurrentLayer() = 0;
    // The palette window's work on the show's palette set.
    virtual void makePalleteDirectories() = 0;
    virtual void addPropertiesToCollection() = 0;
    virtual void createPaletteFiles() = 0;
    virtual void fixPresetsForFixtureRemove(int32_t fixture) = 0;
    // The web remote's model follows the patch.
    virtual void updateWebInterface() = 0;
    // The 3D view: unloaded with its read-back, loaded afresh.
    virtual void closeVisualizer() = 0;
    virtual void openVisualizer() = 0;
    // The matrix addressing window after a matrix patch.
    virtual void showMatrixAddressing(const std::string& matrixName) = 0;
    // Writes the show; now, or in a turn of its own once the caller has returned.
    virtual void saveConfiguration() = 0;
    virtual void saveConfigurationSoon() = 0;
    // Does a save left waiting for its turn now.
    virtual void finishPendingSave() = 0;
    // The top bar's programming-mode switch.
    virtual void programmingMode() = 0;
    // The palette window's preset buttons read again, and its Color tab.
    virtual void refreshPaletteButtons() = 0;
    virtual void openColourTab() = 0;
    // A group the patch made, into the Groups menu.
    virtual void loadGroupMenuItem(int32_t group, const std::string& caption) = 0;
};

class StagePatchWindows : public PatchWindows {
public:
    StagePatchWindows(StageView& stage, PatchNeighbourPort& program) : stage_(stage), program_(program) {}

    bool isCurrentLayerMatrix() override { return stage_.isCurrentLayerMatrix(); }
    int32_t stageWidth() override { return stage_.width; }
    bool simulationTimer() override { return stage_.simulationTimer; }
    void setSimulationTimer(bool on) override { stage_.setSimulationTimer(on); }
    void setFixturePosition() override { stage_.setFixturePosition(); }
    void refreshIcons() override { stage_.refreshIcons(); }
    void refreshCurrentLayer() override { program_.refreshCurrentLayer(); }
    void cmdProgramingMode_Click() override { program_.programmingMode(); }
    void refreshButtons() override { program_.refreshPaletteButtons(); }
    void cmdColor_Click() override { program_.openColourTab(); }
    void makePalleteDirectories() override { program_.makePalleteDirectories(); }
    void addPropertiesToCollection() override { program_.addPropertiesToCollection(); }
    void createPaletteFiles() override { program_.createPaletteFiles(); }
    void fixPresetsForFixtureRemove(int32_t fixture) override { program_.fixPresetsForFixtureRemove(fixture); }
    void updateWebInterface() override { program_.updateWebInterface(); }
    void closeVisualizer() override { program_.closeVisualizer(); }
    void openVisualizer() override { program_.openVisualizer(); }
    void showMatrixAddressing(const std::string& matrixName) override { matrixShown = matrixName; }
    void loadGroupMenuItem(int32_t group, const std::string& caption) override
    {
        program_.loadGroupMenuItem(group, caption);
    }

    void showProgress(const std::string& caption, int32_t maximum) override
    {
        progressVisible = true;
        progressCaption = caption;
        progressMaximum = maximum;
    }
    void setProgressValue(int32_t value) override { progressValue = value; }
    void closeProgress() override { progressVisible = false; }
    void saveConfiguration() override { program_.saveConfiguration(); }
    void saveConfigurationSoon() override { program_.saveConfigurationSoon(); }
    void finishPendingSave() override { program_.finishPendingSave(); }

    // The Progress state (a real Progress window follows it).
    bool progressVisible = false;
    std::string progressCaption;
    int32_t progressMaximum = 0;
    int32_t progressValue = 0;
    std::string matrixShown;

protected:
    PatchNeighbourPort& program() { return program_; }

private:
    StageView& stage_;
    PatchNeighbourPort& program_;
};

} // namespace brillor
