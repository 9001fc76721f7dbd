#pragma once
// What the hot keys and the stage press on the top bar's command row while it stands:
// blackout, master pause, the program warning and the view buttons of the current layer.

namespace brillor {

class TopBarButtonsPort {
public:
    virtual ~TopBarButtonsPort() = default;
    virtual void pressBlackout() = 0;
    virtual void pressMasterPause() = 0;
    virtual void showProgramWarning() = 0;
    virtual void refreshCurrentLayer() = 0;
};

} // namespace brillor
