/*
 * Reads the wall clock at each call and passes writeAppLog its local breakdown with the text.
 */
#include "ui/output/AppLogTickErrors.h"

#include "engine/core/AppLog.h"

#include <ctime>

namespace brillor {

void AppLogTickErrors::logError(std::string_view text)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    writeAppLog(logFile_, text, local);
}

} // namespace brillor
