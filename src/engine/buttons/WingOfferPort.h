#pragma once

#include <string>

namespace brillor {

// The control wing, offered a newly saved button for one of its keys.
class WingOfferPort {
public:
    virtual ~WingOfferPort() = default;
    virtual void assignBrillorWing(const std::string& buttonName) = 0;
};

} // namespace brillor
