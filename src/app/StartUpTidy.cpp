#include "StartUpTidy.h"

#include "engine/core/AppLog.h"
#include "engine/show/ProgramFolderTidy.h"

#include <ctime>
#include <exception>

namespace brillor {

std::string tidyProgramFolderAtStart(const std::filesystem::path& programFolder, const std::filesystem::path& appLog)
{
    ProgramFolderTidyReport report;
    // The start goes on whatever the tidy meets: what it left is in the log.
    try {
        report = tidyProgramFolder(programFolder);
    } catch (const std::exception& e) {
        report.log.push_back(std::string("The tidy of the program folder stopped part way: ") + e.what());
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    for (const std::string& line : report.log)
        writeAppLog(appLog, " " + line, local);
    return report.unsettled;
}

} // namespace brillor
