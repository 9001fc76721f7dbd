#pragma once
// The output timer whose interval the Settings page shows and sets.

#include <cstdint>

namespace brillor {

class OutputIntervalPort {
public:
    virtual ~OutputIntervalPort() = default;
    // In milliseconds.
    virtual int32_t outputInterval() const = 0;
    virtual void setOutputInterval(int milliseconds) = 0;
};

} // namespace brillor
