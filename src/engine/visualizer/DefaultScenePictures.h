#pragma once
// The pictures and the model the 3D view falls back on, drawn by our own code: the open
// beam (images/circle.bmp), the default wall and floor (3dObjects/Wall Textures/Generic.bmp
// and floor.bmp) and a unit cube model (3dObjects/cube.3ds). The shipped program folder
// carries them (tools/gen_scene_pictures writes them); an older folder lacking one gets
// it written when the 3D view opens.

#include "engine/core/BmpBytes.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace brillor {

std::string openBeamBmp();
std::string genericWallBmp();
std::string floorBmp();
// A cube of side 2 around the origin as a .3ds file: 8 vertices, 12 triangles.
std::string cube3ds();

// Writes each default file the program folder lacks; answers the problems (empty: none).
std::vector<std::string> writeMissingScenePictures(const std::filesystem::path& programFolder);

} // namespace brillor
