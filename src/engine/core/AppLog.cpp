/*
 * Formats a log entry and appends it to a file that is opened and closed for each entry. The
 * overload without a time takes the local time and hands over to the one that writes.
 */
#include "engine/core/AppLog.h"

#include <cstdio>
#include <fstream>

namespace brillor {

std::string appLogLine(std::string_view text, const std::tm& t)
{
    char stamp[64];
    // tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 0 prints 2024-01.
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    std::string line = "#Time:";
    line += stamp;
    line += text;
    line += "#\r\n";
    return line;
}

void writeAppLog(const std::filesystem::path& logFile, std::string_view text, const std::tm& localTime)
{
    try {
        std::ofstream out(logFile, std::ios::binary | std::ios::app);
        if (!out)
            return;
        const std::string line = appLogLine(text, localTime);
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
    } catch (...) {
        // Logging is the last resort of error handlers; it never fails them.
    }
}

void writeAppLog(const std::filesystem::path& logFile, std::string_view text)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills a struct of this call's own, where localtime would share one between threads.
    localtime_r(&now, &local);
    writeAppLog(logFile, text, local);
}

} // namespace brillor
