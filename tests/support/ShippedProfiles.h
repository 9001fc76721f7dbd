#pragma once
// Loads a profile of the shipped generic library ("Generic Moving Head 16bit", ...) into
// the profile editor for patching, as the operator picks it from the library.

#include "engine/core/ProfileLoader.h"
#include "engine/show/ShowContext.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace brillor::test {

inline void editShippedProfile(ShowContext& ctx, const std::string& name)
{
    const auto file = std::filesystem::path(BRILLOR_SHARE_DIR) / "Fixtures" / "Generic" / (name + ".FIX");
    if (!loadFixtureSub(ctx.profileWorkspace(), file).loaded)
        throw std::runtime_error("cannot load " + file.string());
    ctx.editorProfile.windowShown = true; // the editor is on screen while a profile is patched
}

} // namespace brillor::test
