#include "engine/show/ProgramFolder.h"

#include "engine/show/InstanceLock.h"

#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace brillor {

fs::path resolveProgramFolder(const std::vector<std::string>& args, const std::string& brillorHome,
                              const std::string& xdgDataHome, const std::string& home)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--home" && i + 1 < args.size())
            return fs::absolute(args[i + 1]);
        if (args[i].rfind("--home=", 0) == 0)
            return fs::absolute(args[i].substr(7));
    }
    if (!brillorHome.empty())
        return fs::absolute(brillorHome);
    if (!xdgDataHome.empty())
        return fs::path(xdgDataHome) / "brillor";
    return fs::path(home.empty() ? "." : home) / ".local" / "share" / "brillor";
}

const std::vector<std::string>& programSubfolders()
{
    static const std::vector<std::string> names = {"Configurations", "Sequences", "Palettes", "Fixtures", "Shapes",
                                                   "RGB",            "images",    "midiMaps", "Web",      "Backup"};
    return names;
}

namespace {

constexpr const char* kFillStarted = "started";
constexpr const char* kFillDone = "done";

std::string readMarker(const fs::path& marker)
{
    std::ifstream in(marker);
    std::string state;
    std::getline(in, state);
    return state;
}

bool writeMarker(const fs::path& marker, const char* state)
{
    std::ofstream out(marker, std::ios::trunc);
    out << state << '\n';
    out.close();
    return static_cast<bool>(out);
}

// Missing, empty, or holding only the instance lock (taken before the folder is filled).
bool isNewFolder(const fs::path& folder)
{
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (!it->path().filename().string().starts_with(kInstanceLockName))
            return false;
    return true;
}

// Copies every file of defaults that the folder lacks; nothing there is overwritten.
std::string copyMissingDefaults(const fs::path& folder, const fs::path& defaults)
{
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(defaults, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path rel = fs::relative(it->path(), defaults, ec);
        if (ec)
            break;
        const fs::path target = folder / rel;
        if (it->is_directory()) {
            fs::create_directories(target, ec);
        } else if (!fs::exists(target)) {
            fs::copy_file(it->path(), target, ec);
        }
        if (ec)
            return "Cannot copy " + it->path().string() + ": " + ec.message();
    }
    return ec ? "Cannot read " + defaults.string() + ": " + ec.message() : std::string{};
}

} // namespace

fs::path defaultsFillMarker(const fs::path& folder) { return folder / kDefaultsFillMarkerName; }

std::string prepareProgramFolder(const fs::path& folder, const fs::path& defaults)
{
    // Decided before anything is created: only a folder that is new (missing or empty) gets
    // the defaults; a first fill that was cut short carries on at the next start.
    const fs::path marker = defaultsFillMarker(folder);
    std::error_code ec;
    const bool markerThere = fs::exists(marker, ec);
    const bool fill = markerThere ? readMarker(marker) != kFillDone : isNewFolder(folder);

    fs::create_directories(folder, ec);
    if (ec)
        return "Cannot create the program folder " + folder.string() + ": " + ec.message();
    if (fill && !markerThere && !writeMarker(marker, kFillStarted))
        return "Cannot write " + marker.string();
    for (const auto& name : programSubfolders()) {
        fs::create_directories(folder / name, ec);
        if (ec)
            return "Cannot create " + (folder / name).string() + ": " + ec.message();
    }
    if (fill && !defaults.empty() && fs::is_directory(defaults))
        if (std::string error = copyMissingDefaults(folder, defaults); !error.empty())
            return error;
    // A folder that was never filled (the operator's own, or one of an older version) is
    // marked as it is: what the operator removed from it never comes back.
    if ((fill || !markerThere) && !writeMarker(marker, kFillDone))
        return "Cannot write " + marker.string();
    return {};
}

} // namespace brillor
