#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace brillor {

class SoundMatrixEffect;
class SoundSensitivityPort;

// The palette window, its tabs, its shape pad and the FX tool as the playbacks, the desk
// and the patch reach them.
class PaletteViewPort {
public:
    virtual ~PaletteViewPort() = default;
    // A shape being sized or re-centred on the pad.
    virtual bool shapeEditing() const = 0;
    // Null while the palette window is not up.
    virtual std::unique_ptr<SoundMatrixEffect> makeSoundMatrixEffect(const SoundSensitivityPort& sensitivity) = 0;
    virtual void refreshPaletteButtons() = 0;
    virtual void updateDMXValueDisplay(bool force) = 0;
    virtual void setPaletteLiveMode(bool live) = 0;
    // The shape generator's step range, which the open FX tool shows.
    virtual void setShapeStepRange(int32_t first, int32_t last) = 0;
    virtual void showActiveWheels(const std::string& wheels) = 0;
    virtual void showMatrixAddressing(const std::string& matrixName) = 0;
};

} // namespace brillor
