// The show's .3ds objects: insert, marking, delete.
#include "EditingRig.h"

#include <gtest/gtest.h>

#include <fstream>

namespace brillor::test {
namespace {

using Calls = std::vector<std::string>;

class ThreeDObjectsTest : public ::testing::Test {
protected:
    // Puts a real file on disk and returns its full path. The contents are only the word "model",
    // which is enough because rig.control records its calls as text and the tests compare those.
    std::filesystem::path model(const std::string& name, const std::string& folder = "3dObjects")
    {
        const auto dir = rig.home.path() / folder;
        std::filesystem::create_directories(dir);
        std::ofstream(dir / name) << "model";
        return dir / name;
    }
    // Builds an entry as an insert would leave it in the show: the path starts at the home folder
    // with a backslash, the alias equals the path, and the scales are percentages.
    ThreeDObject stored(const std::string& name, int32_t colour = 0)
    {
        ThreeDObject o;
        o.fileNamePath = "\\3dObjects\\" + name;
        o.objectAlias = o.fileNamePath;
        o.ObjectColor = colour;
        o.ScaleX = o.ScaleY = o.Scalez = 100;
        return o;
    }
    std::string insert(const std::filesystem::path& file, int32_t colour = 0,
                       std::array<std::string, 3> scales = {"100", "100", "100"})
    {
        return rig.objects.insertCurrentObject(file, colour, scales);
    }

    EditingRig rig;
};

TEST_F(ThreeDObjectsTest, TheFirstInsertIsObjectOneInBlack)
{
    const auto cube = model("cube.3ds");
    EXPECT_EQ(insert(cube), "");
    ASSERT_EQ(rig.show.extras.objectList.size(), 1u);
    const ThreeDObject& o = rig.show.extras.objectList[0];
    EXPECT_EQ(o.fileNamePath, "\\3dObjects\\cube.3ds");
    EXPECT_EQ(o.objectAlias, o.fileNamePath);
    EXPECT_EQ(o.ObjectColor, 0);
    EXPECT_EQ(o.ScaleX, 100);
    EXPECT_EQ(o.X, 0);
    // The preview, object 32000, is taken away and the view refreshed before the new object goes
    // in. The typed scale of 100 reaches the control as 33.3.
    EXPECT_EQ(rig.control.calls, (Calls{"removeObject 32000", "refresh",
                                        "addObject 0 0 0 0 0 0 33.3 33.3 33.3 0 0 0 " + cube.string() +
                                            " object1 1 1",
                                        "refresh"}));
    EXPECT_FALSE(rig.show.showChanged);
}

TEST_F(ThreeDObjectsTest, InsertBeforeAnyClickAddsNothing)
{
    // An empty path is no error, so the message stays empty, yet the preview is still removed.
    EXPECT_EQ(insert({}), "");
    EXPECT_EQ(rig.control.calls, (Calls{"removeObject 32000", "refresh"}));
    EXPECT_TRUE(rig.show.extras.objectList.empty());
}

TEST_F(ThreeDObjectsTest, ScaleBoxesOutOfRangeBecomeZero)
{
    // 999 is the largest number kept here and fractions such as 0.5 survive. Text that is no
    // number becomes "0", a scale that insertCurrentObject then refuses.
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {{"1000", "0"}, {"-5", "0"}, {"abc", "0"}, {"", "0"}, {"0", "0"}, {"999", "999"}, {"0.5", "0.5"}};
    for (const auto& c : cases)
        EXPECT_EQ(scaleBoxText(c.typed), c.kept) << c.typed;
}

TEST_F(ThreeDObjectsTest, AScaleOfZeroIsRefused)
{
    const auto cube = model("cube.3ds");
    // One zero among the three scales is enough to refuse the object, before anything reaches the
    // control or the show's list.
    EXPECT_EQ(insert(cube, 0, {"100", "0", "100"}), kScaleRefusedMessage);
    EXPECT_TRUE(rig.control.callsOf("addObject").empty());
    EXPECT_TRUE(rig.show.extras.objectList.empty());
    EXPECT_EQ(insert(cube, 0x0000FF, {"200", "0.5", "999"}), "");
    // The control's scale is 3330 divided by the typed one: 3330 / 200 = 16.65, 3330 / 0.5 = 6660
    // and 3330 / 999 = 3.33333. The first 40 characters end right after the third scale. Index 0
    // is this insert because the refused one added nothing.
    EXPECT_EQ(rig.control.callsOf("addObject").at(0).substr(0, 40), "addObject 0 0 0 0 0 0 16.65 6660 3.33333");
}

TEST_F(ThreeDObjectsTest, ModelsOutsideTheModelsFolderAreRefused)
{
    // The second path begins with the models folder and leaves it again through "..", so comparing
    // the beginning of the path as text would not be enough.
    for (const auto& outside : {model("stray.3ds", "elsewhere"), rig.home.path() / "3dObjects" / ".." / "x.3ds"}) {
        SCOPED_TRACE(outside.string());
        EXPECT_EQ(insert(outside), kModelOutsideMessage);
    }
    EXPECT_TRUE(rig.control.callsOf("addObject").empty());
    EXPECT_TRUE(rig.show.extras.objectList.empty());
    // Subfolders are allowed, and the stored form uses backslashes whatever separator the platform
    // has.
    const auto nested = model("truss.3ds", "3dObjects/rigging");
    EXPECT_EQ(objectModelPath(rig.home.path(), nested), std::optional<std::string>("\\3dObjects\\rigging\\truss.3ds"));
}

TEST_F(ThreeDObjectsTest, APickedObjectIsRedAndTheOthersTheirOwnColour)
{
    rig.show.extras.objectList = {stored("a.3ds", 0x0080FF), stored("b.3ds", 0xFF0000)};
    rig.objects.markPickedObject(2);
    // Red is the low byte of a stored colour: 0x0080FF gives 1, 128 / 255 = 0.501961 and 0. Object
    // 2 is blue by itself but goes out red while it is picked.
    EXPECT_EQ(rig.control.calls, (Calls{"setObjectColor 1 1 0.501961 0", "setObjectColor 2 1 0 0"}));
    rig.control.clear();
    // Number 0 stands for no picked object, so object 2 gets its own blue back.
    rig.objects.markPickedObject(0);
    EXPECT_EQ(rig.control.calls, (Calls{"setObjectColor 1 1 0.501961 0", "setObjectColor 2 0 0 1"}));
}

TEST_F(ThreeDObjectsTest, DeletingTwoOfThreeRenumbers)
{
    for (const char* name : {"a.3ds", "b.3ds", "c.3ds"})
        rig.show.extras.objectList.push_back(stored(name));
    rig.panel.objectPicked(rig.pickOf(2));
    rig.control.clear();
    rig.panel.windowKeyDown(kDeleteKey, 0, false);
    EXPECT_EQ(rig.questions, Calls{"Are you sure you would like to delete object 2"});
    EXPECT_EQ(rig.statusShown, (std::vector<bool>{true, false}));
    ASSERT_EQ(rig.show.extras.objectList.size(), 2u);
    EXPECT_EQ(rig.show.extras.objectList[1].fileNamePath, "\\3dObjects\\c.3ds");
    // The control loses all three objects, then the two that remain are added again as 1 and 2,
    // which keeps its numbers equal to the positions in the show's list.
    EXPECT_EQ(rig.control.callsOf("removeObject"), (Calls{"removeObject 1", "removeObject 2", "removeObject 3"}));
    const Calls added = rig.control.callsOf("addObject");
    ASSERT_EQ(added.size(), 2u);
    // Only the end of the call is searched, so the folder in front does not matter. The former
    // object 3 now carries number 2.
    EXPECT_NE(added[1].find("\\3dObjects\\c.3ds 2 2 1"), std::string::npos) << added[1];
    EXPECT_EQ(rig.objects.editedObject, 0);
    EXPECT_EQ(rig.control.calls.back(), "refresh");
}

TEST_F(ThreeDObjectsTest, DeleteWithNoObjectPickedRemovesNothing)
{
    rig.show.extras.objectList = {stored("a.3ds")};
    rig.panel.objectDelete();
    // The question is asked even with nothing picked and then names object 0. The yes that follows
    // removes nothing and shows no status.
    EXPECT_EQ(rig.questions, Calls{"Are you sure you would like to delete object 0"});
    EXPECT_TRUE(rig.statusShown.empty());
    EXPECT_EQ(rig.show.extras.objectList.size(), 1u);
    EXPECT_EQ(rig.control.calls, Calls{"refresh"});
}

TEST_F(ThreeDObjectsTest, AFixturePickKeepsThePickedObject)
{
    rig.show.extras.objectList = {stored("a.3ds"), stored("b.3ds")};
    rig.panel.objectPicked(rig.pickOf(2));
    // Picking fixture 1 must not replace the object number, or the question below would name
    // another object.
    rig.panel.fixturePicked(rig.pickOf(1));
    rig.answerYes = false;
    rig.panel.objectDelete();
    EXPECT_EQ(rig.questions, Calls{"Are you sure you would like to delete object 2"});
    EXPECT_EQ(rig.show.extras.objectList.size(), 2u); // No keeps it
}

TEST_F(ThreeDObjectsTest, AStalePickRemovesNoEntry)
{
    rig.show.extras.objectList = {stored("a.3ds"), stored("b.3ds"), stored("c.3ds")};
    rig.panel.objectPicked(rig.pickOf(3));
    rig.show.extras.objectList = {stored("d.3ds")}; // another show was loaded
    // The pick still says 3 while the list now has one entry. The delete must leave that entry
    // alone and drop the pick.
    rig.panel.objectDelete();
    ASSERT_EQ(rig.show.extras.objectList.size(), 1u);
    EXPECT_EQ(rig.show.extras.objectList[0].fileNamePath, "\\3dObjects\\d.3ds");
    EXPECT_EQ(rig.objects.editedObject, 0);
}

TEST_F(ThreeDObjectsTest, ThePreviewIsObject32000InRed)
{
    const auto cube = model("cube.3ds");
    rig.objects.showPreview(cube);
    // The preview uses 32000 both as its name and as its number, at a fixed size of 40, and never
    // enters the show's list.
    EXPECT_EQ(rig.control.calls, (Calls{"removeObject 32000", "refresh",
                                        "addObject 0 0 0 0 0 0 40 40 40 1 0 0 " + cube.string() + " 32000 32000 1"}));
    EXPECT_TRUE(rig.show.extras.objectList.empty());
}

} // namespace
} // namespace brillor::test
