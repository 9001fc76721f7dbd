#include "StartUpTidy.h"

#include "engine/core/AppLog.h"
#include "engine/show/ProgramFolderTidy.h"

#include <ctime>

namespace brillor {

void tidyProgramFolderAtStart(const std::filesystem::path& programFolder, const std::filesystem::path& appLog)
{
    const std::vector<std::string> lines = tidyProgramFolder(programFolder);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    for (const std::string& line : lines)
        writeAppLog(appLog, " " + line, local);
}

} // namespace brillor
