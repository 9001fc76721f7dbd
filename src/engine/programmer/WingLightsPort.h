#pragma once
// The control wing's key lights (the desk's auto-follow lights "autogo", note 45).

#include <string>

namespace brillor {

class WingLightsPort {
public:
    virtual ~WingLightsPort() = default;
    virtual void switchWingButton(const std::string& name, bool on) = 0;
};

} // namespace brillor
