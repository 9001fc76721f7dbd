#pragma once
// The 3D control itself, without a window: the room, its surfaces and textures, the
// fixtures with their heads and beams, the model objects and the camera. Both views (the
// OpenGL one and the painter one) draw the triangle list it makes, and a click is picked
// by casting a ray through the scene here, so what is drawn and what is picked agree.

#include "engine/visualizer/OrvixVisualizer.h"
#include "engine/visualizer/SceneMesh.h"

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace brillor {

class VisualizerScene final : public OrvixVisualizer {
public:
    struct Fixture {
        bool present = false;
        std::string name;
        Vec3 position;
        Vec3 rotation; // degrees about x, y, z
        Vec3 scale{1, 1, 1};
        int32_t panRange = 0, tiltRange = 0;
        int32_t modelKind = 5;
        float beamAngle = 16;
        // Centred until the feed sends a position: a fixture without pan and tilt hangs straight.
        int32_t pan = 32640, tilt = 32640;
        int32_t intensity = 0;
        int32_t shutter = 255;
        int32_t colour = 0xFFFFFF;
        int32_t gobo = 1;
        float goboRotation = 0;
        int32_t beamQuality = 8;
        bool highlighted = false;
        bool complete = false;
    };
    struct Object {
        std::string name;
        std::filesystem::path model;
        SceneMesh mesh;
        Vec3 position, rotation, scale{33.3f, 33.3f, 33.3f};
        float red = 1, green = 1, blue = 1;
        // Bounding sphere of the mesh in its own coordinates.
        Vec3 centre;
        float radius = 0;
    };

    // pictures and models may be null: pictures then only have to exist, models never load.
    explicit VisualizerScene(ScenePictures* pictures = nullptr, SceneModels* models = nullptr);

    std::string addFixture(float x, float y, float z, float, float, int32_t fixture, const std::string& name,
                           int32_t panRange, int32_t tiltRange, float sx, float sy, float sz, bool visible,
                           int32_t modelKind) override;
    void setFixtureScale(int32_t fixture, float sx, float sy, float sz) override;
    void setFixtureBeamAngle(int32_t fixture, float degrees) override;
    std::string completeFixture(int32_t fixture) override;
    void setFixturePan(int32_t fixture, int32_t value) override;
    void setFixtureTilt(int32_t fixture, int32_t value) override;
    void setFixtureIntensity(int32_t fixture, int32_t value) override;
    void setFixtureShutter(int32_t fixture, int32_t value) override;
    void setFixtureColor(int32_t fixture, int32_t rgb) override;
    void setFixtureGobo(int32_t fixture, int32_t texture) override;
    void setFixtureGoboRotation(int32_t fixture, float degrees) override;
    void setFixtureBeamQuality(int32_t fixture, int32_t segments) override;
    void highlightFixture(int32_t fixture, int32_t on) override;
    void setFixturePositionX(int32_t fixture, float value) override;
    void setFixturePositionY(int32_t fixture, float value) override;
    void setFixturePositionZ(int32_t fixture, float value) override;
    void setFixtureRotationX(int32_t fixture, float value) override;
    void setFixtureRotationY(int32_t fixture, float value) override;
    void setFixtureRotationZ(int32_t fixture, float value) override;
    float getFixturePositionX(int32_t fixture) override;
    float getFixturePositionY(int32_t fixture) override;
    float getFixturePositionZ(int32_t fixture) override;
    float getFixtureRotationX(int32_t fixture) override;
    float getFixtureRotationY(int32_t fixture) override;
    float getFixtureRotationZ(int32_t fixture) override;
    void resetView() override;
    void rotateViewX(float degrees) override;
    void rotateViewY(float degrees) override;
    void rotateViewZ(float degrees) override;
    void setRoomWidth(float size) override;
    void setRoomHeight(float size) override;
    void setRoomDepth(float size) override;
    float getRoomWidth() override { return room_.x; }
    float getRoomHeight() override { return room_.y; }
    float getRoomDepth() override { return room_.z; }
    int32_t loadTexture(const std::filesystem::path& picture) override;
    int32_t setWallTexture(int32_t surface, int32_t texture) override;
    void setShadows(int32_t on) override;
    std::string addObject(float x, float y, float z, float rx, float ry, float rz, float sx, float sy, float sz,
                          float red, float green, float blue, const std::filesystem::path& model,
                          const std::string& name, int32_t object, bool visible) override;
    std::string removeObject(int32_t object) override;
    void setObjectColor(int32_t object, float red, float green, float blue) override;
    void setObjectTransform(int32_t object, float x, float y, float z, float rx, float ry, float rz) override;
    void refresh() override;

    // The space key: normal view or the eye-height view from the front of the room.
    void toggleVirtualView();
    bool virtualView() const { return virtualView_; }

    // Read access for the views and tests.
    const Fixture* fixture(int32_t number) const;
    std::vector<int32_t> fixtureNumbers() const;
    const std::map<int32_t, Object>& objects() const { return objects_; }
    const std::vector<std::filesystem::path>& textures() const { return textures_; }
    int32_t wallTexture(int32_t surface) const;
    bool shadows() const { return shadows_; }
    Vec3 viewRotation() const { return view_; }
    // Moves with every change that alters the picture: a view repaints when it moved.
    uint64_t revision() const { return revision_; }
    // Makes this scene draw as `from` does: the fixtures, the objects, the room, its
    // textures and the camera, and the revision. Its own kept triangles, callbacks, pictures
    // and models stay. A view that draws on another thread keeps such a copy, taken on the
    // thread that owns `from`; the objects' models are copied only when they changed.
    void copyDrawnState(const VisualizerScene& from);
    // Raised by refresh: the view redraws now.
    Notice<> refreshed;

    // The camera for a viewport of width x height pixels.
    Projection projection(float width, float height) const;
    // Every triangle of the scene in world space, at the detail given.
    void triangles(std::vector<SceneTriangle>& out, const SceneDetail& detail = {}) const;
    // The head's transform: fixture position, its rotations, pan, tilt and scale; the beam
    // leaves along the head's -y.
    Mat4 headTransform(const Fixture& f) const;
    // Where a fixture's beam leaves its head and which way it points.
    void beamAxis(const Fixture& f, Vec3& origin, Vec3& direction) const;
    // Picks at a pixel of a width x height view: raises fixturePicked or objectPicked for
    // the nearest item under it; false when the ray meets neither.
    bool pick(float px, float py, float width, float height);

private:
    Fixture* find(int32_t number);
    Object* findObject(int32_t number);
    void touch();
    // Everything a fixture's triangles are shaped by; its colour and level only tint them.
    struct FixtureShape {
        Vec3 position, rotation, scale, room;
        int32_t panRange = 0, tiltRange = 0, modelKind = 0, pan = 0, tilt = 0, gobo = 0, beamSegments = 0;
        float beamAngle = 0, goboRotation = 0;
        std::size_t textureCount = 0;
        bool highlighted = false, shadows = false, yokes = true;
        bool operator==(const FixtureShape&) const = default;
    };
    // A fixture's triangles as last built: the body (head, yokes, shadow) as drawn, the light
    // (beam and gobo disc) untinted. Kept while the shape stays; the light is built only
    // once the fixture gives light.
    struct FixtureTriangles {
        FixtureShape shape;
        bool bodyBuilt = false, lightBuilt = false;
        std::vector<SceneTriangle> body, light;
    };
    static FixtureShape shapeOf(const Fixture& f, const Vec3& room, std::size_t textureCount, bool shadows,
                                const SceneDetail& detail);
    void fixtureTriangles(const Fixture& f, const SceneDetail& detail, FixtureTriangles& kept,
                          std::vector<SceneTriangle>& out) const;
    void bodyTriangles(const Fixture& f, bool yokes, std::vector<SceneTriangle>& out) const;
    void lightTriangles(const Fixture& f, int32_t segments, std::vector<SceneTriangle>& out) const;
    void wallTriangles(std::vector<SceneTriangle>& out) const;
    void objectTriangles(const Object& o, std::vector<SceneTriangle>& out) const;
    Mat4 objectTransform(const Object& o) const;
    float beamLength(const Vec3& origin, const Vec3& direction) const;

    ScenePictures* pictures_;
    SceneModels* models_;
    std::vector<Fixture> fixtures_; // by fixture number
    std::map<int32_t, Object> objects_;
    std::vector<std::filesystem::path> textures_;
    std::array<int32_t, 6> walls_{};
    Vec3 room_{20, 20, 20}; // width, height, depth
    Vec3 view_;
    bool shadows_ = false;
    bool virtualView_ = false;
    uint64_t revision_ = 0;
    // Moves with every change to the objects (copyDrawnState copies them only then).
    uint64_t objectsRevision_ = 0;
    // By fixture number, beside fixtures_; filled as the views ask for the triangles.
    mutable std::vector<FixtureTriangles> kept_;
    mutable std::size_t lastTriangleCount_ = 0;
};

} // namespace brillor
