#pragma once

#include "PaletteViewPort.h"

namespace brillor {

class PaletteWindows;

// The palette window's module as the program around it asks: seated while the module
// lives, and made and ended with it.
class PaletteWindowsView final : public PaletteViewPort {
public:
    explicit PaletteWindowsView(PaletteWindows& windows) : windows_(windows) {}

    bool shapeEditing() const override;
    std::unique_ptr<SoundMatrixEffect> makeSoundMatrixEffect(const SoundSensitivityPort& sensitivity) override;
    void refreshPaletteButtons() override;
    void updateDMXValueDisplay(bool force) override;
    void setPaletteLiveMode(bool live) override;
    void setShapeStepRange(int32_t first, int32_t last) override;
    void showActiveWheels(const std::string& wheels) override;
    void showMatrixAddressing(const std::string& matrixName) override;

private:
    PaletteWindows& windows_;
};

} // namespace brillor
