// Writing presets from the live look and by name, and reading their channel names back.
#include "engine/palettes/PresetWriter.h"

#include "engine/palettes/PaletteFolders.h"
#include "engine/palettes/UsfFile.h"
#include "engine/show/DeskPresetEvents.h"
#include "engine/show/ShowContext.h"
#include "engine/show/clsPalettePreset.h"
#include "support/RecordingSaveCalls.h"
#include "support/ScriptedPrompter.h"
#include "support/SmallPresetShow.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <set>

namespace brillor {
namespace {

namespace fs = std::filesystem;

// Runs the writer against real folders in a temporary directory, so each test can check the
// returned error, the path and the bytes on disk.
class PresetWriterTest : public ::testing::Test {
protected:
    PresetWriterTest()
    {
        ctx.show = test::SmallPresetShow().show;
        ctx.show.currentConfigurationFile = "Demo.ACF";
        // The writer returns an error when the folder of the preset type is missing, so the
        // folders are made before any test writes.
        PaletteFolders(dir.path(), "Demo.ACF").make();
        preset.currentTypeName = "Color";
        // Each level gives away its channel: a stored value of 106 can only have been read from
        // channel 6.
        for (int32_t c = 1; c <= 13; ++c)
            ctx.show.dmxLevels[static_cast<std::size_t>(c)] = 100 + c;
    }
    // The name goes in through lastPath and the writer replaces it with the full path of the file,
    // which readBack then opens. A test must therefore write before it reads back.
    std::string write(std::string name, const PresetWriteRequest& request)
    {
        lastPath = std::move(name);
        return makeCustomPresetFile(preset, ctx, [this](int32_t f) { return selected.count(f) > 0; }, lastPath,
                                    request);
    }
    PresetFile readBack() const
    {
        const auto read = UsfFile::read(lastPath);
        EXPECT_TRUE(read.ok) << read.error;
        return read.decoded.preset;
    }
    fs::path colorFolder() const { return dir.path() / "Palettes" / "Demo" / "Color"; }

    test::TempDir dir;
    test::ScriptedPrompter prompter;
    // Built from dir and prompter, so it must stay declared below both; preset depends on desk in
    // the same way.
    ShowContext ctx{dir.path(), prompter};
    DeskPresetEvents desk;
    clsPalettePreset preset{desk};
    std::set<int32_t> selected;
    std::string lastPath;
};

TEST_F(PresetWriterTest, LiveLookCoversEveryFixtureAndListsTheSelection)
{
    selected = {1, 3};
    // With the third value false, the trailer lists the selected fixtures, while the records still
    // cover every fixture that has the channel.
    ASSERT_EQ(write("Look", {"", {"dimmer"}, false, false}), "");
    EXPECT_EQ(lastPath, (colorFolder() / "Look.USF").string());
    PresetFile p = readBack();
    ASSERT_EQ(p.records.size(), 4u); // head, par, dimmer and scanner all have a dimmer
    EXPECT_EQ(p.records[0].fixtureNumber, 1);
    EXPECT_EQ(p.records[0].dmxChannel, 6);
    EXPECT_EQ(p.records[0].value, 106);
    EXPECT_EQ(p.records[0].fixtureName, "Head");
    EXPECT_FALSE(p.records[0].propertyName.has_value()) << "no property name from the live look";
    EXPECT_EQ(p.records[2].dmxChannel, 11);
    EXPECT_EQ(p.trailer.fixtureNumberList, "1, 3,");
    EXPECT_EQ(p.trailer.presetName, "Look");

    // The selection is still {1, 3}, but with the third value true the list names all four
    // fixtures.
    ASSERT_EQ(write("Look", {"", {"dimmer"}, true, false}), "");
    EXPECT_EQ(readBack().trailer.fixtureNumberList, "1, 2, 3, 4,");
}

TEST_F(PresetWriterTest, ByNameStoresTheLowerBoundAndTheFixturesItResolvedOn)
{
    // Fixture 2 is selected on purpose: the list below comes out as "1,", so writing by name lists
    // the fixtures it resolved on and ignores the selection.
    selected = {2};
    ASSERT_EQ(write("Red", {"C:\\pics\\red.bmp", {"color"}, false, true}), "");
    PresetFile p = readBack();
    ASSERT_EQ(p.records.size(), 1u) << "the scanner has no Red: dropped";
    EXPECT_EQ(p.records[0].fixtureNumber, 1);
    // The live levels run from 101 to 113, so 10 cannot be one of them. It is the lower bound of
    // the range named Red.
    EXPECT_EQ(p.records[0].value, 10);
    EXPECT_EQ(p.records[0].propertyName, std::optional<std::string>("Red"));
    EXPECT_EQ(p.records[0].channelName, "color");
    EXPECT_EQ(p.trailer.fixtureNumberList, "1,");
    // Only the file name of the picture is stored, without its folder.
    EXPECT_EQ(p.trailer.representation, "red.bmp");
    // The list kept on the preset has a leading blank that the one in the file lacks.
    EXPECT_EQ(preset.resolvedFixtureList, " 1,");
}

TEST_F(PresetWriterTest, NamesAreStoredFileNameSafeAndFoundAgain)
{
    const std::string longName(200, 'n');
    // The folder and the .USF ending are dropped, while a dot inside the name stays. A colon
    // becomes a semicolon and a slash becomes a plus sign, in the file name and in the stored name
    // alike.
    const struct {
        const char* given;
        const char* file;
        const char* presetName;
    } cases[] = {{"C:\\x\\User\\Red.1.USF", "Red.1.USF", "Red.1"},
                 {"Red:Blue", "Red;Blue.USF", "Red;Blue"},
                 {"Red/Blue", "Red+Blue.USF", "Red+Blue"},
                 {longName.c_str(), nullptr, nullptr}};
    for (const auto& c : cases) {
        ASSERT_EQ(write(c.given, {"", {"dimmer"}, true, false}), "") << c.given;
        if (c.file) {
            EXPECT_EQ(lastPath, (colorFolder() / c.file).string());
            EXPECT_EQ(readBack().trailer.presetName, c.presetName);
        } else {
            EXPECT_EQ(readBack().trailer.presetName, std::string(128, 'n')) << "cut to its field";
        }
        // A copy of the name as first given, not the cleaned one: the lookup has to change it in
        // the same way as the writer to find the file.
        std::string name = c.given;
        std::vector<std::string> channels{"before"};
        EXPECT_EQ(returnCheckBoxCollection(preset, ctx, name, channels), "");
        // The names are added behind what the vector already holds, one for each record, so four
        // dimmers give four entries.
        EXPECT_EQ(channels, (std::vector<std::string>{"before", "dimmer", "dimmer", "dimmer", "dimmer"})) << c.given;
    }
    std::string missing = "Nothing";
    std::vector<std::string> untouched{"x"};
    // A preset that does not exist is no error: the returned text is empty and the vector is left
    // alone.
    EXPECT_EQ(returnCheckBoxCollection(preset, ctx, missing, untouched), "");
    EXPECT_EQ(untouched, std::vector<std::string>{"x"});

    std::string blank = "  ";
    EXPECT_NE(makeCustomPresetFile(preset, ctx, {}, blank, {"", {"dimmer"}, true, false}), "");
    // One file for each of the four cases, so the blank name has left nothing behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(colorFolder()), fs::directory_iterator()), 4);
}

TEST_F(PresetWriterTest, ReplacesTheOldFileWholeAndKeepsItWhenWritingFails)
{
    ASSERT_EQ(write("Mix", {"", {"dimmer", "red", "green"}, true, false}), "");
    // Four dimmer records and two for red and green make six.
    ASSERT_EQ(fs::file_size(lastPath), 6 * UsfFile::kRecordSize + UsfFile::kTrailerSize);
    ASSERT_EQ(write("Mix", {"", {"color"}, true, false}), "");
    // The second preset is shorter, so the exact size shows that nothing of the old file is left
    // at its end.
    EXPECT_EQ(fs::file_size(lastPath), 2 * UsfFile::kRecordSize + UsfFile::kTrailerSize);

    const std::string before = test::readFileBytes(lastPath);
    {
        // Kept in its own block so that the failing saves end before the old file is compared.
        test::FailingSaves failing;
        const std::string error = write("Mix", {"", {"dimmer"}, true, false});
        EXPECT_EQ(error.rfind("error generating presets:", 0), 0u) << error;
    }
    EXPECT_EQ(test::readFileBytes(lastPath), before);
    EXPECT_NE(test::readFileBytes(dir.path() / "app.log").find("error generating presets:"), std::string::npos);
}

TEST_F(PresetWriterTest, NoRecordIsAnEmptyFile)
{
    // Either no channel is asked for or one that yields no record. The file then has no trailer
    // either, and PresetTabReader deletes such an empty file when it reads the folder.
    for (const std::vector<std::string>& channels : {std::vector<std::string>{}, std::vector<std::string>{"zoom"}}) {
        ASSERT_EQ(write("None", {"", channels, true, false}), "");
        EXPECT_EQ(fs::file_size(lastPath), 0u);
    }
    preset.currentTypeName = "Video"; // no folder of that name
    EXPECT_NE(write("Clip", {"", {"dimmer"}, true, false}), "");
}

} // namespace
} // namespace brillor
