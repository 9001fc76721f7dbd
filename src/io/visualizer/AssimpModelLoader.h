#pragma once
// Reads .3ds models (and whatever else the model library reads) into the 3D view's
// triangles: every mesh of the file, its node transforms applied, faces made triangles.

#include "engine/visualizer/SceneMesh.h"

namespace brillor {

class AssimpModelLoader final : public SceneModels {
public:
    // Empty when read; else "Error Loading 3DS Object: " and the library's reason.
    std::string load(const std::filesystem::path& file, SceneMesh& mesh) override;
};

inline constexpr const char* kModelLoadError = "Error Loading 3DS Object: ";

} // namespace brillor
