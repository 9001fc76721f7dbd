#pragma once
// What the hot keys, the stage, the desk and the patch ask of the top bar's command row
// while it stands: blackout, master pause, the program warning, the view buttons of the
// current layer and the wing's keys the desk lights.

#include <string>

namespace brillor {

class TopBarButtonsPort {
public:
    virtual ~TopBarButtonsPort() = default;
    virtual void pressBlackout() = 0;
    virtual void pressMasterPause() = 0;
    virtual void showProgramWarning() = 0;
    virtual void unloadProgramWarning() = 0;
    virtual void refreshCurrentLayer() = 0;
    // The desk's auto-follow lights the wing's auto-go key.
    virtual void switchWingButton(const std::string& name, bool on) = 0;
};

} // namespace brillor
