#include "engine/show/ProgramFolder.h"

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

std::string prepareProgramFolder(const fs::path& folder, const fs::path& defaults)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        return "Cannot create the program folder " + folder.string() + ": " + ec.message();
    for (const auto& name : programSubfolders()) {
        fs::create_directories(folder / name, ec);
        if (ec)
            return "Cannot create " + (folder / name).string() + ": " + ec.message();
    }
    if (defaults.empty() || !fs::is_directory(defaults))
        return {};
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

} // namespace brillor
