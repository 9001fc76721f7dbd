#pragma once
// Errors met inside a tick or timer, written to app.log with the local time.

#include "engine/core/TickErrorLog.h"

#include <filesystem>

namespace brillor {

class AppLogTickErrors : public TickErrorLog {
public:
    explicit AppLogTickErrors(std::filesystem::path logFile) : logFile_(std::move(logFile)) {}
    void logError(std::string_view text) override;

private:
    std::filesystem::path logFile_;
};

} // namespace brillor
