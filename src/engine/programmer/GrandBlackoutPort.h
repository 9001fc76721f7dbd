#pragma once
// The desk's grand blackout, which the grand master's fade ends in and its way back starts
// from.

namespace brillor {

class GrandBlackoutPort {
public:
    virtual ~GrandBlackoutPort() = default;
    virtual bool blackoutOn() const = 0;
    virtual void toggleBlackout() = 0;
};

} // namespace brillor
