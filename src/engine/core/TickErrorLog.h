#pragma once
// Where an error met inside a tick or timer goes: app.log, never a message box (a modal
// box would re-enter the tick).

#include <string_view>

namespace brillor {

class TickErrorLog {
public:
    virtual ~TickErrorLog() = default;
    virtual void logError(std::string_view text) = 0;
};

} // namespace brillor
