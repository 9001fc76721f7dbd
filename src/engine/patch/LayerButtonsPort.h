#pragma once
// The top bar's layer buttons and its program warning, as the stage's view and matrix
// commands change them.

#include <string>

namespace brillor {

class LayerButtonsPort {
public:
    virtual ~LayerButtonsPort() = default;
    // A fixture picked while a playback runs: the warning that programming is unsafe.
    virtual void showProgramWarning() = 0;
    // The view buttons again, after a matrix came or went.
    virtual void refreshCurrentLayer() = 0;
    // Marks the layer button of the view the stage now shows.
    virtual void changeButtonColors(const std::string& layer) = 0;
};

} // namespace brillor
