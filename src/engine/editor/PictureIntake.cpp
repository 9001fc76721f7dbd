/*
 * Brings a picked picture into the folder where pictures are looked up by name, or answers why it
 * cannot.
 */
#include "engine/editor/PictureIntake.h"

#include <system_error>

namespace brillor {

PictureIntake takePictureInto(const std::filesystem::path& folder, const std::filesystem::path& chosen)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_regular_file(chosen, ec))
        return {{}, "The picture " + chosen.string() + " cannot be read."};
    const fs::path target = folder / chosen.filename();
    if (fs::equivalent(chosen.parent_path(), folder, ec))
        return {chosen, {}};
    if (fs::exists(target, ec)) {
        // The chosen path may reach the same file another way, through a link for instance, which
        // is no name clash.
        if (fs::equivalent(target, chosen, ec))
            return {target, {}};
        return {{},
                "A picture named " + chosen.filename().string() + " is already in " + folder.string() +
                    ". It was not replaced; pick that one, or rename yours first."};
    }
    fs::create_directories(folder, ec);
    // Without an overwrite option the copy refuses an existing target; it also reports a folder
    // that could not be created.
    if (!fs::copy_file(chosen, target, ec) || ec)
        return {{}, "The picture could not be copied to " + folder.string() + ": " + ec.message()};
    return {target, {}};
}

} // namespace brillor
