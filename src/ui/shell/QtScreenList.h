#pragma once
// The monitors as Qt reports them, moved so that the primary monitor's top left corner is
// 0, 0. Its platform answers whether windows can be placed on a monitor at all.

#include "engine/shell/ScreenList.h"

namespace brillor {

class QtScreenList final : public ScreenList {
public:
    std::vector<ScreenRect> screens() override;
    // A native Wayland session places no window by position.
    bool placementUnsupported() const override;
};

} // namespace brillor
