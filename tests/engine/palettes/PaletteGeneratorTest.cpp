// Writing the generated palettes' preset files, and the regenerate command around it.
#include "engine/palettes/PaletteGenerator.h"

#include "engine/core/BinaryIo.h"
#include "engine/palettes/PaletteFolders.h"
#include "engine/palettes/PaletteProperties.h"
#include "engine/palettes/UsfFile.h"
#include "engine/show/DeskPresetEvents.h"
#include "engine/show/ShowContext.h"
#include "engine/show/clsPalettePreset.h"
#include "support/ScriptedPrompter.h"
#include "support/SmallPresetShow.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace brillor {
namespace {

namespace fs = std::filesystem;
using test::SmallPresetShow;

// A head (fixture 1: colour, gobo, shutter, dimmer on 1-4) and a scanner (fixture 2: colour
// and shutter on 11-12) whose wheels share some names.
class PaletteGeneratorTest : public ::testing::Test {
protected:
    // The numbers given to range are the channel within the type, the range's place on that
    // channel, its name, and its lowest and highest value. The two types share "Red" and "Closed"
    // at different values, so a test can tell whose range a record was taken from.
    PaletteGeneratorTest()
    {
        ShowState& show = ctx.show;
        show.channelCount = 512;
        show.redimForMoreUniverses(512);
        show.currentConfigurationFile = "Demo.ACF";
        ClsFixture& head = SmallPresetShow::typeIn(show, 1, "Head", {"color", "gobo", "shutter", "dimmer"});
        SmallPresetShow::range(head, 1, 1, "Red", 10, 19);
        SmallPresetShow::range(head, 1, 2, "Blue/Green", 20, 29);
        SmallPresetShow::range(head, 1, 3, "Deep.Red", 30, 39);
        SmallPresetShow::range(head, 1, 4, "Deep.Blue", 40, 49);
        SmallPresetShow::range(head, 2, 1, "Stars.bmp", 8, 15);
        SmallPresetShow::range(head, 3, 1, "Closed", 0, 7);
        SmallPresetShow::range(head, 3, 2, "Strobe/Fast", 16, 131);
        SmallPresetShow::range(head, 4, 1, "Full", 0, 255);
        ClsFixture& scanner = SmallPresetShow::typeIn(show, 2, "Scanner", {"color", "shutter"});
        SmallPresetShow::range(scanner, 1, 1, "Red", 50, 59);
        SmallPresetShow::range(scanner, 2, 1, "Closed", 3, 5);
        place(1, "Head", 1, 1);
        place(2, "Scanner", 2, 11);
        show.fixtureCount = 2;
        // Generation asks the operator when the Shutter folder is missing, so the folders are made
        // before a test generates.
        folders.make();
    }
    // A fixture's channel c lands on DMX channel start + c - 1: the scanner starts at 11, so its
    // shutter on channel 2 is DMX channel 12.
    void place(int f, const std::string& name, int16_t type, int32_t start)
    {
        PlacedFixture& p = ctx.show.fixtures[static_cast<std::size_t>(f)];
        p.fixtureNames = name;
        p.fixtureType = type;
        p.fixtureStartChannel = start;
    }
    // Gathers the property names from the show first, because createPaletteFiles works from what
    // the preset has collected. The result names the presets left out, as "Color/Amber".
    std::vector<std::string> generate()
    {
        addPropertiesToCollection(preset, ctx.show);
        return createPaletteFiles(preset, ctx);
    }
    PresetFile read(const char* type, const char* name) const
    {
        // A file that cannot be read fails the expectation with its error, and the test then goes
        // on with whatever the result holds.
        UsfFile::ReadResult r = UsfFile::read(folders.presetFile(type, name));
        EXPECT_TRUE(r.ok) << type << "/" << name << ": " << r.error;
        return r.decoded.preset;
    }

    // The order matters: ctx and folders are built from dir's path, ctx also from prompter, and
    // preset from desk.
    test::TempDir dir;
    test::ScriptedPrompter prompter;
    ShowContext ctx{dir.path(), prompter};
    PaletteFolders folders{dir.path(), "Demo.ACF"};
    DeskPresetEvents desk;
    clsPalettePreset preset{desk};
};

TEST_F(PaletteGeneratorTest, NamesBecomeSafeFileNamesWithoutTheirExtension)
{
    // A slash becomes a plus and a colon a semicolon, outer blanks go, and the name is cut at its
    // last dot, whether or not a real extension follows: "Deep.Red" becomes "Deep". A dot in first
    // place does not cut, or ".hidden" would leave nothing.
    const struct {
        const char* property;
        const char* name;
    } cases[] = {{"Red", "Red"},           {"Blue/Green", "Blue+Green"}, {"Stars.bmp", "Stars"},
                 {" a:b ", "a;b"},         {"Deep.Red", "Deep"},         {".hidden", ".hidden"}};
    for (const auto& c : cases)
        EXPECT_EQ(generatedPresetName(c.property), c.name) << c.property;
}

TEST_F(PaletteGeneratorTest, ColourPresetsRecordEachFixtureAtItsOwnRange)
{
    // Starts from another type so that the last check can show generation leaving "Color" behind.
    preset.currentTypeName = "Gobo";
    generate();
    const PresetFile red = read("Color", "Red");
    ASSERT_EQ(red.records.size(), 2u);
    EXPECT_EQ(red.records[0].fixtureNumber, 1);
    EXPECT_EQ(red.records[0].dmxChannel, 1);
    // The value recorded is the low end of the fixture's own range: 10 from the head's 10 to 19,
    // and 50 from the scanner's 50 to 59.
    EXPECT_EQ(red.records[0].value, 10);
    EXPECT_EQ(red.records[1].dmxChannel, 11);
    EXPECT_EQ(red.records[1].value, 50);
    // Each number is followed by a comma, the last one too.
    EXPECT_EQ(red.trailer.fixtureNumberList, "1, 2,");
    EXPECT_EQ(red.trailer.representation, "Red");
    // A colour's trailer holds the cleaned name, "Blue+Green", whereas a shutter's trailer keeps
    // the slash.
    EXPECT_EQ(read("Color", "Blue+Green").trailer.presetName, "Blue+Green");
    // Two names up to their last dot share one file.
    EXPECT_EQ(read("Color", "Deep").trailer.presetName, "Deep");
    EXPECT_FALSE(fs::exists(folders.presetFile("Color", "Deep.Red")));
    // A gobo keeps its picture's extension as its look.
    const PresetFile stars = read("Gobo", "Stars");
    EXPECT_EQ(stars.trailer.presetName, "Stars");
    EXPECT_EQ(stars.trailer.representation, "Stars.bmp");
    // Only the head has a dimmer, so this preset holds one record.
    EXPECT_EQ(read("Beam", "Full").records.size(), 1u);
    EXPECT_EQ(preset.currentTypeName, "Color");
}

TEST_F(PaletteGeneratorTest, ShutterPresetsHoldEveryShutterFixture)
{
    generate();
    const PresetFile strobe = read("Shutter", "Strobe+Fast");
    // Only the head has "Strobe/Fast", yet the scanner gets a record as well, with the property
    // "none" and value 0. The trailer's list is what tells the two apart: it names fixture 1
    // alone.
    ASSERT_EQ(strobe.records.size(), 2u);
    EXPECT_EQ(strobe.trailer.presetName, "Strobe/Fast");
    EXPECT_EQ(strobe.trailer.representation, "Strobe/Fast");
    EXPECT_EQ(strobe.trailer.fixtureNumberList, "1,");
    EXPECT_EQ(strobe.records[0].propertyName, "Strobe/Fast");
    EXPECT_EQ(strobe.records[0].value, 16);
    EXPECT_EQ(strobe.records[0].channelName, "shutter");
    EXPECT_EQ(strobe.records[1].fixtureNumber, 2);
    EXPECT_EQ(strobe.records[1].dmxChannel, 12);
    EXPECT_EQ(strobe.records[1].propertyName, "none");
    EXPECT_EQ(strobe.records[1].value, 0);
    const PresetFile closed = read("Shutter", "Closed");
    EXPECT_EQ(closed.trailer.fixtureNumberList, "1, 2,");
    // The scanner has a "Closed" of its own, from 3 to 5, so here it is recorded at 3 and listed
    // in the trailer.
    EXPECT_EQ(closed.records[1].value, 3);
}

TEST_F(PaletteGeneratorTest, ALargeShowsFilesAreTheCodecsOwnBytesWithTheListCutAtItsField)
{
    // Enough fixtures for the fixture lists to overflow their field, names outside ASCII.
    constexpr int kFixtures = 700;
    ShowState& show = ctx.show;
    show.channelCount = 4096;
    show.redimForMoreUniverses(show.channelCount);
    // Odd fixtures are heads and even ones scanners, four channels apart. Fixture 700 starts at 1
    // + 4 * 699 = 2797 and ends by 2800, inside the 4096 channels set above.
    for (int f = 1; f <= kFixtures; ++f)
        place(f, (f % 2 ? "T\u00eate " : "Scanner ") + std::to_string(f), static_cast<int16_t>(f % 2 ? 1 : 2), 1 + 4 * (f - 1));
    show.fixtureCount = kFixtures;
    generate();
    int files = 0;
    for (const char* folder : {"Color", "Gobo", "Shutter", "Beam"})
        for (const auto& entry : fs::directory_iterator(folders.folder(folder))) {
            const std::string bytes = test::readFileBytes(entry.path());
            ASSERT_FALSE(bytes.empty()) << entry.path();
            PresetFile decoded = UsfFile::decode(bytes).preset;
            // The list is read without the blank it starts with.
            decoded.trailer.fixtureNumberList.insert(0, " ");
            // Decoding a file and encoding it again must give the same bytes. A difference means
            // that generation lays out some field in another way than the codec does.
            const std::string again = UsfFile::encode(decoded);
            // Where the bytes part, if they do: the whole files are too long to show.
            const auto parted = std::mismatch(again.begin(), again.end(), bytes.begin(), bytes.end());
            EXPECT_TRUE(again == bytes) << entry.path() << " from byte " << (parted.first - again.begin()) << " of "
                                        << bytes.size();
            ++files;
        }
    // Color holds Red, Blue+Green and Deep, Gobo holds Stars, Shutter holds Closed and
    // Strobe+Fast, and Beam holds Full: 3 + 1 + 2 + 1 = 7. The count also keeps the loop from
    // passing over empty folders.
    EXPECT_EQ(files, 7);
    const PresetFile red = read("Color", "Red");
    ASSERT_EQ(red.records.size(), static_cast<std::size_t>(kFixtures));
    EXPECT_EQ(red.records[0].fixtureName, "T\u00eate 1");
    EXPECT_EQ(red.records[1].fixtureName, "Scanner 2");
    // Fixture 2 starts at 1 + 4 * 1 = 5 and is a scanner, so its Red is 50.
    EXPECT_EQ(red.records[1].dmxChannel, 5);
    EXPECT_EQ(red.records[1].value, 50);
    std::vector<int32_t> all(kFixtures);
    for (int f = 1; f <= kFixtures; ++f)
        all[static_cast<std::size_t>(f - 1)] = f;
    const std::string stored = UsfFile::storedFixtureList(fixtureListText(all));
    // Makes sure that the list really was cut. With too few fixtures the comparison below would
    // say nothing about the limit.
    ASSERT_LT(stored.size(), fixtureListText(all).size());
    // The stored text starts with a blank that reading drops, so the expected list drops its first
    // character.
    EXPECT_EQ(red.trailer.fixtureNumberList, stored.substr(1));
    // Shutter presets list only the fixtures at the name, but hold every shutter fixture.
    const PresetFile strobe = read("Shutter", "Strobe+Fast");
    EXPECT_EQ(strobe.records.size(), static_cast<std::size_t>(kFixtures));
    EXPECT_EQ(strobe.records[0].propertyName, "Strobe/Fast");
    EXPECT_EQ(strobe.records[1].propertyName, "none");
}

// Every preset file generation writes holds a record; a name no placed fixture carries gives
// no file, and the operator is told which.
TEST_F(PaletteGeneratorTest, ANameNoPlacedFixtureCarriesIsNotWrittenAndTheOperatorIsTold)
{
    // A type in the show's table that no fixture uses: its names reach the lists.
    ClsFixture& spare = SmallPresetShow::typeIn(ctx.show, 3, "Spare", {"color", "dimmer"});
    SmallPresetShow::range(spare, 1, 1, "Amber", 60, 69);
    SmallPresetShow::range(spare, 2, 1, "Half", 0, 127);
    ctx.show.fixtureTypeCount = 3;
    const struct {
        const char* what;
        int16_t fixtures;
        std::vector<std::string> written, absent, told;
    } cases[] = {
        {"two fixtures placed",
         2,
         {"Color/Red", "Gobo/Stars", "Beam/Full", "Shutter/Closed"},
         {"Color/Amber", "Beam/Half"},
         {"Color/Amber", "Beam/Half"}},
        // Without fixtures no shutter preset is even made.
        {"no fixture placed",
         0,
         {},
         {"Color/Red", "Color/Amber", "Gobo/Stars", "Beam/Full", "Shutter/Closed"},
         {"Color/Red", "Color/Amber", "Gobo/Stars", "Beam/Full"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Files written in the case before would otherwise pass as written in this one, or break
        // the check for absent ones.
        folders.deletePresets();
        prompter.asked.clear();
        // The names come from the type table, not from the placed fixtures. With a count of 0, Red
        // and Stars are therefore still tried, found to have no record and reported.
        ctx.show.fixtureCount = c.fixtures;
        // The generation after a patch only logs what it left out, and answers it.
        EXPECT_THAT(generate(), ::testing::IsSupersetOf(c.told));
        EXPECT_TRUE(prompter.messages().empty());
        // The parent of the Color folder is the show's own folder, so the walk covers the folders
        // of the other types too.
        for (const auto& entry : fs::recursive_directory_iterator(folders.folder("Color").parent_path()))
            if (entry.is_regular_file()) {
                const UsfFile::ReadResult r = UsfFile::read(entry.path());
                EXPECT_TRUE(r.ok && !r.decoded.preset.records.empty()) << entry.path() << " " << r.error;
            }
        // Splits "Color/Red" at its first slash into the type "Color" and the name "Red", then
        // asks for that preset's path.
        const auto fileOf = [&](const std::string& preset) {
            const std::size_t slash = preset.find('/');
            return folders.presetFile(preset.substr(0, slash), preset.substr(slash + 1));
        };
        for (const std::string& preset : c.written)
            EXPECT_TRUE(fs::exists(fileOf(preset))) << preset;
        for (const std::string& preset : c.absent)
            EXPECT_FALSE(fs::exists(fileOf(preset))) << preset;
        // The operator's own regenerate command tells in one message.
        struct Around final : PaletteRegenerationPort {
            void showWorking(bool) override {}
            void openColorTab() override {}
        } around;
        // The answer "7" generates without deleting first, so this second pass leaves out the same
        // names as generate did above.
        createPalletes(preset, ctx, "7", around);
        const std::vector<std::string> messages = prompter.messages();
        // The generation above showed no message and the prompter was cleared before it, so the
        // one message found here comes from the command.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(" generated presets were not written"), std::string::npos) << messages[0];
        // Each name left out stands at the start of a line of its own.
        for (const std::string& preset : c.told)
            EXPECT_NE(messages[0].find("\n" + preset), std::string::npos) << preset << " in " << messages[0];
        for (const std::string& preset : c.written)
            EXPECT_EQ(messages[0].find(preset), std::string::npos) << preset << " in " << messages[0];
    }
}

TEST_F(PaletteGeneratorTest, TheLastWrittenPresetIsNotDeletedByTheNextRun)
{
    // Another dialog may have left a preset's path here: generation never deletes it.
    const fs::path kept = folders.presetFile("Position", "Centre");
    ASSERT_EQ(UsfFile::write(kept, PresetFile{{PresetChannelRecord{"Head", 1, 128, 1, std::nullopt, "pan"}}, {}}),
              "");
    // Plants the path of an unrelated preset where generation keeps the path it wrote last. The
    // file must survive, and the path must have moved on afterwards.
    ctx.show.lastDialogPath = kept.string();
    generate();
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_NE(ctx.show.lastDialogPath, kept.string()); // it follows the files written
}

TEST_F(PaletteGeneratorTest, AShutterOnTheLastChannelIsPassedOverAndTheRestGenerated)
{
    // Index 36 is channel 37, the type's last. The "x" roles only fill the channels between, and
    // the zoom on channel 1 carries a range so that there is a Beam preset to look for.
    std::vector<std::string> roles(37, "x");
    roles[36] = "shutter";
    roles[0] = "zoom";
    ClsFixture& odd = SmallPresetShow::typeIn(ctx.show, 3, "Odd", roles);
    SmallPresetShow::range(odd, 1, 1, "Wide", 0, 99);
    place(3, "Odd", 3, 100);
    ctx.show.fixtureCount = 3;
    generate();
    // The odd shutter must not raise the question about a bad fixture profile.
    EXPECT_TRUE(prompter.asked.empty());
    const PresetFile closed = read("Shutter", "Closed");
    ASSERT_EQ(closed.records.size(), 3u);
    // The fixture starts at 100, so its channel 37 is 100 + 37 - 1 = 136. No range was given to
    // that channel, hence the record with "none" below.
    EXPECT_EQ(closed.records[2].dmxChannel, 136);
    EXPECT_EQ(closed.records[2].propertyName, "none");
    EXPECT_EQ(read("Beam", "Wide").records.size(), 1u);
}

TEST_F(PaletteGeneratorTest, AMissingShutterFolderAsksToTryAgain)
{
    for (MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        SCOPED_TRACE(answer == MessageAnswer::Yes ? "Yes" : "No");
        fs::remove_all(folders.folder("Shutter"));
        // With Beam gone as well, a preset found there later shows that generation was carried
        // through after the question. Both folders are removed on each pass, so the outcome of one
        // answer cannot leak into the other.
        fs::remove_all(folders.folder("Beam"));
        prompter.asked.clear();
        prompter.messageAnswers = {answer};
        generate();
        // One question for either answer: No gives up, and after Yes the second attempt succeeds
        // and has nothing more to ask.
        ASSERT_EQ(prompter.asked.size(), 1u);
        const std::string& text = prompter.asked[0].text;
        // A search backwards from position 0 can only match at the start, so this checks that the
        // text begins with the message.
        EXPECT_EQ(text.rfind("Error Updating Palette Files, Most common Cause is a bad fixture profile: Would you "
                             "like to try again? error:",
                             0),
                  0u)
            << text;
        EXPECT_NE(text.find(" file: "), std::string::npos);
        EXPECT_NE(text.find("Shutter"), std::string::npos);
        // On Yes both files exist although their folders were removed above, so the new attempt
        // has to make the folders again. On No neither file appears.
        EXPECT_EQ(fs::exists(folders.presetFile("Beam", "Full")), answer == MessageAnswer::Yes);
        EXPECT_EQ(fs::exists(folders.presetFile("Shutter", "Closed")), answer == MessageAnswer::Yes);
    }
}

TEST_F(PaletteGeneratorTest, RegenerateCommandFollowsTheAnswer)
{
    // No range in this show is named "Old", so generation cannot write this file again. Its
    // presence tells whether the old presets were deleted.
    const fs::path stale = folders.presetFile("Color", "Old");
    struct Around final : PaletteRegenerationPort {
        std::vector<std::string> calls;
        void showWorking(bool shown) override { calls.push_back(shown ? "working" : "done"); }
        void openColorTab() override { calls.push_back("color tab"); }
    } around;
    const std::vector<std::string>& calls = around.calls;
    ASSERT_EQ(UsfFile::write(stale, PresetFile{}), "");
    // The answer "2" does nothing: no window call is made and no preset is written.
    createPalletes(preset, ctx, "2", around);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(fs::exists(folders.presetFile("Color", "Red")));
    // The answer "7" generates over what is there and leaves the stale file in place.
    createPalletes(preset, ctx, "7", around);
    EXPECT_TRUE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(folders.presetFile("Color", "Red")));
    // The answer "6" deletes the old presets before it generates, so the stale file goes and Red
    // is back.
    createPalletes(preset, ctx, "6", around);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(folders.presetFile("Color", "Red")));
    // Each of the two runs shows the working sign, opens the colour tab and only then hides the
    // sign. The answer "2" added no entry.
    EXPECT_EQ(calls, (std::vector<std::string>{"working", "color tab", "done", "working", "color tab", "done"}));
}

// Every generated preset file of the show's palette set with its bytes.
std::map<fs::path, std::string> generatedSet(const PaletteFolders& folders)
{
    std::map<fs::path, std::string> files;
    // Folders that do not exist are skipped, because iterating over a missing one throws.
    for (const char* type : {"Color", "Gobo", "Shutter", "Beam", "Function", "Rotation", "Speed"})
        if (fs::is_directory(folders.folder(type)))
            for (const fs::directory_entry& e : fs::directory_iterator(folders.folder(type)))
                files[e.path()] = readWholeFile(e.path());
    return files;
}

// A patch draws the set and writes it later, a few files a turn: the set on the disk at
// the end is the one written at once, file for file and byte for byte.
TEST_F(PaletteGeneratorTest, DrawnFilesWrittenInTurnsAreTheSetWrittenAtOnce)
{
    generate();
    const std::map<fs::path, std::string> atOnce = generatedSet(folders);
    ASSERT_GE(atOnce.size(), 6u);
    // Clears the disk so that whatever is found later was put there by the run.
    for (const auto& [path, bytes] : atOnce)
        fs::remove(path);

    std::vector<PaletteFileRun::File> files;
    EXPECT_THAT(drawPaletteFiles(preset, ctx, files), ::testing::IsEmpty());
    // Deep.Red and Deep.Blue share one file: written twice, the later name's last.
    EXPECT_EQ(files.size(), atOnce.size() + 1);
    // The count is taken now because the list is moved into the run below.
    const std::size_t drawn = files.size();
    EXPECT_THAT(generatedSet(folders), ::testing::IsEmpty()) << "drawing writes nothing";

    PaletteFileRun run(ctx.appLog());
    int ends = 0;
    const Subscription heard = run.ended.subscribe([&] { ++ends; });
    run.start(std::move(files));
    std::size_t turns = 0;
    // A turn may add fewer files than it writes: the second "Deep" replaces the first and leaves
    // the count as it was. The check inside is therefore an upper limit and not an equality.
    for (std::size_t before = 0; run.pending(); ++turns) {
        run.writeSome(2);
        const std::size_t written = generatedSet(folders).size();
        EXPECT_LE(written - before, 2u) << "a turn writes at most its share";
        before = written;
    }
    // Rounds up, so an odd file at the end takes a turn of its own. The 7 files of this show plus
    // the second "Deep" make 8 drawn, and (8 + 1) / 2 gives 4 turns.
    EXPECT_EQ(turns, (drawn + 1) / 2);
    EXPECT_EQ(ends, 1);
    // Compares bytes as well as paths, so the later of the two "Deep" files must also be the last
    // one written.
    EXPECT_EQ(generatedSet(folders), atOnce);
}

} // namespace
} // namespace brillor
