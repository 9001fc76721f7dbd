#pragma once
// The top bar's clock, refreshed by the output tick's slow housekeeping.

namespace brillor {

class TopBarClock {
public:
    virtual ~TopBarClock() = default;
    virtual void showTime() = 0;
};

} // namespace brillor
