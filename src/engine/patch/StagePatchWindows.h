#pragma once
// The patch commit's windows over the stage view: the stage's state comes from the
// StageView, the Progress window is kept as state (or handed to a real one), the save goes
// where the program says, and each window's refresh is the call the program hands in
// (unset: nothing to refresh). Engine tests use it as it is.

#include "engine/patch/PatchWindows.h"
#include "engine/patch/StageView.h"

#include <functional>

namespace brillor {

class StagePatchWindows : public PatchWindows {
public:
    explicit StagePatchWindows(StageView& stage) : stage_(stage) {}

    bool isCurrentLayerMatrix() override { return stage_.isCurrentLayerMatrix(); }
    int32_t stageWidth() override { return stage_.width; }
    bool simulationTimer() override { return stage_.simulationTimer; }
    void setSimulationTimer(bool on) override { stage_.setSimulationTimer(on); }
    void setFixturePosition() override {}
    void refreshIcons() override { stage_.refreshIcons(); }
    // The top bar selects its highlighted view again; unset: nothing.
    std::function<void()> onRefreshCurrentLayer;
    void refreshCurrentLayer() override
    {
        if (onRefreshCurrentLayer)
            onRefreshCurrentLayer();
    }
    void cmdProgramingMode_Click() override {}
    void refreshButtons() override {}
    void cmdColor_Click() override {}
    void makePalleteDirectories() override
    {
        if (onMakePalleteDirectories)
            onMakePalleteDirectories();
    }
    void addPropertiesToCollection() override
    {
        if (onAddPropertiesToCollection)
            onAddPropertiesToCollection();
    }
    void createPaletteFiles() override
    {
        if (onCreatePaletteFiles)
            onCreatePaletteFiles();
    }
    void fixPresetsForFixtureRemove(int32_t fixture) override
    {
        if (onFixPresetsForFixtureRemove)
            onFixPresetsForFixtureRemove(fixture);
    }
    // The web remote's model follows the patch; unset while no web remote is wired.
    std::function<void()> onUpdateWebInterface;
    void updateWebInterface() override
    {
        if (onUpdateWebInterface)
            onUpdateWebInterface();
    }
    void closeVisualizer() override
    {
        if (onCloseVisualizer)
            onCloseVisualizer();
    }
    void openVisualizer() override
    {
        if (onOpenVisualizer)
            onOpenVisualizer();
    }
    void reloadFixtureList() override {}
    void showMatrixAddressing(const std::string& matrixName) override { matrixShown = matrixName; }
    void loadGroupMenuItem(int32_t, const std::string&) override {}

    void showProgress(const std::string& caption, int32_t maximum) override
    {
        progressVisible = true;
        progressCaption = caption;
        progressMaximum = maximum;
        if (onProgress)
            onProgress();
    }
    void setProgressValue(int32_t value) override
    {
        progressValue = value;
        if (onProgress)
            onProgress();
    }
    void closeProgress() override
    {
        progressVisible = false;
        if (onProgress)
            onProgress();
    }
    void saveConfiguration() override
    {
        if (save)
            save();
    }

    // The palette window's work on the show's palette set, as the program wires it.
    std::function<void()> onMakePalleteDirectories;
    std::function<void()> onAddPropertiesToCollection;
    std::function<void()> onCreatePaletteFiles;
    std::function<void(int32_t)> onFixPresetsForFixtureRemove;
    // The 3D view: unloaded with its read-back, loaded afresh.
    std::function<void()> onCloseVisualizer, onOpenVisualizer;
    // Writes the show (the program's show manager, or a file of its own).
    std::function<void()> save;
    // Called whenever the Progress state changes (a real Progress window follows it).
    std::function<void()> onProgress;
    bool progressVisible = false;
    std::string progressCaption;
    int32_t progressMaximum = 0;
    int32_t progressValue = 0;
    std::string matrixShown;

private:
    StageView& stage_;
};

} // namespace brillor
