#pragma once
// What the profile commands (load, save, DDL import) work on: the editor's working
// profile, the program folder with its Fixtures library, the last folder a file dialog
// showed and how to ask the operator.

#include "engine/core/EditorProfile.h"
#include "engine/core/Prompter.h"

#include <filesystem>
#include <string>

namespace brillor {

struct ProfileWorkspace {
    const std::filesystem::path& programFolder;
    Prompter& prompter;
    EditorProfile& editorProfile;
    std::string& lastDialogPath;
};

} // namespace brillor
