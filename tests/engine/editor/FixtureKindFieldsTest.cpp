#include "EditorBench.h"

#include "engine/editor/FixtureKinds.h"
#include "engine/editor/NumericKeyFilter.h"

#include <gtest/gtest.h>

using namespace brillor;
using brillor::test::EditorBench;
using Box = LightEditorModel::AngleBox;

TEST(FixtureKinds, PickFillsCaptionBoxesIconAndProfile)
{
    EditorBench b;
    const auto icon = b.picture("images/Fixture Icons/Moving Yoke.BMP");
    b.model.pickFixtureKind("Moving Yoke");
    EXPECT_EQ(b.model.fixtureTypeCaption(), "Moving Yoke");
    EXPECT_EQ(b.model.iconFile(), icon);
    EXPECT_EQ(b.profile().iconpath, "\\Fixture Icons\\Moving Yoke.BMP");
    EXPECT_EQ(b.model.angleText(Box::Beam), "20");
    EXPECT_EQ(b.model.angleText(Box::Pan), "360");
    EXPECT_EQ(b.model.angleText(Box::Tilt), "270");
    // The profile the patch dialog reads follows the pick.
    EXPECT_EQ(b.profile().fixtureType, "Moving Yoke");
    EXPECT_EQ(b.profile().beamAngle, 20);
    EXPECT_EQ(b.profile().panRange, 360);
    EXPECT_EQ(b.profile().tiltRange, 270);

    // Without its icon file the picture and path stay; the defaults still come.
    b.model.pickFixtureKind("Fog Machine");
    EXPECT_EQ(b.model.iconFile(), icon);
    EXPECT_EQ(b.profile().iconpath, "\\Fixture Icons\\Moving Yoke.BMP");
    EXPECT_EQ(b.model.angleText(Box::Beam), "0");
    EXPECT_EQ(b.model.angleText(Box::Pan), "0");
    EXPECT_EQ(b.model.angleText(Box::Tilt), "0");
    EXPECT_EQ(b.profile().fixtureType, "Fog Machine");
    EXPECT_EQ(b.profile().beamAngle, 0);
}

TEST(FixtureKinds, ElevenKindsEachWithItsShippedIcon)
{
    ASSERT_EQ(fixtureKinds().size(), 11u);
    EXPECT_STREQ(fixtureKinds().front().name, "Moving Mirror");
    EXPECT_STREQ(fixtureKinds().back().name, "Other");
    EXPECT_EQ(findFixtureKind("Laser")->beamAngle, 5);
    EXPECT_EQ(findFixtureKind("laser"), nullptr);
    for (const FixtureKind& kind : fixtureKinds()) {
        const auto icon = defaultFixtureIcon(BRILLOR_SHARE_DIR, kind.name);
        EXPECT_TRUE(std::filesystem::is_regular_file(icon)) << kind.name;
    }
}

TEST(FixtureKinds, AngleBoxesStorePerKeyUp)
{
    EditorBench b;
    // Typing 4 and 5: the profile follows each key-up.
    b.model.angleKeyDown(Box::Beam, '4', "");
    b.model.angleKeyUp(Box::Beam, '4', "4");
    EXPECT_EQ(b.profile().beamAngle, 4);
    b.model.angleKeyDown(Box::Beam, '5', "4");
    b.model.angleKeyUp(Box::Beam, '5', "45");
    EXPECT_EQ(b.profile().beamAngle, 45);

    // A letter empties the box on key down and key up, and stores 0.
    EXPECT_EQ(b.model.angleKeyDown(Box::Beam, 'A', "45"), "");
    EXPECT_EQ(b.model.angleKeyUp(Box::Beam, 'A', "a"), "");
    EXPECT_EQ(b.profile().beamAngle, 0);
    // In the tilt box the letter stands after key up; the value is 0.
    b.profile().tiltRange = 9;
    EXPECT_EQ(b.model.angleKeyDown(Box::Tilt, 'A', "12"), "");
    EXPECT_EQ(b.model.angleKeyUp(Box::Tilt, 'A', "a"), "a");
    EXPECT_EQ(b.profile().tiltRange, 0);

    // Backspace empties any of the three.
    for (Box box : {Box::Beam, Box::Pan, Box::Tilt})
        EXPECT_EQ(b.model.angleKeyDown(box, 8, "123"), "");

    // 32001 in the beam box: the last key-up empties it and stores 0.
    EXPECT_EQ(b.model.angleKeyUp(Box::Beam, '1', "32001"), "");
    EXPECT_EQ(b.profile().beamAngle, 0);
    // In the tilt box 32001 is stored; the next digit empties the box before it lands.
    EXPECT_EQ(b.model.angleKeyUp(Box::Tilt, '1', "32001"), "32001");
    EXPECT_EQ(b.profile().tiltRange, 32001);
    EXPECT_EQ(b.model.angleKeyDown(Box::Tilt, '5', "32001"), "");
    // 32768 would overflow the 16-bit field: emptied, 0 stored.
    b.profile().tiltRange = 5;
    EXPECT_EQ(b.model.angleKeyUp(Box::Tilt, '8', "32768"), "");
    EXPECT_EQ(b.profile().tiltRange, 0);
    EXPECT_EQ(b.model.angleKeyUp(Box::Tilt, '0', "-40"), "");
    EXPECT_EQ(b.model.angleKeyUp(Box::Pan, 9, "540"), "540"); // Tab
    EXPECT_EQ(b.profile().panRange, 540);
}

TEST(FixtureKinds, NumericKeyFilter)
{
    struct Case {
        const char* text;
        int32_t key;
        const char* after;
    };
    for (const Case c : {Case{"32000", '7', "32000"}, Case{"32001", '7', ""}, Case{"32000", 103, "32000"},
                         Case{"32001", 96, ""}, Case{"45", 9, "45"}, Case{"99999", 9, "99999"}, Case{"45", 'A', ""},
                         Case{"45", 8, ""}, Case{"45", 46, ""}, Case{"45", 13, ""}, Case{"abc", '1', "abc"},
                         Case{"1e400", '1', ""}})
        EXPECT_EQ(filterNumericKey(c.text, c.key), c.after) << c.text << " key " << c.key;
    EXPECT_EQ(numericBoxValue("2.5"), 2);
    EXPECT_EQ(numericBoxValue("3.5x"), 4);
    EXPECT_EQ(numericBoxValue(""), 0);
}

TEST(FixtureKinds, ChangingTheIcon)
{
    EditorBench b;
    const auto inFolder = b.picture("images/Fixture Icons/Wash.bmp");
    b.model.changeIcon(inFolder.string());
    EXPECT_EQ(b.profile().iconpath, "\\Fixture Icons\\Wash.bmp");
    EXPECT_EQ(b.model.iconFile(), inFolder);
    EXPECT_EQ(b.ctx.show.lastDialogPath, inFolder.string());

    // Cancelled: nothing changes.
    b.model.changeIcon(std::nullopt);
    EXPECT_EQ(b.profile().iconpath, "\\Fixture Icons\\Wash.bmp");
    EXPECT_EQ(b.model.iconFile(), inFolder);

    // From outside the program folder: copied in, found there later.
    test::TempDir outside;
    const auto spot = outside / "spot.ico";
    test::writeFileBytes(spot, "ICO");
    b.model.changeIcon(spot.string());
    const auto copied = b.home.path() / "images" / "Fixture Icons" / "spot.ico";
    EXPECT_EQ(b.profile().iconpath, "\\Fixture Icons\\spot.ico");
    EXPECT_EQ(b.model.iconFile(), copied);
    EXPECT_EQ(test::readFileBytes(copied), "ICO");

    // A different file of a name already there: told, the old path stays.
    const auto other = b.picture("elsewhere/Wash.bmp", "other");
    b.model.changeIcon(other.string());
    EXPECT_TRUE(b.prompter.wasAsked("Wash.bmp"));
    EXPECT_EQ(b.profile().iconpath, "\\Fixture Icons\\spot.ico");
    EXPECT_EQ(test::readFileBytes(inFolder), "BM");
}
