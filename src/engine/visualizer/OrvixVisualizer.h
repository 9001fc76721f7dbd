#pragma once
// The 3D control of the visualizer window: a room, one model with a beam per fixture and
// .3ds objects. Fixtures go by fixture number, objects by their number in the show's
// object list (32000 is the insert preview). Positions are room units (x across, y the
// height, z the depth), angles degrees. The scene build, the live feed and the window talk
// to the control only through these operations, so tests put a recorder in its place.

#include "engine/core/Notice.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace brillor {

// What a pick reports: the picked item's placement, then its number.
struct ScenePick {
    float x = 0, y = 0, z = 0;
    float rotationX = 0, rotationY = 0, rotationZ = 0;
    int32_t number = 0;
};

// A picture or model the control could not take; what() is the text shown to the operator.
class SceneLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class OrvixVisualizer {
public:
    virtual ~OrvixVisualizer() = default;

    // Creates fixture `fixture`; the two zeros, the unit scales and the flag are the
    // build's fixed arguments. Answers a text the build ignores.
    virtual std::string addFixture(float x, float y, float z, float unused1, float unused2, int32_t fixture,
                                   const std::string& name, int32_t panRange, int32_t tiltRange, float sx, float sy,
                                   float sz, bool visible, int32_t modelKind) = 0;
    virtual void setFixtureScale(int32_t fixture, float sx, float sy, float sz) = 0;
    virtual void setFixtureBeamAngle(int32_t fixture, float degrees) = 0;
    virtual std::string completeFixture(int32_t fixture) = 0;
    // 0..65280 over the type's pan or tilt range.
    virtual void setFixturePan(int32_t fixture, int32_t value) = 0;
    virtual void setFixtureTilt(int32_t fixture, int32_t value) = 0;
    // 0..255.
    virtual void setFixtureIntensity(int32_t fixture, int32_t value) = 0;
    virtual void setFixtureShutter(int32_t fixture, int32_t value) = 0;
    // A Windows colour number, red in the low byte.
    virtual void setFixtureColor(int32_t fixture, int32_t rgb) = 0;
    // Texture number: 0 none, 1 the open circle.
    virtual void setFixtureGobo(int32_t fixture, int32_t texture) = 0;
    virtual void setFixtureGoboRotation(int32_t fixture, float degrees) = 0;
    // 6, 8 or 18 segments.
    virtual void setFixtureBeamQuality(int32_t fixture, int32_t segments) = 0;
    // 255 marks the fixture, 0 unmarks it.
    virtual void highlightFixture(int32_t fixture, int32_t on) = 0;
    virtual void setFixturePositionX(int32_t fixture, float value) = 0;
    virtual void setFixturePositionY(int32_t fixture, float value) = 0;
    virtual void setFixturePositionZ(int32_t fixture, float value) = 0;
    virtual void setFixtureRotationX(int32_t fixture, float value) = 0;
    virtual void setFixtureRotationY(int32_t fixture, float value) = 0;
    virtual void setFixtureRotationZ(int32_t fixture, float value) = 0;
    virtual float getFixturePositionX(int32_t fixture) = 0;
    virtual float getFixturePositionY(int32_t fixture) = 0;
    virtual float getFixturePositionZ(int32_t fixture) = 0;
    virtual float getFixtureRotationX(int32_t fixture) = 0;
    virtual float getFixtureRotationY(int32_t fixture) = 0;
    virtual float getFixtureRotationZ(int32_t fixture) = 0;

    virtual void resetView() = 0;
    virtual void rotateViewX(float degrees) = 0;
    virtual void rotateViewY(float degrees) = 0;
    virtual void rotateViewZ(float degrees) = 0;

    virtual void setRoomWidth(float size) = 0;
    virtual void setRoomHeight(float size) = 0;
    virtual void setRoomDepth(float size) = 0;
    virtual float getRoomWidth() = 0;
    virtual float getRoomHeight() = 0;
    virtual float getRoomDepth() = 0;

    // The picture's texture number, counting from 1 in load order. Throws SceneLoadError
    // when the picture cannot be read (and numbers nothing).
    virtual int32_t loadTexture(const std::filesystem::path& picture) = 0;
    // Surface 0 left, 1 right, 2 ceiling, 3 floor, 4 front, 5 back.
    virtual int32_t setWallTexture(int32_t surface, int32_t texture) = 0;
    virtual void setShadows(int32_t on) = 0;

    // "Success!" or the text to show when the model cannot be read. Colours 0..1.
    virtual std::string addObject(float x, float y, float z, float rx, float ry, float rz, float sx, float sy,
                                  float sz, float red, float green, float blue, const std::filesystem::path& model,
                                  const std::string& name, int32_t object, bool visible) = 0;
    virtual std::string removeObject(int32_t object) = 0;
    virtual void setObjectColor(int32_t object, float red, float green, float blue) = 0;
    virtual void setObjectTransform(int32_t object, float x, float y, float z, float rx, float ry, float rz) = 0;

    virtual void refresh() = 0;

    // The operator picked a fixture or an object: the views and panels hear it.
    Notice<const ScenePick&> fixturePicks;
    Notice<const ScenePick&> objectPicks;
    void fixturePicked(const ScenePick& pick) { fixturePicks.raise(pick); }
    void objectPicked(const ScenePick& pick) { objectPicks.raise(pick); }
};

inline constexpr const char* kAddObjectSuccess = "Success!";

} // namespace brillor
