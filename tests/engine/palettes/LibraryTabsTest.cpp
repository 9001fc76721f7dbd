// The M FX and RGB FX tabs over a temporary program folder: the library files as buttons
// with their Tags, tooltips and pictures, the create-new button alone for an empty library,
// an RGB picture drawn by the editor once per missing picture, and a missing folder told
// without touching any file.
#include "engine/palettes/LibraryTabs.h"

#include "EffectTabsRig.h"
#include "engine/palettes/RgbEditorService.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

// Records what the palette asks; saveToFile draws a picture for each name asked for.
struct FakeRgbEditor final : RgbEditorService {
    explicit FakeRgbEditor(std::filesystem::path program) : program(std::move(program)) {}
    void executeRGBProfile(const std::filesystem::path& profile) override { executed.push_back(profile); }
    void openRGBShortcut(const std::filesystem::path& profile) override { opened.push_back(profile); }
    void saveToFile(const std::string& name, bool skipRefresh) override
    {
        saved.push_back(name + (skipRefresh ? "|skip" : "|refresh"));
        std::filesystem::create_directories(program / "images" / "RGB");
        EXPECT_EQ(writeFileAtomically(program / "images" / "RGB" / (name + ".bmp"), "BM"), "");
    }
    std::filesystem::path program;
    std::vector<std::filesystem::path> executed, opened;
    std::vector<std::string> saved;
};

class LibraryTabsTest : public ::testing::Test, public LibraryTabsPort {
protected:
    LibraryTabsTest()
    {
        r.peers.on.readInShapeShortcuts = [this] { tabs.readInShapeShortcuts(); };
        r.peers.on.readInRGBEffects = [this] { tabs.readInRGBEffects(); };
    }
    const PresetButton& button(int32_t i) const { return r.model.buttons().at(i); }

    EffectTabsRig r;
    FakeRgbEditor editor{r.rig.dir.path()};
    // LibraryTabsPort: failures told here, naming a fixed last file.
    void showRgbEditor() override {}
    void tell(const std::string& message) override { told.push_back(message); }
    std::string lastDialogPath() const override { return "/tmp/last.ASH"; }

    LibraryTabs tabs{r.model, LibraryTabServices{r.rig.dir.path(), &editor, *this}};
    std::vector<std::string> told;
};

TEST_F(LibraryTabsTest, EmptyLibrariesShowOnlyTheirCreateNewButtons)
{
    std::filesystem::create_directories(r.rig.dir.path() / "Shapes");
    std::filesystem::create_directories(r.rig.dir.path() / "RGB");
    r.model.clickTab(PaletteTabButton::Movements);
    ASSERT_EQ(r.model.buttons().size(), 1U);
    EXPECT_EQ(button(0).caption, "Create New Shape");
    EXPECT_EQ(button(0).toolTip, "Create New Shape in current catagory");
    EXPECT_EQ(r.model.activePaletteType(), "m-fx");
    r.model.clickTab(PaletteTabButton::Rgb);
    ASSERT_EQ(r.model.buttons().size(), 1U);
    EXPECT_EQ(button(0).caption, "Create New  RGB-EFX");
    EXPECT_EQ(button(0).toolTip, "Create NEW RGB-EFX");
    EXPECT_EQ(r.model.activePaletteType(), "rgb-fx");
    EXPECT_TRUE(told.empty());
    EXPECT_TRUE(editor.saved.empty());
}

TEST_F(LibraryTabsTest, ShapeFilesBecomeButtonsWithTheirTagTipAndPicture)
{
    r.write("Shapes/Circle.ASH");
    r.write("Shapes/wave.ash"); // letter case of the extension does not matter
    r.write("Shapes/notes.txt");
    const auto picture = r.write("images/Shapes/Circle.bmp", "BM");
    r.model.clickTab(PaletteTabButton::Movements);
    ASSERT_EQ(r.model.buttons().size(), 3U);
    const PresetButton& circle = button(1);
    EXPECT_EQ(circle.presetName, "Circle");
    EXPECT_EQ(circle.toolTip, "\\Shapes\\Circle");
    EXPECT_EQ(circle.caption, "\\Shapes\\Circle.bmp");
    EXPECT_EQ(circle.picturePath, picture);
    EXPECT_TRUE(circle.pictureVisible);
    EXPECT_FALSE(circle.labelVisible);
    EXPECT_EQ(circle.borderColour, kOutlineGrey);
    EXPECT_EQ(tabs.shapeFile(1), r.rig.dir.path() / "Shapes" / "Circle.ASH");
    // Without its picture a shape is its frame alone.
    const PresetButton& wave = button(2);
    EXPECT_EQ(wave.presetName, "wave");
    EXPECT_FALSE(wave.pictureVisible);
    EXPECT_FALSE(wave.labelVisible);
    EXPECT_TRUE(wave.frameVisible);
    EXPECT_EQ(tabs.shapeFile(2), r.rig.dir.path() / "Shapes" / "wave.ash");
    // Buttons follow one another along the row.
    EXPECT_GT(wave.label.left, circle.label.left);
    EXPECT_EQ(wave.label.top, circle.label.top);
}

TEST_F(LibraryTabsTest, AMissingRgbPictureIsDrawnByTheEditorOnceAndShownInTheSameRead)
{
    r.write("RGB/Fire.ACP");
    r.write("RGB/Ice.acp");
    r.write("images/RGB/Ice.bmp", "BM");
    r.model.clickTab(PaletteTabButton::Rgb);
    ASSERT_EQ(r.model.buttons().size(), 3U);
    EXPECT_EQ(editor.saved, (std::vector<std::string>{"Fire|skip"}));
    ASSERT_EQ(editor.opened.size(), 1U);
    EXPECT_EQ(editor.opened[0], r.rig.dir.path() / "RGB" / "Fire.ACP");
    EXPECT_TRUE(button(1).pictureVisible);
    EXPECT_EQ(button(1).picturePath, r.rig.dir.path() / "images" / "RGB" / "Fire.bmp");
    EXPECT_EQ(button(2).toolTip, "\\RGB\\Ice");
    // Read again: every picture is there, the editor is not asked.
    r.model.clickTab(PaletteTabButton::Rgb);
    EXPECT_EQ(editor.saved.size(), 1U);
    EXPECT_EQ(tabs.tagOf(1), "Fire");
    EXPECT_EQ(tabs.rgbProfile(2), r.rig.dir.path() / "RGB" / "Ice.acp");
}

TEST_F(LibraryTabsTest, AMissingLibraryFolderIsToldAndNothingIsDeleted)
{
    r.write("Shapes/Circle.ASH");
    std::filesystem::rename(r.rig.dir.path() / "Shapes", r.rig.dir.path() / "Moved");
    r.model.clickTab(PaletteTabButton::Movements);
    ASSERT_EQ(told.size(), 1U);
    EXPECT_EQ(told[0], "Error Reading In Movement FX: Delteing Suspect File /tmp/last.ASH  Path not found");
    EXPECT_EQ(r.model.buttons().size(), 1U);
    EXPECT_TRUE(r.exists("Moved/Circle.ASH"));
    r.model.clickTab(PaletteTabButton::Rgb);
    ASSERT_EQ(told.size(), 2U);
    EXPECT_EQ(told[1], " Error showing RGB FX: Path not found");
}

TEST_F(LibraryTabsTest, APropertyTabAfterALibraryListsPresetsAgain)
{
    r.write("Shapes/Circle.ASH");
    r.model.clickTab(PaletteTabButton::Movements);
    r.model.clickTab(PaletteTabButton::Color);
    EXPECT_EQ(r.model.flbPaleteHolder.pattern(), "*.USF");
    for (const auto& [i, b] : r.model.buttons())
        EXPECT_NE(b.presetName, "Circle") << i;
}

} // namespace
} // namespace brillor::test
