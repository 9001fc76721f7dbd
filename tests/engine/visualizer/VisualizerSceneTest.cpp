// The 3D control's own scene: what it draws and what a click picks.
#include "engine/visualizer/VisualizerScene.h"

#include "engine/visualizer/DefaultScenePictures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace brillor::test {
namespace {

// Each test starts with one finished fixture, number 1, hanging at height 15 with a pan range of
// 540 and a tilt range of 270 degrees.
class VisualizerSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene.addFixture(0, 15, 0, 0, 0, 1, "fixture1", 540, 270, 1, 0.5f, 1, true, 1);
        scene.setFixtureScale(1, 0.5f, 0.5f, 0.5f);
        scene.completeFixture(1);
    }
    // Draws the whole scene and keeps the triangles of one kind in their drawing order. Tests that
    // find the head by its place in the list depend on that order.
    std::vector<SceneTriangle> draw(SurfaceKind kind) const
    {
        std::vector<SceneTriangle> all, picked;
        scene.triangles(all);
        std::copy_if(all.begin(), all.end(), std::back_inserter(picked),
                     [kind](const SceneTriangle& t) { return t.kind == kind; });
        return picked;
    }
    VisualizerScene scene;
};

TEST_F(VisualizerSceneTest, BeamFollowsIntensityShutterAndColour)
{
    EXPECT_TRUE(draw(SurfaceKind::Beam).empty()); // intensity 0 until sent
    scene.setFixtureIntensity(1, 255);
    // Red is the low byte of a colour, so 255 is pure red.
    scene.setFixtureColor(1, 255);
    const auto beam = draw(SurfaceKind::Beam);
    ASSERT_EQ(beam.size(), 16u); // 8 segments, two triangles each
    EXPECT_EQ(beam[0].r, 1.0f);
    EXPECT_EQ(beam[0].g, 0.0f);
    // The quality is the number of segments around the beam: 18 segments of two triangles give 36.
    scene.setFixtureBeamQuality(1, 18);
    EXPECT_EQ(draw(SurfaceKind::Beam).size(), 36u);
    // A closed shutter removes the beam altogether, although the intensity is still 255.
    scene.setFixtureShutter(1, 0);
    EXPECT_TRUE(draw(SurfaceKind::Beam).empty());
}

TEST_F(VisualizerSceneTest, PanAndTiltTurnTheBeamOverTheTypesRange)
{
    Vec3 origin, down, turned;
    scene.beamAxis(*scene.fixture(1), origin, down);
    EXPECT_NEAR(down.y, -1, 1e-5); // centred: straight down
    // 65280 is the upper end of the scale and 32640 its centre. With a range of 270 degrees the
    // end lies 135 degrees from straight down.
    scene.setFixtureTilt(1, 65280); // +135 degrees about x
    scene.beamAxis(*scene.fixture(1), origin, turned);
    EXPECT_NEAR(dot(down, turned), std::cos(radians(135)), 1e-4);
}

TEST_F(VisualizerSceneTest, EachFrameShowsTheFixturesLatestPlaceAimAndColour)
{
    scene.setFixtureIntensity(1, 255);
    scene.setFixtureColor(1, 0x0000FF);
    scene.setFixtureTilt(1, 50000); // tilted, so that a pan swings the beam
    const auto firstHead = draw(SurfaceKind::Solid);
    const auto firstBeam = draw(SurfaceKind::Beam);
    ASSERT_FALSE(firstBeam.empty());
    EXPECT_EQ(firstBeam[0].r, 1.0f);
    // Drawn again unchanged: the same triangles.
    const auto again = draw(SurfaceKind::Beam);
    ASSERT_EQ(again.size(), firstBeam.size());
    EXPECT_EQ(again[5].v[1].p, firstBeam[5].v[1].p);

    // A new colour and level show at once, on the same beam.
    scene.setFixtureColor(1, 0x00FF00);
    scene.setFixtureIntensity(1, 51);
    const auto tinted = draw(SurfaceKind::Beam);
    ASSERT_EQ(tinted.size(), firstBeam.size());
    EXPECT_EQ(tinted[0].r, 0.0f);
    EXPECT_EQ(tinted[0].g, 1.0f);
    // The beam's opacity follows the level: 51 / 255 = 0.2, times 0.45 gives 0.09. The colour
    // itself stays at full strength.
    EXPECT_NEAR(tinted[0].a, 0.45f * 0.2f, 1e-6);
    EXPECT_EQ(tinted[0].v[1].p, firstBeam[0].v[1].p);

    // A pan turns the beam; a move carries the head along.
    scene.setFixturePan(1, 0);
    const auto panned = draw(SurfaceKind::Beam);
    ASSERT_EQ(panned.size(), firstBeam.size());
    EXPECT_FALSE(panned[0].v[1].p == firstBeam[0].v[1].p) << "the beam still points where it did";
    const auto panHead = draw(SurfaceKind::Solid);
    scene.setFixturePositionX(1, 3);
    const auto moved = draw(SurfaceKind::Solid);
    ASSERT_EQ(moved.size(), panHead.size());
    ASSERT_EQ(moved.size(), firstHead.size());
    // A box has 12 triangles, so the fixture's four boxes are the last 48. The index holds only
    // while this one fixture is the last solid thing drawn.
    const std::size_t walls = moved.size() - 12 * 4; // the head and three yoke boxes come last
    EXPECT_NEAR(moved[walls].v[0].p.x - panHead[walls].v[0].p.x, 3.0f, 1e-4);
    // Back where it started: the first frame again.
    scene.setFixturePositionX(1, 0);
    // 32640 is the centre of the pan scale, where the fixture stood before the first pan.
    scene.setFixturePan(1, 32640);
    const auto back = draw(SurfaceKind::Solid);
    // Compared exactly, so moving away and back may not leave even a rounding difference.
    EXPECT_EQ(back[walls].v[2].p, firstHead[walls].v[2].p);
}

// The feed tells the scene every head's live values on every tick; only a value that moved
// may ask the view for a frame, or an idle rig is drawn again and again.
TEST_F(VisualizerSceneTest, OnlyALiveValueThatMovedMovesTheRevision)
{
    const struct {
        const char* what;
        std::function<void(VisualizerScene&, int32_t)> set;
    } setters[] = {
        {"pan", [](VisualizerScene& s, int32_t v) { s.setFixturePan(1, v); }},
        {"tilt", [](VisualizerScene& s, int32_t v) { s.setFixtureTilt(1, v); }},
        {"intensity", [](VisualizerScene& s, int32_t v) { s.setFixtureIntensity(1, v); }},
        {"shutter", [](VisualizerScene& s, int32_t v) { s.setFixtureShutter(1, v); }},
        {"colour", [](VisualizerScene& s, int32_t v) { s.setFixtureColor(1, v); }},
        {"gobo", [](VisualizerScene& s, int32_t v) { s.setFixtureGobo(1, v); }},
        {"gobo rotation", [](VisualizerScene& s, int32_t v) { s.setFixtureGoboRotation(1, static_cast<float>(v)); }},
    };
    for (const auto& setter : setters) {
        setter.set(scene, 77);
        // Read after the first 77, so it does not matter what value the fixture started with. Only
        // the repeated 77 must leave the revision alone.
        const uint64_t moved = scene.revision();
        setter.set(scene, 77);
        EXPECT_EQ(scene.revision(), moved) << setter.what << ": the same value again";
        setter.set(scene, 78);
        EXPECT_GT(scene.revision(), moved) << setter.what << ": a new value";
    }
    // A value clamped to what the scene already holds did not move either.
    scene.setFixtureIntensity(1, 255);
    const uint64_t full = scene.revision();
    // 400 is cut to 255, which the scene already holds. The comparison has to be made after the
    // clamping, not with the value as it arrives.
    scene.setFixtureIntensity(1, 400);
    EXPECT_EQ(scene.revision(), full);
}

TEST_F(VisualizerSceneTest, HighlightDrawsTheHeadRed)
{
    auto headRed = [this] {
        // The head counts as red when green and blue are gone and some red is left. How bright the
        // red is does not matter.
        for (const SceneTriangle& t : draw(SurfaceKind::Solid))
            if (t.g == 0 && t.b == 0 && t.r > 0)
                return true;
        return false;
    };
    EXPECT_FALSE(headRed());
    scene.highlightFixture(1, 255);
    EXPECT_TRUE(headRed());
}

TEST_F(VisualizerSceneTest, ShadowsAreFloorEllipses)
{
    EXPECT_TRUE(draw(SurfaceKind::Shadow).empty());
    scene.setShadows(1);
    const auto shadows = draw(SurfaceKind::Shadow);
    ASSERT_FALSE(shadows.empty());
    // All corners share the height 0.01, so each shadow is flat.
    for (const SceneTriangle& t : shadows)
        for (const SceneVertex& v : t.v)
            EXPECT_NEAR(v.p.y, 0.01f, 1e-6);
}

TEST_F(VisualizerSceneTest, AClickOnTheHeadPicksTheFixtureAndOnAWallNothing)
{
    // Declared before the subscription, whose handler writes into it, so that it is still there
    // when the subscription ends.
    std::vector<ScenePick> picks;
    const Subscription heard = scene.fixturePicks.subscribe([&picks](const ScenePick& p) { picks.push_back(p); });
    // A turned fixture and a turned camera make sure that the click is worked out through both
    // transforms and not just for a straight view.
    scene.setFixtureRotationY(1, 30);
    scene.rotateViewX(4);
    const Projection pr = scene.projection(640, 480);
    float x = 0, y = 0, depth = 0;
    // The head's own origin is projected to the screen, and that pixel is then clicked. The test
    // therefore needs no fixed pixel numbers.
    ASSERT_TRUE(pr.toScreen(scene.headTransform(*scene.fixture(1)).point({}), x, y, depth));
    EXPECT_TRUE(scene.pick(x, y, 640, 480));
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].number, 1);
    EXPECT_EQ(picks[0].y, 15);
    EXPECT_EQ(picks[0].rotationY, 30);

    ASSERT_TRUE(pr.toScreen({6, 3, 10}, x, y, depth)); // the back wall, low on the right
    // A miss returns false and tells the subscribers nothing, so the list still holds the one
    // pick.
    EXPECT_FALSE(scene.pick(x, y, 640, 480));
    EXPECT_EQ(picks.size(), 1u);
}

TEST_F(VisualizerSceneTest, TexturesNumberFromOneAndAMissingPictureNumbersNothing)
{
    TempDir dir;
    writeFileBytes(dir / "a.bmp", openBeamBmp());
    EXPECT_EQ(scene.loadTexture(dir / "a.bmp"), 1);
    // A failed load throws and uses up no number: the next picture gets 2. Loading the same file
    // again gives it a new number instead of the old one.
    EXPECT_THROW(scene.loadTexture(dir / "missing.bmp"), SceneLoadError);
    EXPECT_EQ(scene.loadTexture(dir / "a.bmp"), 2);
    scene.setWallTexture(3, 2);
    scene.setWallTexture(0, -1); // no such texture: a plain wall
    EXPECT_EQ(scene.wallTexture(3), 2);
    EXPECT_EQ(scene.wallTexture(0), 0);
}

// Every number a frame is drawn from: the triangles, then the camera of a 320 x 240 view.
std::vector<float> drawn(const VisualizerScene& scene)
{
    // Flattens the frame into plain numbers so that two frames can be compared with a single ==.
    // The comparison is exact, and a NaN anywhere would make even equal frames differ.
    std::vector<SceneTriangle> triangles;
    scene.triangles(triangles);
    std::vector<float> out;
    for (const SceneTriangle& t : triangles) {
        for (const SceneVertex& v : t.v)
            out.insert(out.end(), {v.p.x, v.p.y, v.p.z, v.u, v.v});
        out.insert(out.end(), {t.r, t.g, t.b, t.a, static_cast<float>(t.texture), static_cast<float>(t.kind),
                               static_cast<float>(t.twoSided)});
    }
    const Projection camera = scene.projection(320, 240);
    for (const Mat4* m : {&camera.view, &camera.projection})
        for (const auto& row : m->m)
            out.insert(out.end(), row.begin(), row.end());
    return out;
}

// A view that draws on another thread keeps a copy of the scene: it must draw what the
// scene draws after every kind of change, its own kept triangles and all.
TEST(VisualizerSceneCopyTest, ACopyDrawsWhatTheSceneDrawsAfterEachChange)
{
    // Gives one triangle for any path and an empty text for success, so cube.3ds does not have to
    // exist.
    struct OneTriangleModels final : SceneModels {
        std::string load(const std::filesystem::path&, SceneMesh& mesh) override
        {
            mesh.triangles = {{Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0, 1, 0}}};
            return {};
        }
    } models;
    VisualizerScene scene(nullptr, &models);
    scene.addFixture(0, 15, 0, 0, 0, 1, "fixture1", 540, 270, 1, 0.5f, 1, true, 1);
    // Numbered 4 although it is the second fixture, so a copy that mistook numbers for positions
    // would show up.
    scene.addFixture(3, 15, 2, 0, 0, 4, "fixture4", 540, 270, 1, 0.5f, 1, true, 2);
    scene.completeFixture(1);
    scene.completeFixture(4);
    scene.setFixtureIntensity(1, 255);
    ASSERT_EQ(scene.addObject(1, 0, 1, 0, 0, 0, 1, 1, 1, 0.5f, 0.5f, 0.5f, "cube.3ds", "cube", 1, true),
              kAddObjectSuccess);
    // Built without the models, so the object's triangle can only reach it through copyDrawnState.
    VisualizerScene copy;
    copy.copyDrawnState(scene);
    ASSERT_EQ(drawn(copy), drawn(scene));
    EXPECT_EQ(copy.revision(), scene.revision());

    // The changes build on each other in this order. Object 1, for example, is recoloured and
    // moved before it is removed, and object 2 remains.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a beam's colour and level", [&] { scene.setFixtureColor(1, 0xFF00); scene.setFixtureIntensity(4, 128); }},
        {"a head's pan and tilt", [&] { scene.setFixturePan(4, 1000); scene.setFixtureTilt(1, 50000); }},
        {"a fixture's place", [&] { scene.setFixturePositionX(4, -2); }},
        {"an object's colour", [&] { scene.setObjectColor(1, 1, 0, 0); }},
        {"an object's place", [&] { scene.setObjectTransform(1, 2, 0, 2, 0, 45, 0); }},
        {"a second object", [&] { scene.addObject(-3, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, "cube.3ds", "two", 2, true); }},
        {"an object removed", [&] { scene.removeObject(1); }},
        {"the room", [&] { scene.setRoomWidth(30); scene.setShadows(1); }},
        {"the camera", [&] { scene.rotateViewY(30); }},
        {"the eye-height view", [&] { scene.toggleVirtualView(); }},
        {"a fixture added", [&] { scene.addFixture(-4, 12, 0, 0, 0, 9, "fixture9", 360, 180, 1, 1, 1, true, 5); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        // The same copy is refreshed each time, so triangles it kept from an earlier state must
        // give way to the changed ones.
        copy.copyDrawnState(scene);
        EXPECT_EQ(drawn(copy), drawn(scene)) << what;
        EXPECT_EQ(copy.revision(), scene.revision()) << what;
    }
}

TEST(DefaultScenePicturesTest, CubeModelIsTheSmallThreeDsFile)
{
    const std::string cube = cube3ds();
    ASSERT_EQ(cube.size(), 247u);
    // 0x4D4D is the id of the main chunk in a .3ds file. The casts matter because a plain char may
    // be signed, and 247 would then read as -9.
    EXPECT_EQ(static_cast<uint8_t>(cube[0]), 0x4D);
    EXPECT_EQ(static_cast<uint8_t>(cube[1]), 0x4D);
    // The main chunk spans the whole file, and 247 fits into one byte, so the lowest byte of the
    // length equals the file size.
    EXPECT_EQ(static_cast<uint8_t>(cube[2]), 247); // the main chunk's length, little-endian
}

TEST(DefaultScenePicturesTest, OnlyMissingPicturesAreWritten)
{
    TempDir home;
    // Not a picture at all, and it is still kept: a file that exists is left as it is, whatever it
    // contains.
    writeFileBytes(home / "images/circle.bmp", "mine");
    EXPECT_TRUE(writeMissingScenePictures(home.path()).empty());
    EXPECT_EQ(readFileBytes(home / "images/circle.bmp"), "mine");
    EXPECT_EQ(readFileBytes(home / "3dObjects/Wall Textures/Generic.bmp"), genericWallBmp());
    EXPECT_EQ(readFileBytes(home / "3dObjects/Wall Textures/floor.bmp"), floorBmp());
    EXPECT_EQ(readFileBytes(home / "3dObjects/cube.3ds"), cube3ds());
}

} // namespace
} // namespace brillor::test
