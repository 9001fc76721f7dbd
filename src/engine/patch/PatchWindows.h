#pragma once
// What a patch commit asks of the windows around the patch: the stage view's state and
// refresh, the top bar, the palettes, the web pages, the matrix addressing window, the
// fixture list, the 3D view and the Groups menu, the Progress window, and the show save.

#include <cstdint>
#include <string>

namespace brillor {

class PatchWindows {
public:
    virtual ~PatchWindows() = default;

    // Stage view.
    virtual bool isCurrentLayerMatrix() = 0;
    virtual int32_t stageWidth() = 0;             // twips
    virtual bool simulationTimer() = 0;
    virtual void setSimulationTimer(bool on) = 0;
    virtual void setFixturePosition() = 0;
    virtual void refreshIcons() = 0;
    // Top bar.
    virtual void refreshCurrentLayer() = 0;
    virtual void cmdProgramingMode_Click() = 0;
    // Palettes: the open tab again, the colour tab, and the generated palettes of the show.
    virtual void refreshButtons() = 0;
    virtual void cmdColor_Click() = 0;
    virtual void makePalleteDirectories() = 0;
    virtual void addPropertiesToCollection() = 0;
    virtual void createPaletteFiles() = 0;
    // The presets of the show after fixture `fixture` is removed, while the patch still
    // counts it: the fixtures above it are about to move down one number.
    virtual void fixPresetsForFixtureRemove(int32_t fixture) = 0;
    // Others.
    virtual void updateWebInterface() = 0;
    virtual void closeVisualizer() = 0;
    // Loads the 3D view afresh from the patch as it is now, and shows it.
    virtual void openVisualizer() = 0;
    // Shows the matrix addressing window on the named matrix, on top.
    virtual void showMatrixAddressing(const std::string& matrixName) = 0;
    // Item `group` of the Groups menu, captioned.
    virtual void loadGroupMenuItem(int32_t group, const std::string& caption) = 0;

    // The Progress window: shown on top with a caption and a maximum, its bar moved, closed.
    virtual void showProgress(const std::string& caption, int32_t maximum) = 0;
    virtual void setProgressValue(int32_t value) = 0;
    virtual void closeProgress() = 0;

    // Writes the show file in place, without a dialog.
    virtual void saveConfiguration() = 0;
    // The same save in a turn of its own once the caller has returned; the show stays
    // marked changed until then.
    virtual void saveConfigurationSoon() = 0;
    // Does a save left waiting for its turn now.
    virtual void finishPendingSave() = 0;
};

} // namespace brillor
