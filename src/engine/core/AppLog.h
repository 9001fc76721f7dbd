#pragma once
// The error log app.log: only ever appended to. One line per entry:
// "#Time:" <date> " " <time> <text> "#" CR LF, the date and time as "yyyy-mm-dd hh:mm:ss".

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

namespace brillor {

// The line writeAppLog appends, line ending included.
std::string appLogLine(std::string_view text, const std::tm& localTime);

// Appends one entry, creating the file when missing. A failure (folder not writable, disk
// full) is swallowed: the log must never disturb the error handling that calls it.
void writeAppLog(const std::filesystem::path& logFile, std::string_view text, const std::tm& localTime);
// The same at the present local time.
void writeAppLog(const std::filesystem::path& logFile, std::string_view text);

} // namespace brillor
