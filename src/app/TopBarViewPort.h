#pragma once

#include <string>

namespace brillor {

// The top bar's view layers and its program warning as the desk and the patch reach them.
class TopBarViewPort {
public:
    virtual ~TopBarViewPort() = default;
    // The desk's auto-follow lights the wing's auto-go key.
    virtual void switchWingButton(const std::string& name, bool on) = 0;
    virtual void unloadProgramWarning() = 0;
    virtual void refreshCurrentLayer() = 0;
};

} // namespace brillor
