// The room size dialog's model: sizes and surface pictures.
#include "engine/visualizer/RoomSizeModel.h"

#include "EditingRig.h"

#include <gtest/gtest.h>

#include <fstream>

namespace brillor::test {
namespace {

// Checks the room size model against the shared rig: sizes pass from texts through the scene build
// to control and show, and picture choices are stored by file name and found again by preview and
// texture loading. The pictures are small real files in a temporary folder, since the model looks
// on disk.
class RoomSizeModelTest : public ::testing::Test {
protected:
    std::filesystem::path picture(const std::string& name, const std::string& folder = "3dObjects/Wall Textures")
    {
        const auto dir = rig.home.path() / folder;
        std::filesystem::create_directories(dir);
        // The stream is a temporary, so the file is written and closed before the path is
        // returned.
        std::ofstream(dir / name) << "BM";
        return dir / name;
    }
    void ok(const RoomSizeTexts& texts)
    {
        // The sizes go by reference, so corrected values can get back to the model.
        model.ok(texts, [this](float& h, float& w, float& d) { rig.build.changeRoomSize(h, w, d); });
    }

    EditingRig rig;
    RoomSizeModel model{rig.show, rig.control, rig.home.path()};
};

TEST_F(RoomSizeModelTest, LoadShowsTheControlsRoom)
{
    // The two rooms differ on purpose: the texts must come from the control, not from the show.
    rig.control.room = {30, 12.5f, 8};
    rig.show.extras.roomDimensions = {1, 1, 1};
    const RoomSizeTexts t = model.load();
    EXPECT_EQ(t.width, "30");
    EXPECT_EQ(t.height, "12.5");
    EXPECT_EQ(t.depth, "8");
}

TEST_F(RoomSizeModelTest, OkReplacesSizesOutOfRangeWithTwenty)
{
    for (const char* bad : {"0", "-1", "1000", "abc", ""}) {
        SCOPED_TRACE(bad);
        rig.show.showChanged = false;
        // The bad text stands for the width alone; the good height and depth must survive next to
        // it.
        ok({bad, "35", "7.5"});
        EXPECT_EQ(rig.control.room, (std::array<float, 3>{20, 35, 7.5f}));
        EXPECT_EQ(rig.show.extras.roomDimensions, (std::array<float, 3>{20, 35, 7.5f}));
        EXPECT_TRUE(rig.show.showChanged);
        EXPECT_EQ(model.load().width, "20");
    }
}

TEST_F(RoomSizeModelTest, APictureIsKeptByItsName)
{
    const auto wood = picture("wood.BMP");
    // An empty answer means the picture was accepted. Surfaces are numbered here in loading order,
    // ceiling 0 to floor 5, unlike setWallTexture, where the floor is 3.
    EXPECT_EQ(model.chooseWallPicture(5, wood), "");
    EXPECT_EQ(rig.show.extras.myClsWallImages.floor, "wood.BMP");
    EXPECT_EQ(model.previewPicture(5), wood);
    EXPECT_FALSE(rig.show.showChanged); // the choice alone changes nothing to save
    // The next build dresses the floor with it.
    SceneBuild fresh(rig.show, rig.control, rig.home.path(), kRigScreen, false, rig.sceneWindow);
    rig.control.clear();
    fresh.loadTextures();
    // The floor is loaded last, so its picture is the final call.
    EXPECT_EQ(rig.control.callsOf("loadTexture").back(), "loadTexture " + wood.string());
}

TEST_F(RoomSizeModelTest, CancelsAndPicturesElsewhereChangeNothing)
{
    rig.show.extras.myClsWallImages.ceiling = "sky.bmp";
    // An empty path is a cancelled dialog: no message, and the old name stays.
    EXPECT_EQ(model.chooseWallPicture(0, {}), "");
    EXPECT_EQ(model.chooseWallPicture(0, picture("x.bmp", "elsewhere")), kWallOutsideMessage);
    EXPECT_EQ(model.chooseWallPicture(-1, picture("y.bmp")), kSelectWallFirst);
    EXPECT_EQ(rig.show.extras.myClsWallImages.ceiling, "sky.bmp");
    EXPECT_TRUE(model.previewPicture(0).empty()); // named, but no such file
}

} // namespace
} // namespace brillor::test
