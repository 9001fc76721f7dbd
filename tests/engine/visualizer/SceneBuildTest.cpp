// Building the 3D scene from the show and reading the places back.
#include "engine/visualizer/SceneBuild.h"

#include "engine/visualizer/SceneCoordinates.h"
#include "FakeVisualizerWindow.h"
#include "support/FakeOrvixVisualizer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace brillor::test {
namespace {

// Builds scenes from a show on a recording control and checks both directions: stored twips and
// hundredths become room units and degrees, and the control's answers are written back on closing.
// Tests place fixtures in the show, build, sometimes alter the control's places, and then read
// back. A detached window uses its own position tables for the fixtures they cover, while height
// and rotation stay with the fixture. The build has to come before a read-back, because it puts
// the models into the control.
constexpr int32_t kScreen = 28800; // S: a 1920-pixel screen in twips

// Window, show and control live as long as the test and are handed to the scene builds, so a test
// may build twice on the same show or swap in a fresh control to see what the show alone carries
// over.
class SceneBuildTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        show.channelCount = 512;
        show.redimForMoreUniverses(512);
        show.fixtureTypeCount = 3;
        ClsFixture& head = show.fixtureTypeSlot(1);
        head.fixtureType = "Moving Yoke";
        head.beamAngle = 12;
        head.panRange = 540;
        head.tiltRange = 270;
        show.extras.roomDimensions = {20, 20, 20};
    }
    // Fixture f of type `type`, its icon at the room's centre.
    PlacedFixture& place(int32_t f, int16_t type = 1)
    {
        PlacedFixture& p = show.fixtures[static_cast<std::size_t>(f)];
        p.fixtureType = type;
        // The centre is x 0 and z 0: 14400 + 5600 = 20000 across and 1600 down. From there 700
        // twips make one unit of x and 200 one unit of z.
        p.fixtureIconLeft = kScreen / 2 + 5600;
        p.fixtureIconTop = 1600;
        // The count only grows, so fixtures may be placed in any order and the highest number
        // decides.
        show.fixtureCount = std::max<int16_t>(show.fixtureCount, static_cast<int16_t>(f));
        return p;
    }
    SceneBuild build(bool detached = false)
    {
        window.onMessage = [this](const std::string& text) { messages.push_back(text); };
        window.onLog = [this](const std::string& text) { logged.push_back(text); };
        return SceneBuild(show, control, home.path(), kScreen, detached, window);
    }
    // Opens the window (builds) and closes it (reads back) on a fresh control.
    void openAndClose(bool detached = false)
    {
        // A new control remembers nothing from the last round, so whatever survives has passed
        // through the show.
        FakeOrvixVisualizer fresh;
        FakeSceneWindow quiet;
        SceneBuild b(show, fresh, home.path(), kScreen, detached, quiet);
        b.buildScene();
        b.readBackFixtureRotations();
        b.readBackFixturePositions();
    }

    TempDir home;
    FakeSceneWindow window;
    ShowState show;
    FakeOrvixVisualizer control;
    std::vector<std::string> messages, logged;
};

TEST_F(SceneBuildTest, PixelsAndTypelessFixturesHaveNoModel)
{
    place(1);
    place(2).fixtureMatrixFlag = "YesMatrix";
    place(3, 0);
    build().buildScene();
    const auto added = control.callsOf("addFixture");
    ASSERT_EQ(added.size(), 1u);
    // The stored height of 0 became 15, 540 and 270 are the type's pan and tilt ranges, and the
    // closing 1 is the model kind.
    EXPECT_EQ(added[0], "addFixture 0 15 0 0 0 1 fixture1 540 270 1 0.5 1 1 1");
}

TEST_F(SceneBuildTest, AFixtureIsSetUpInOrder)
{
    PlacedFixture& p = place(1);
    p.fixtureRotationX = 4500;
    p.fixtureRotationY = -1250;
    // Channels 8 and 7 hold 200 and 30, and these levels are sent only after completeFixture.
    p.fixtureDimmerChannel = 8;
    p.fixtureShutterChannel = 7;
    show.dmxLevels[8] = 200;
    show.dmxLevels[7] = 30;
    build().buildScene();
    const std::vector<std::string> expected{
        "addFixture 0 15 0 0 0 1 fixture1 540 270 1 0.5 1 1 1",
        "setFixtureScale 1 0.5 0.5 0.5",
        "setFixtureBeamAngle 1 12",
        "setFixtureGobo 1 1",
        "setFixtureRotationX 1 45.03",
        "setFixtureRotationY 1 -12.5",
        "setFixtureRotationZ 1 0",
        "completeFixture 1",
        "setFixtureIntensity 1 200",
        "setFixtureShutter 1 30",
        "setRoomHeight 20",
        "setRoomWidth 20",
        "setRoomDepth 20",
        "refresh",
    };
    // Comparing the whole record fixes the order and also rules out extra calls: fixture set-up,
    // live levels, room sizes, then one refresh.
    EXPECT_EQ(control.calls, expected);
}

TEST_F(SceneBuildTest, PlacesFromTheLayoutOrTheDetachedTables)
{
    place(1);
    PlacedFixture& second = place(2);
    // 14400 is 5600 left of the centre, so x is -5600 / 700 = -8, and z is (3200 - 1600) / 200 =
    // 8.
    second.fixtureIconLeft = kScreen / 2; // x -8
    second.fixtureIconTop = 3200;         // z 8
    second.fixtureBeamAngle = 725;
    place(3); // detached, never written
    build().buildScene();
    EXPECT_EQ(control.places[1].position, (std::array<float, 3>{0, 15, 0}));
    EXPECT_EQ(control.places[2].position, (std::array<float, 3>{-8, 7.25f, 8}));

    FakeOrvixVisualizer detached;
    // The tables leave out the half screen: the centre is 5600 and 1600, so 7000 gives x 2 and
    // 1200 gives z -2. The height of 7.25 still comes from the fixture itself.
    show.extras.vizDetachedX[2] = 5600 + 1400; // x 2
    show.extras.vizDetachedY[2] = 1600 - 400;  // z -2
    SceneBuild b(show, detached, home.path(), kScreen, true, window);
    b.buildScene();
    EXPECT_EQ(detached.places[2].position, (std::array<float, 3>{2, 7.25f, -2}));
    // Table entries of 0 are read as real positions: -5600 / 700 and -1600 / 200 both give -8,
    // which lies inside this room.
    EXPECT_EQ(detached.places[3].position, (std::array<float, 3>{-8, 15, -8}));
}

// A fresh patch stands where the stage's new tiles map: a row from the far left, above
// the stage's top, beyond the walls. It comes inside, in its order; a fixture that has a
// stored height was placed by the operator and stays where it is.
TEST_F(SceneBuildTest, FixturesNeverPlacedInTheRoomStandInsideItsWalls)
{
    // Walls stand at -8 and 8 across and at -5 and 5 in depth, with the ceiling at 12. The first
    // tile would map to x -28.4 and z -14, far outside.
    show.extras.roomDimensions = {16, 12, 10};
    for (int32_t f = 1; f <= 10; ++f) {
        PlacedFixture& p = place(f);
        // As the patch lays the tiles out: rows of eight, 4000 apart, 900 down.
        p.fixtureIconLeft = 100 + 4000 * ((f - 1) % 8);
        p.fixtureIconTop = f <= 8 ? -1200 : -300;
    }
    PlacedFixture& placed = place(11);
    // Shares its x with tile 1, but the stored height of 9 marks it as placed, so it must stay at
    // that x beyond the wall.
    placed.fixtureIconLeft = 100;
    placed.fixtureBeamAngle = 900;
    // Height is measured up from the floor, while width and depth are centred on 0.
    const auto inside = [](float v, float size, bool fromFloor) {
        return fromFloor ? v >= 0 && v <= size : v >= -size / 2 && v <= size / 2;
    };
    for (bool detached : {false, true}) {
        SCOPED_TRACE(detached);
        // Runs from -27000 for fixture 1 to 0 for fixture 10, so x still rises with the number but
        // starts far beyond the wall.
        if (detached)
            for (int32_t f = 1; f <= 10; ++f)
                show.extras.vizDetachedX[static_cast<std::size_t>(f)] = -30000 + 3000 * f;
        FakeOrvixVisualizer room;
        SceneBuild b(show, room, home.path(), kScreen, detached, window);
        b.buildScene();
        for (int32_t f = 1; f <= 10; ++f) {
            SCOPED_TRACE(f);
            const auto& at = room.places[f].position;
            EXPECT_TRUE(inside(at[0], 16, false)) << at[0];
            EXPECT_TRUE(inside(at[1], 12, true)) << at[1];
            EXPECT_TRUE(inside(at[2], 10, false)) << at[2];
            // Fixture 9 opens the second row at the far left again, so it is not compared with
            // fixture 8.
            if (f > 1 && f != 9) {
                EXPECT_GT(at[0], room.places[f - 1].position[0]) << "the row keeps its order";
            }
        }
        // The detached tables were given no second row, and fixture 11 would take its x from them,
        // so these checks fit the layout only.
        if (detached)
            continue;
        EXPECT_LT(room.places[1].position[2], room.places[9].position[2]) << "the second row stays behind";
        EXPECT_EQ(room.places[11].position, (std::array<float, 3>{static_cast<float>(roomXFromIcon(100, kScreen)),
                                                                      9, 0}));
    }
}

TEST_F(SceneBuildTest, ModelKindsAndScalesFollowTheTypeName)
{
    struct Case {
        const char* name;
        int32_t kind;
        const char* scale;
    };
    // The match minds upper and lower case: "Par 64" is kind 3 at full size, "par 64" falls to
    // kind 5 at half size. An empty or unknown name also ends at 5, and LED shares kind 3 but
    // keeps the half scale.
    const Case cases[] = {{"Par 64", 3, "1 1 1"}, {"par 64", 5, "0.5 0.5 0.5"}, {"Mini Mac", 2, "0.5 0.5 0.5"},
                          {"", 5, "0.5 0.5 0.5"}, {"Moving Mirror", 5, "0.5 0.5 0.5"}, {"LED", 3, "0.5 0.5 0.5"},
                          {"Moving Yoke", 1, "0.5 0.5 0.5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(modelKindForType(c.name), c.kind);
        show.fixtureTypeSlot(2).fixtureType = c.name;
        place(1, 2);
        // Each case must start with an empty record, since the checks look at the first call.
        control.clear();
        build().buildScene();
        ASSERT_FALSE(control.callsOf("addFixture").empty());
        // The kind is the last character of the call, which works because the kinds have one
        // digit.
        EXPECT_EQ(control.callsOf("addFixture")[0].back() - '0', c.kind);
        EXPECT_EQ(control.callsOf("setFixtureScale")[0], std::string("setFixtureScale 1 ") + c.scale);
    }
}

TEST_F(SceneBuildTest, BeamAngleZeroIsSixteenAndHeightZeroIsFifteen)
{
    show.fixtureTypeSlot(1).beamAngle = 0;
    place(1);
    SceneBuild b = build();
    b.buildScene();
    EXPECT_EQ(control.callsOf("setFixtureBeamAngle")[0], "setFixtureBeamAngle 1 16");
    EXPECT_EQ(control.places[1].position[1], 15);
    // The height used for drawing is written back, so the stored 0 becomes 1500 after one open and
    // close, although nobody moved the fixture.
    b.readBackFixturePositions();
    EXPECT_EQ(show.fixtures[1].fixtureBeamAngle, 1500);
}

TEST_F(SceneBuildTest, RoomSizesOutOfRangeBecomeTwentyInTheShowToo)
{
    // Without a fixture the build would leave the room sizes alone.
    place(1);
    show.extras.roomDimensions = {0, -3, 1000}; // width, height, depth
    build().buildScene();
    EXPECT_EQ(show.extras.roomDimensions, (std::array<float, 3>{20, 20, 20}));
    EXPECT_EQ(control.room, (std::array<float, 3>{20, 20, 20}));

    // Comparisons with NaN are false, so a check that only looks for too small or too large would
    // let it through. 12.5 and 999 are in range and stay.
    show.extras.roomDimensions = {12.5f, std::numeric_limits<float>::quiet_NaN(), 999};
    build().buildScene();
    EXPECT_EQ(show.extras.roomDimensions, (std::array<float, 3>{12.5f, 20, 999}));
}

TEST_F(SceneBuildTest, AnEmptyRigLeavesTheRoomAlone)
{
    show.extras.roomDimensions = {0, 0, 0};
    // No fixture is placed, so even sizes of 0 are neither corrected nor sent.
    build().buildScene();
    EXPECT_TRUE(control.callsOf("setRoom").empty());
    EXPECT_EQ(show.extras.roomDimensions, (std::array<float, 3>{0, 0, 0}));
}

TEST_F(SceneBuildTest, TexturesOpenBeamGobosThenSurfaces)
{
    ClsFixture& t = show.fixtureTypeSlot(2);
    t.ChannelsUsed = 4;
    // Spaces around the name are ignored but case is not, so channels 1 and 4 count as gobo, while
    // "Gobo" and "gobo2" are passed over together with their pictures.
    t.setChannel_prop(1, " gobo ");
    t.setChannel_prop(2, "Gobo");
    t.setChannel_prop(3, "gobo2");
    t.setChannel_prop(4, "gobo");
    t.setProperties(1, rangeColumnOf(1), "x.BMP");
    // The ending decides: .BMP and .ico are taken, .jpg is skipped without ending the search, so
    // stars.ico in the next row is still found.
    t.setProperties(2, rangeColumnOf(1), "x.jpg");
    t.setProperties(3, rangeColumnOf(1), "stars.ico");
    t.setProperties(1, rangeColumnOf(2), "notme.bmp");
    t.setProperties(1, rangeColumnOf(3), "notme2.bmp");
    t.setProperties(5, rangeColumnOf(4), "x.BMP"); // named twice: loaded twice
    // Only the file name of the stored path is used, looked up in the wall texture folder.
    show.extras.myClsWallImages.leftWall = "C:\\shows\\brick.BMP";
    // This ending is not taken either, so the back wall gets the generic picture in eighth place.
    show.extras.myClsWallImages.backWall = "wood.png";
    SceneBuild b = build();
    b.loadTextures();
    const auto images = home.path() / "images";
    const auto walls = home.path() / "3dObjects" / "Wall Textures";
    const std::vector<std::filesystem::path> expected{
        images / "circle.bmp",  images / "x.BMP",       images / "stars.ico",  images / "x.BMP",
        walls / "Generic.bmp",  walls / "Generic.bmp",  walls / "brick.BMP",   walls / "Generic.bmp",
        walls / "Generic.bmp",  walls / "floor.bmp",
    };
    EXPECT_EQ(b.myTextureCollection, expected);
    // Both lists must match, because a texture is later named by its place in the list, counted
    // from 1.
    EXPECT_EQ(control.textures, expected);
    control.clear();
    b.applyWallTextures();
    // N = 10: left N-3, right N-4, ceiling N-5, floor N, front N-1, back N-2.
    EXPECT_EQ(control.calls, (std::vector<std::string>{"setWallTexture 0 7", "setWallTexture 1 6",
                                                       "setWallTexture 2 5", "setWallTexture 3 10",
                                                       "setWallTexture 4 9", "setWallTexture 5 8"}));
}

TEST_F(SceneBuildTest, ABadPictureGivesOneMessageAndWallsCountFromTheEnd)
{
    ClsFixture& t = show.fixtureTypeSlot(2);
    t.ChannelsUsed = 1;
    t.setChannel_prop(1, "gobo");
    t.setProperties(1, rangeColumnOf(1), "a.bmp");
    t.setProperties(2, rangeColumnOf(1), "b.bmp");
    t.setProperties(3, rangeColumnOf(1), "c.bmp");
    // The failure ends the loading: c.bmp after it and all the surfaces are left out, which leaves
    // two textures.
    control.badPictures = {home.path() / "images" / "b.bmp"};
    SceneBuild b = build();
    b.loadTextures();
    EXPECT_EQ(messages, std::vector<std::string>{"Bad picture: b.bmp"});
    ASSERT_EQ(b.myTextureCollection.size(), 2u); // circle, a.bmp
    control.clear();
    b.applyWallTextures();
    // With N = 2 the left wall gets 2 - 3 = -1, and the floor gets 2, the last picture that did
    // load.
    EXPECT_EQ(control.calls[0], "setWallTexture 0 -1");
    EXPECT_EQ(control.calls[3], "setWallTexture 3 2");
}

TEST_F(SceneBuildTest, PathsLeavingTheirFoldersAreRefusedAndLogged)
{
    ClsFixture& t = show.fixtureTypeSlot(2);
    t.ChannelsUsed = 1;
    t.setChannel_prop(1, "gobo");
    // Climbs out of the images folder, so it is dropped before the control sees it.
    t.setProperties(1, rangeColumnOf(1), "..\\..\\x.bmp");
    ThreeDObject escaping;
    escaping.fileNamePath = "\\..\\x.3ds";
    // Valid scales keep the log to refused paths; a scale of 0 would add a line of its own.
    escaping.ScaleX = escaping.ScaleY = escaping.Scalez = 100;
    ThreeDObject cube = escaping;
    cube.fileNamePath = "\\3dObjects\\cube.3ds";
    // The refused object comes first, which shows that loading goes on to the cube behind it.
    show.extras.objectList = {escaping, cube};
    SceneBuild b = build();
    b.loadTextures();
    b.loadSceneObjects();
    for (const auto& path : control.textures)
        EXPECT_EQ(path.filename() == "x.bmp", false);
    const auto objects = control.callsOf("addObject");
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_NE(objects[0].find((home.path() / "3dObjects" / "cube.3ds").string() + " \\3dObjects\\cube.3ds 2 2 1"),
              std::string::npos)
        << objects[0];
    // One line for each refused path in loading order, the texture and then the object. The
    // operator gets no message.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("..\\..\\x.bmp"), std::string::npos);
    EXPECT_NE(logged[1].find("\\..\\x.3ds"), std::string::npos);
    EXPECT_TRUE(messages.empty());
}

TEST_F(SceneBuildTest, ObjectsTakeScaleColourAndTheirNumber)
{
    ThreeDObject o;
    o.fileNamePath = "\\3dObjects\\cube.3ds";
    o.X = 1;
    o.Y = 2;
    o.z = 3;
    o.yRotation = 90;
    // Red is the lowest byte of the colour and comes out as 1 0 0, each part scaled from 255 to 1.
    o.ObjectColor = 0x0000FF; // red
    o.ScaleX = 100;
    // The scale works as a divisor: 33.3 * 100 / 50 = 66.6. A stored 0 therefore has to be
    // replaced by 100 first, which gives 33.3.
    o.ScaleY = 50;
    o.Scalez = 0; // drawn at 100 %, noted in the log
    show.extras.objectList = {o};
    build().loadSceneObjects();
    const auto objects = control.callsOf("addObject");
    ASSERT_EQ(objects.size(), 1u);
    // The first 44 characters end before the file path, which holds the temporary folder.
    EXPECT_EQ(objects[0].substr(0, 44), "addObject 1 2 3 0 90 0 33.3 66.6 33.3 1 0 0 ");
    EXPECT_EQ(logged.size(), 1u);
}

TEST_F(SceneBuildTest, OpeningAndClosingThreeTimesChangesNothing)
{
    for (int32_t f = 1; f <= 300; ++f) {
        PlacedFixture& p = place(f);
        // Steps of 37 and 11 twips give uneven room values, so a read-back that cut off instead of
        // rounding could lose a twip.
        p.fixtureIconLeft = kScreen / 2 + 37 * f;
        p.fixtureIconTop = 11 * f;
        p.fixtureRotationX = 4500 - 7 * f;
        p.fixtureRotationY = 33 * f;
        p.fixtureRotationZ = -f;
        // No height is 0, so all count as placed and none is brought inside the walls. Fixture 300
        // stands at x 11100 / 700 = 15.9 in a room that ends at 10.
        p.fixtureBeamAngle = 1000 + 3 * f;
    }
    for (int32_t f = 1; f <= kVizDetachedFixtures; ++f) {
        show.extras.vizDetachedX[static_cast<std::size_t>(f)] = 29 * f;
        show.extras.vizDetachedY[static_cast<std::size_t>(f)] = 3 * f;
    }
    const auto before = show.fixtures;
    const auto extrasX = show.extras.vizDetachedX, extrasY = show.extras.vizDetachedY;
    // Three rounds let a small drift add up. The detached rounds run on the same show, so they
    // also prove that the layout stays untouched.
    for (int round = 0; round < 3; ++round)
        openAndClose(false);
    for (int round = 0; round < 3; ++round)
        openAndClose(true);
    for (int32_t f = 1; f <= 300; ++f) {
        SCOPED_TRACE(f);
        const PlacedFixture &a = before[static_cast<std::size_t>(f)], &b = show.fixtures[static_cast<std::size_t>(f)];
        EXPECT_EQ(b.fixtureIconLeft, a.fixtureIconLeft);
        EXPECT_EQ(b.fixtureIconTop, a.fixtureIconTop);
        EXPECT_EQ(b.fixtureRotationX, a.fixtureRotationX);
        EXPECT_EQ(b.fixtureRotationY, a.fixtureRotationY);
        EXPECT_EQ(b.fixtureRotationZ, a.fixtureRotationZ);
        EXPECT_EQ(b.fixtureBeamAngle, a.fixtureBeamAngle);
    }
    // The first three rounds must leave the tables alone and the detached ones must write back the
    // same values.
    EXPECT_EQ(show.extras.vizDetachedX, extrasX);
    EXPECT_EQ(show.extras.vizDetachedY, extrasY);
}

TEST_F(SceneBuildTest, DetachedFixtureAbove256FollowsTheLayout)
{
    // Number 300 lies past the end of the detached tables, so it must be placed from the layout
    // and written back there even in a detached window.
    PlacedFixture& p = place(300);
    SceneBuild b = build(true);
    b.buildScene();
    EXPECT_EQ(control.places[300].position, (std::array<float, 3>{0, 15, 0}));
    control.places[300].position = {1, 2, 3};
    b.readBackFixturePositions();
    // x 1 adds 700 to the centre, z 3 adds 600 to the top, and the height of 2 is stored as 200.
    EXPECT_EQ(p.fixtureIconLeft, kScreen / 2 + 700 + 5600);
    EXPECT_EQ(p.fixtureIconTop, 600 + 1600);
    EXPECT_EQ(p.fixtureBeamAngle, 200);
}

TEST_F(SceneBuildTest, DetachedReadBackWritesTheTablesAndLeavesTheLayout)
{
    PlacedFixture& p = place(4);
    SceneBuild b = build(true);
    b.buildScene();
    control.places[4].position = {-1, 3.5f, 2};
    b.readBackFixturePositions();
    // 5600 - 700 = 4900 across and 1600 + 2 * 200 = 2000 down, without the half screen that the
    // layout adds.
    EXPECT_EQ(show.extras.vizDetachedX[4], 4900);
    EXPECT_EQ(show.extras.vizDetachedY[4], 2000);
    // The height goes both to the table and to the fixture, while the icon position of the layout
    // stays.
    EXPECT_EQ(show.extras.vizDetachedBeamAngle[4], 350);
    EXPECT_EQ(p.fixtureBeamAngle, 350);
    EXPECT_EQ(p.fixtureIconLeft, kScreen / 2 + 5600);
}

TEST_F(SceneBuildTest, ANonFiniteAnswerKeepsTheStoredValue)
{
    PlacedFixture& p = place(1);
    p.fixtureRotationY = 1234;
    SceneBuild b = build();
    b.buildScene();
    control.places[1].rotation[1] = std::numeric_limits<float>::infinity();
    control.places[1].position[0] = std::numeric_limits<float>::quiet_NaN();
    // Finite, but far too large for the stored number, so it has to be dropped just like NaN and
    // infinity.
    control.places[1].position[1] = 1e30f;
    b.readBackFixtureRotations();
    b.readBackFixturePositions();
    EXPECT_EQ(p.fixtureRotationY, 1234);
    EXPECT_EQ(p.fixtureIconLeft, kScreen / 2 + 5600);
    // Still 0, not the 1500 that a normal read-back of the drawn height of 15 would give.
    EXPECT_EQ(p.fixtureBeamAngle, 0);
}

TEST(SceneCoordinatesTest, RoundingHalvesToEven)
{
    // 0.125 and 0.375 are exact in binary, so these are true halves: 12.5 goes to 12 and 37.5 to
    // 38. Rounding away from zero would give 13, and -13 for the rotation.
    EXPECT_EQ(heightFromRoom(0.125, 9), 12);    // 12.5
    EXPECT_EQ(heightFromRoom(0.375, 9), 38);    // 37.5
    EXPECT_EQ(storedRotation(-0.125, 9), -12);  // -12.5
    EXPECT_EQ(nearestOr(std::nan(""), 7), 7);
    // 3e9 exceeds the largest 32-bit integer, 2147483647, so the fallback 7 is returned instead of
    // an overflowing conversion.
    EXPECT_EQ(nearestOr(3e9, 7), 7);
}

} // namespace
} // namespace brillor::test
