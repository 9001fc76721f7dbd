#pragma once
// Builds the 3D scene from the show when the visualizer window loads: the pictures the
// control needs (the open beam, every gobo picture the fixture types name, the six room
// surfaces), one 3D fixture per patched fixture, the show's model objects, the room size
// and its surfaces; and reads the fixtures' 3D places back into the show when the window
// loses the focus or closes. Paths named by show and profile texts never leave their
// folders under the program folder.

#include "engine/show/ShowState.h"
#include "engine/visualizer/OrvixVisualizer.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace brillor {

// The model the control draws for a type name (exact, case-sensitive).
int32_t modelKindForType(std::string_view typeName);

// The model file an object names ("\3dObjects\cube.3ds"), under the program folder's
// 3dObjects; empty when the name would leave that folder.
std::filesystem::path resolveObjectModel(const std::filesystem::path& programFolder, std::string_view fileNamePath);

// Where the default pictures live.
std::filesystem::path openBeamPicture(const std::filesystem::path& programFolder);
std::filesystem::path defaultWallPicture(const std::filesystem::path& programFolder);
std::filesystem::path defaultFloorPicture(const std::filesystem::path& programFolder);

// What a scene build asks of the window it builds for.
class SceneBuildPort {
public:
    virtual ~SceneBuildPort() = default;
    // Tells the operator (the window's load runs outside any tick).
    virtual void message(const std::string& text) = 0;
    // Writes a line to the error log.
    virtual void log(const std::string& text) = 0;
    // Switches the live feed off while the scene changes, and on again.
    virtual void runFeed(bool on) = 0;
};

class SceneBuild {
public:
    // screenWidth: S, the screen width in twips, read once per window load.
    SceneBuild(ShowState& show, OrvixVisualizer& control, std::filesystem::path programFolder, int32_t screenWidth,
               bool detachedFromLayout, SceneBuildPort& window);

    // The full paths of the pictures given to the control; item j is texture j + 1.
    std::vector<std::filesystem::path> myTextureCollection;

    // The window's load: pictures, fixtures, objects, surfaces.
    void load();
    void loadTextures();
    void buildScene();
    void loadSceneObjects();
    void applyWallTextures();
    // Sizes of 0 or less, of 1000 or more or not numbers become 20, in the callers' variables too.
    void changeRoomSize(float& height, float& width, float& length);
    void readBackFixtureRotations();
    void readBackFixturePositions();

    // The scene has a 3D fixture for it: not a matrix pixel, a type above 0.
    bool builds(int32_t fixture) const;
    // Its place lives in the detached tables (detached, and a fixture the tables hold).
    bool placedDetached(int32_t fixture) const;
    bool detachedFromLayout() const { return detached_; }
    // The menu's switch: later read-backs store into the tables of the new mode.
    void setDetachedFromLayout(bool detached) { detached_ = detached; }
    int32_t screenWidth() const { return screenWidth_; }

private:
    // Where the scene build puts each fixture it builds, in fixture order.
    struct Place {
        int32_t fixture;
        double x, y, z;
    };
    std::vector<Place> places(int32_t count) const;
    void say(const std::string& text) const;
    void note(const std::string& text) const;
    void addTexture(const std::filesystem::path& picture);

    ShowState& show_;
    OrvixVisualizer& control_;
    std::filesystem::path programFolder_;
    int32_t screenWidth_;
    bool detached_;
    SceneBuildPort& window_;
};

} // namespace brillor
