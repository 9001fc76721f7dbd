#pragma once

#include <string>

namespace brillor {

// The start-up splash: the first status text brings it up, close takes it away.
class SplashService {
public:
    virtual ~SplashService() = default;
    virtual void status(const std::string& text) = 0;
    virtual void close() = 0;
};

} // namespace brillor
