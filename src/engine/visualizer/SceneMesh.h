#pragma once
// What the 3D view draws: a list of world-space triangles with their colour, texture and
// way of blending, made fresh from the scene for each frame; and a model's triangles as
// a model file gives them.

#include "engine/visualizer/SceneMaths.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace brillor {

enum class SurfaceKind : uint8_t {
    Solid,  // lit, depth-tested, hides what lies behind (fixtures, objects, walls)
    Beam,   // added onto what lies behind (light in fog), no depth write
    Gobo,   // the textured end disc of a beam, added like the beam
    Shadow, // darkens the floor, no depth write
};

struct SceneVertex {
    Vec3 p;
    float u = 0, v = 0; // texture coordinates, 0..1, v down the picture
};

struct SceneTriangle {
    std::array<SceneVertex, 3> v;
    float r = 1, g = 1, b = 1, a = 1; // colour, light already applied; beams: a scales the added light
    int32_t texture = 0;              // 0 none, else the control's texture number
    SurfaceKind kind = SurfaceKind::Solid;
    bool twoSided = false;            // drawn from both sides (beams, objects of unknown winding)
};

// How much of the rig a frame draws, for a view that cannot afford all of it at its frame
// rate: the default is everything as the fixtures ask for it.
struct SceneDetail {
    int32_t maxBeamSegments = 0; // 0: each beam with the segments its fixture asks for
    bool yokes = true;           // the yokes and bases of the heads, not only the heads
    bool operator==(const SceneDetail&) const = default;
};

// A model's triangles in its own coordinates.
struct SceneMesh {
    std::vector<std::array<Vec3, 3>> triangles;
};

// Reads model files for the control (a .3ds object). Answers an empty text when the model
// was read, else the text the control's addObject gives back.
class SceneModels {
public:
    virtual ~SceneModels() = default;
    virtual std::string load(const std::filesystem::path& file, SceneMesh& mesh) = 0;
};

// Reads pictures for the control. Answers an empty text when the picture was read and is
// kept as texture `number`, else the reason it could not be.
class ScenePictures {
public:
    virtual ~ScenePictures() = default;
    virtual std::string load(int32_t number, const std::filesystem::path& file) = 0;
};

} // namespace brillor
