// Which presets a palette tab shows for the selection, where their buttons go and how they
// look, and how the read gets past damaged preset files.
#include "engine/palettes/PresetTabReader.h"

#include "engine/core/TickErrorLog.h"
#include "engine/palettes/UsfFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace brillor {
namespace {

using test::TempDir;

// Builds the predicates the filter asks about a fixture. The set is captured by value, so the
// returned function outlives the argument, and an empty set gives a predicate that is false for
// every fixture.
std::function<bool(int32_t)> among(std::set<int32_t> fixtures)
{
    return [fixtures](int32_t f) { return fixtures.count(f) > 0; };
}

TEST(PresetTabFilter, EverySelectedFixtureMustBeListedUpToTheFirstEntryThatNamesNone)
{
    // Fixtures 3 and 5 are the ones that must be found. An extra 7 does no harm and blanks before
    // a number are skipped. In "3,0,5," and "3,11,5," the reading stops at the entry outside 1 to
    // 10, so the 5 behind it is not seen and the preset stays hidden.
    struct Case {
        const char* list;
        bool shown;
    };
    // Selection {3, 5} of ten fixtures; no colour mixing.
    for (const Case& c : {Case{"3,5,7,", true}, Case{" 3, 5,", true}, Case{"3,", false}, Case{"5,7,", false},
                          Case{"3,0,5,", false}, Case{"3,11,5,", false}, Case{"", false}}) {
        SCOPED_TRACE(c.list);
        // "Red" is not a number and no fixture mixes colours, so the list alone decides here.
        EXPECT_EQ(presetAppliesToSelection(c.list, "Red", 10, among({3, 5}), among({})), c.shown);
    }
    // Nothing selected: nothing applies.
    EXPECT_FALSE(presetAppliesToSelection("3,5,", "Red", 10, among({}), among({})));
}

TEST(PresetTabFilter, AColourNumberAppliesToColourMixersButTheLastComparedFixtureDecides)
{
    // Fixtures are compared from the highest number down, so fixture 2 has the last word.
    EXPECT_FALSE(presetAppliesToSelection("9,", "255", 10, among({2, 7}), among({7})));
    // The list "9," names neither selected fixture. Fixture 7 is compared first and fails, then
    // fixture 2 passes as a colour mixer and its result stands. With the mixer on 7 instead, as
    // above, the same order ends in a refusal.
    EXPECT_TRUE(presetAppliesToSelection("9,", "255", 10, among({2, 7}), among({2})));
    // An empty list does not rule out a colour number: the one selected fixture mixes colours, and
    // that is enough.
    EXPECT_TRUE(presetAppliesToSelection("", "16711680", 10, among({4}), among({4})));
    // Only a plain number is a colour name.
    for (const char* name : {"0255", "255.0", " 255", "255 ", "Red", "-5", "16777216"}) {
        // The list is empty and fixture 4 is a mixer, so only the name can cause the refusal.
        // 16777216 is one past 0xFFFFFF, the highest 24-bit colour, and -5 lies below the range.
        SCOPED_TRACE(name);
        EXPECT_FALSE(presetAppliesToSelection("", name, 10, among({4}), among({4})));
    }
}

TEST(PresetTabFilter, PlainNumbers)
{
    // A plain number is written just as the integer would print. "-7" passes here although the
    // filter above refuses "-5" as a colour: the colour range is a separate condition.
    for (const char* plain : {"0", "255", "16777215", "-7"})
        EXPECT_TRUE(isPlainNumber(plain)) << plain;
    // Each of these could be read as a number, wholly or in part, except the empty text, but none
    // is the form in which an integer prints.
    for (const char* other : {"", "0255", "255.0", "2e3", "+5", "-0", "12a", " 1"})
        EXPECT_FALSE(isPlainNumber(other)) << other;
}

TEST(PresetButtonLook, FollowsTheCaption)
{
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "images");
    // Two bytes are no complete picture, so the look must depend on finding the file and not on
    // decoding it.
    std::ofstream(dir.path() / "images" / "gobo.bmp") << "BM";
    std::ofstream(dir.path() / "images" / "x.bmp") << "BM";
    // This one lies beside the images folder, not in it, so finding it would mean that a caption
    // had led out of the folder.
    std::ofstream(dir.path() / "secret.bmp") << "BM";
    // The label starts visible, so a case can tell a branch that hides it from one that leaves it
    // alone.
    auto look = [&](const std::string& caption) {
        PresetButton b;
        b.caption = caption;
        b.labelVisible = true;
        applyButtonLook(b, dir.path() / "images");
        return b;
    };
    // Both colours take the number in the caption, so the digits blend into the swatch.
    const PresetButton swatch = look("16711680");
    EXPECT_EQ(swatch.look, LabelLookKind::Swatch);
    EXPECT_EQ(swatch.foreColour, 16711680);
    EXPECT_EQ(swatch.backColour, 16711680);

    // The caption and the file differ in case. The match ignores that, and the path keeps the name
    // as it is on disk.
    const PresetButton picture = look("Gobo.BMP");
    EXPECT_EQ(picture.look, LabelLookKind::Picture);
    EXPECT_TRUE(picture.pictureVisible);
    EXPECT_FALSE(picture.labelVisible);
    EXPECT_EQ(picture.picturePath, dir.path() / "images" / "gobo.bmp");

    // The look is still Picture, because the caption names one. With no file to show, the label
    // has to stay visible or the button would be blank.
    const PresetButton missing = look("nothere.bmp");
    EXPECT_EQ(missing.look, LabelLookKind::Picture);
    EXPECT_FALSE(missing.pictureVisible);
    EXPECT_TRUE(missing.labelVisible);
    EXPECT_EQ(missing.foreColour, 0xFFFFFF);
    EXPECT_EQ(missing.backColour, 0xFFFFFF);

    // A name leading elsewhere is taken by its file-name part, inside images.
    EXPECT_EQ(look("..\\x.bmp").picturePath, dir.path() / "images" / "x.bmp");
    // Cut to its file name this is "secret.bmp", which images does not hold. The path stays empty
    // although a file of that name lies one level up; the absolute path below ends the same way.
    EXPECT_TRUE(look("..\\secret.bmp").picturePath.empty());
    EXPECT_TRUE(look((dir.path() / "secret.bmp").string()).picturePath.empty());

    // Digits at the end of a text that is no number: the look stays.
    EXPECT_EQ(look("Gobo 1234").look, LabelLookKind::Default);
    const PresetButton text = look("Deep Red");
    EXPECT_EQ(text.look, LabelLookKind::Text);
    EXPECT_EQ(text.foreColour, 0xFFFFFF);
    EXPECT_EQ(text.backColour, 0);
    EXPECT_EQ(look("").look, LabelLookKind::Default);
}

class PresetTabReaderTest : public ::testing::Test {
protected:
    // The folder has to exist before a preset is written or listed, as FileList::setPath returns
    // false for a missing one.
    void SetUp() override { std::filesystem::create_directories(folder()); }
    std::filesystem::path folder() const { return dir.path() / "Color"; }

    // Writes a preset with a single record. The default list "1," matches the default selection
    // {1}, so a preset is shown unless a test passes another list.
    void preset(const std::string& file, const std::string& name, const std::string& list = "1,",
                const std::string& representation = "", const std::string& channel = "color")
    {
        PresetFile p;
        p.trailer.presetName = name;
        p.trailer.fixtureNumberList = list;
        p.trailer.representation = representation;
        p.records.push_back(PresetChannelRecord{"Head", 1, 10, 1, std::nullopt, channel});
        // A failed ASSERT leaves only this helper. The test that called it runs on, already marked
        // as failed.
        ASSERT_EQ(UsfFile::write(folder() / file, p), "");
    }
    // The folder is listed anew on every call, so the files must be written first. The predicate
    // looks at the selected member when it is asked, and no fixture mixes colours, which leaves
    // the decision to the fixture lists.
    PresetTab read(bool colorTab = false, int32_t width = 9000)
    {
        FileList list;
        list.setPattern("*.USF");
        EXPECT_TRUE(list.setPath(folder()));
        PresetTabInput in;
        in.fixtureCount = 4;
        in.isSelected = [this](int32_t f) { return selected.count(f) > 0; };
        in.hasColorMixer = [](int32_t) { return false; };
        in.windowWidth = width;
        in.colorTab = colorTab;
        in.imagesFolder = dir.path() / "images";
        // Same file as the one ASavedPlaceNeedsBothCoordinates saves to; a different path here
        // would lose the saved places.
        in.positions = PresetPositions(dir.path() / "Color" / "presetPageSetting.ini");
        // Empty unless a test sets it. The reader then deletes from disk itself, as
        // AnEmptyPresetFileIsDeletedOnce shows.
        in.removeFile = removeFile;
        return PresetTabReader::readInPalettePresets(list, in, log);
    }
    std::vector<std::string> shownNames(const PresetTab& tab) const
    {
        std::vector<std::string> names;
        // Button 0 is Create New and stands for no preset, so it is left out.
        for (const auto& [i, b] : tab.buttons)
            if (i > 0 && b.shown)
                names.push_back(b.presetName);
        return names;
    }

    TempDir dir;
    std::set<int32_t> selected{1};
    struct Log final : TickErrorLog {
        std::vector<std::string> lines;
        void logError(std::string_view text) override { lines.emplace_back(text); }
    } log;
    // Bound to a member of log, so it must be declared after it.
    std::vector<std::string>& logged = log.lines;
    std::function<bool(const std::filesystem::path&)> removeFile;
};

TEST_F(PresetTabReaderTest, AnEmptyFolderHasOnlyTheCreateNewButton)
{
    const PresetTab tab = read();
    ASSERT_EQ(tab.buttons.size(), 1u);
    EXPECT_TRUE(tab.buttons.at(0).pictureVisible);
    EXPECT_FALSE(tab.buttons.at(0).labelVisible);
    // The names are indexed by button number. Even with no preset there are two blank entries, for
    // index 0 and index 1.
    EXPECT_EQ(tab.presetChannelNames, (std::vector<std::string>{"", ""}));
}

TEST_F(PresetTabReaderTest, ShownPresetsGoInRowsAndTheHiddenOnesDrawNothing)
{
    // The mixed case in the file names checks that the order and the extension match ignore it.
    // Blue lists only fixture 2, which is not selected, so it is read but not shown.
    preset("a.USF", "Amber");
    preset("b.usf", "Blue", "2,");
    preset("C.USF", "Cyan");
    preset("d.USF", "Deep");
    const PresetTab tab = read(false, 3500);
    EXPECT_EQ(shownNames(tab), (std::vector<std::string>{"Amber", "Cyan", "Deep"}));
    // Beside Create New (180 + 750 + 150), then the wrap past 3500 - 1050.
    EXPECT_EQ(tab.buttons.at(1).label, (TwipRect{1080, 1065, 750, 750}));
    // The frame starts 25 twips left of the label.
    EXPECT_EQ(tab.buttons.at(1).frame.left, 1055);
    // Blue keeps button number 2 but takes no place in the row, so Cyan follows Amber directly:
    // 1080 + 750 + 150 = 1980.
    EXPECT_EQ(tab.buttons.at(3).label.left, 1980);
    // The next place would be 1980 + 900 = 2880, past the limit of 2450, so Deep starts a new row
    // at left 200 and one row step down: 1065 + 1050 = 2115.
    EXPECT_EQ(tab.buttons.at(4).label, (TwipRect{200, 2115, 750, 750}));
    const PresetButton& blue = tab.buttons.at(2);
    EXPECT_EQ(blue.borderStyle, 0);
    EXPECT_FALSE(blue.labelVisible);
    EXPECT_FALSE(blue.pictureVisible);
    // The frame counts as visible but has no border, and the label and picture are off, so nothing
    // of the button is seen.
    EXPECT_TRUE(blue.frameVisible);
    // Index 3 is Cyan: the hidden Blue still uses up an index here.
    EXPECT_EQ(tab.presetChannelNames.at(3), "color");
}

TEST_F(PresetTabReaderTest, ALongPresetIsReadWhereItsTextsLie)
{
    PresetFile p;
    p.trailer.presetName = "Wide";
    p.trailer.fixtureNumberList = "1,";
    p.trailer.representation = "Wide Look";
    for (int k = 0; k < 300; ++k) // far beyond one read's worth
        p.records.push_back(PresetChannelRecord{"Head", 1, k % 256, 1, std::nullopt, k == 0 ? "dimmer" : "other"});
    ASSERT_EQ(UsfFile::write(folder() / "w.USF", p), "");
    // Guards the premise of the test: if records became smaller, the file might fit in 64 KiB and
    // the test would prove nothing.
    ASSERT_GT(std::filesystem::file_size(folder() / "w.USF"), 64u * 1024u);
    const PresetTab tab = read();
    ASSERT_EQ(shownNames(tab), (std::vector<std::string>{"Wide"}));
    EXPECT_EQ(tab.buttons.at(1).caption, "Wide Look");
    // Only the first record says "dimmer", so the channel name comes from that one and not from a
    // later record.
    EXPECT_EQ(tab.presetChannelNames.at(1), "dimmer");
}

TEST_F(PresetTabReaderTest, TheColorTabStartsBelowCreateNew)
{
    preset("a.USF", "Amber");
    const PresetTab tab = read(true);
    // Without the color tab flag this button would stand at 1080, beside Create New. Here it opens
    // a row of its own, one row step of 1050 lower.
    EXPECT_EQ(tab.buttons.at(1).label.left, 200);
    EXPECT_EQ(tab.buttons.at(1).label.top, 1065 + 1050);
}

TEST_F(PresetTabReaderTest, ASavedPlaceNeedsBothCoordinates)
{
    preset("a.USF", "Amber");
    preset("b.USF", "Blue");
    PresetPositions positions(folder() / "presetPageSetting.ini");
    // The top comes before the left: 3000, 4000 is read back as left 4000 and top 3000.
    ASSERT_TRUE(positions.savePresetPosition("Amber", 3000, 4000));
    // A zero counts as not saved, so Blue's left of 5000 is ignored too.
    ASSERT_TRUE(positions.savePresetPosition("Blue", 0, 5000));
    const PresetTab tab = read();
    EXPECT_EQ(tab.buttons.at(1).label, (TwipRect{4000, 3000, 750, 750}));
    EXPECT_EQ(tab.buttons.at(1).picture.left, 4000);
    // At a saved place the frame lies 30 twips outside the label, not the 25 of the row layout.
    EXPECT_EQ(tab.buttons.at(1).frame.left, 3970);
    EXPECT_EQ(tab.buttons.at(1).frame.top, 2970);
    EXPECT_TRUE(tab.buttons.at(1).labelVisible);
    // Row layout: beside Amber's row place (1080), not at its saved one.
    EXPECT_EQ(tab.buttons.at(2).label.left, 1080 + 900);
}

TEST_F(PresetTabReaderTest, AShortPresetFileIsPassedOverWithOneLogLine)
{
    preset("a.USF", "Amber");
    // Not empty, so it must not be deleted, yet too short to be a preset.
    test::writeFileBytes(folder() / "b.USF", std::string(100, 'x'));
    preset("c.USF", "Cyan");
    const PresetTab tab = read();
    EXPECT_EQ(shownNames(tab), (std::vector<std::string>{"Amber", "Cyan"}));
    // The number of the damaged file stays a gap, and the presets after it are still read.
    EXPECT_FALSE(tab.buttons.count(2));
    ASSERT_EQ(logged.size(), 1u);
    // rfind with position 0 finds the text only at the very start, so this is a prefix check.
    EXPECT_EQ(logged[0].rfind("Error in reading palletes", 0), 0u) << logged[0];
    EXPECT_NE(logged[0].find("State:33"), std::string::npos);
    EXPECT_NE(logged[0].find("b.USF"), std::string::npos);
}

TEST_F(PresetTabReaderTest, AnEmptyPresetFileIsDeletedOnce)
{
    preset("a.USF", "Amber");
    test::writeFileBytes(folder() / "b.USF", "");
    preset("c.USF", "Cyan");
    // No removeFile is set, so the deletion happens on the real file.
    EXPECT_EQ(shownNames(read()), (std::vector<std::string>{"Amber", "Cyan"}));
    EXPECT_FALSE(std::filesystem::exists(folder() / "b.USF"));
}

TEST_F(PresetTabReaderTest, AnEmptyPresetFileThatCannotGoIsTriedOnceAndPassedOver)
{
    preset("a.USF", "Amber");
    test::writeFileBytes(folder() / "b.USF", "");
    preset("c.USF", "Cyan");
    int attempts = 0;
    // Stands in for a file that cannot be deleted: it reports failure and leaves the file there.
    // The counter would show a reader that kept retrying the same file.
    removeFile = [&](const std::filesystem::path& file) {
        EXPECT_EQ(file.filename(), "b.USF");
        ++attempts;
        return false;
    };
    EXPECT_EQ(shownNames(read()), (std::vector<std::string>{"Amber", "Cyan"}));
    EXPECT_EQ(attempts, 1);
    EXPECT_TRUE(std::filesystem::exists(folder() / "b.USF"));
}

TEST(FileList, MatchesAndSortsIgnoringCase)
{
    TempDir dir;
    for (const char* name : {"b.usf", "A.USF", "c.txt", "C.Usf"})
        test::writeFileBytes(dir.path() / name, "x");
    // A folder whose name fits the pattern must not turn up among the files.
    std::filesystem::create_directories(dir.path() / "d.USF");
    FileList list;
    list.setPattern("*.USF");
    ASSERT_TRUE(list.setPath(dir.path()));
    EXPECT_EQ(list.entries(), (std::vector<std::string>{"A.USF", "b.usf", "C.Usf"}));
    // A failed setPath leaves the earlier path in place, as the next line checks.
    EXPECT_FALSE(list.setPath(dir.path() / "missing"));
    EXPECT_EQ(list.path(), dir.path());
}

} // namespace
} // namespace brillor
