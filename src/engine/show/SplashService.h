#pragma once

#include <string>

namespace brillor {

// The start-up splash: the first status text brings it up, closeSplash takes it away.
class SplashService {
public:
    virtual ~SplashService() = default;
    virtual void status(const std::string& text) = 0;
    virtual void closeSplash() = 0;
};

} // namespace brillor
