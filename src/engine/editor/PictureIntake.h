#pragma once
// Pictures the operator picks for a profile (its icon, a gobo range's bitmap) are stored by
// name alone and looked up later in one folder of the program folder. A picture picked
// elsewhere is copied into that folder first, so the name finds it again; a file of the
// same name already there is never replaced.

#include <filesystem>
#include <string>

namespace brillor {

struct PictureIntake {
    std::filesystem::path file; // the picture inside the folder; empty: nothing to store
    std::string refusal;        // what to tell the operator when file is empty
};

PictureIntake takePictureInto(const std::filesystem::path& folder, const std::filesystem::path& chosen);

} // namespace brillor
