/*
 * Feeds DDL fixture texts to the importer and checks the profile and the editor fields it fills.
 * The line rules run as a table: importText imports one text into fresh objects, and the check of
 * that row looks at the outcome. The later tests go through the click command, with a scripted
 * prompter answering the file dialog and a temporary folder as the program's home. Throughout,
 * ranges are counted from 1 and the ranges of channel c are stored under channel index c + 1,
 * while Channel_prop takes the channel number itself.
 */
#include "engine/core/DdlImport.h"

#include "engine/Context.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

using brillor::ClsFixture;
using brillor::colorGoboRangeText;
using brillor::Context;
using brillor::DdlImport;
using brillor::ProfileEditorFields;
using brillor::test::ScriptedPrompter;
using brillor::test::TempDir;
using brillor::test::writeFileBytes;

namespace {

// Outcome of one import. The overflow mark and the skip count are copied out, because the importer
// that holds them ends with importText.
struct Imported {
    ClsFixture profile;
    ProfileEditorFields fields;
    bool overflow = false;
    int skipped = 0;
};

Imported importText(const std::string& text, const std::filesystem::path& images = {})
{
    Imported r;
    // Starts with 32 blank role rows, so that a check can tell a list cut to the channel count
    // from one that the import left alone.
    r.fields.roleNames.assign(32, "");
    // The importer writes into r while it reads the text, so r is complete once importText
    // returns.
    DdlImport import(r.profile, r.fields, images);
    import.importText(text);
    r.overflow = import.overflow();
    r.skipped = import.skippedLines();
    return r;
}

// Builds one colour channel with count index lines, where line i has the name "Colour i" and the
// value i. These names are not known colours, so they are stored unchanged and show which line
// ended up in which range.
std::string indexLines(int count)
{
    std::string text = "trait color\nchannel 1\n";
    for (int i = 1; i <= count; ++i)
        text += "index Colour " + std::to_string(i) + "," + std::to_string(i) + "\n";
    return text;
}

// One row of the table: the text to import and what must hold afterwards. The name appears in the
// trace of a failing check.
struct Case {
    const char* name;
    std::string text;
    std::function<void(const Imported&)> check;
};

} // namespace

TEST(DdlImport, LineRules)
{
    const Case cases[] = {
        {"trait and channel lines name the roles, with their blank",
         "trait pan\nchannel 1\ntrait tilt\nchannel 2\n",
         [](const Imported& r) {
             EXPECT_EQ(r.profile.ChannelsUsed, 2);
             EXPECT_EQ(r.fields.channelCount, "2");
             ASSERT_EQ(r.fields.roleNames.size(), 2u);
             EXPECT_EQ(r.fields.roleNames[0], "pan");
             EXPECT_EQ(r.fields.roleNames[1], "tilt");
             // The profile keeps the blank between the keyword and the role, whereas the editor's
             // role names above are stored without it.
             EXPECT_EQ(r.profile.Channel_prop(1), " pan");
             EXPECT_EQ(r.profile.Channel_prop(2), " tilt");
         }},
        {"role words are lower-cased; keywords ignore case",
         "TRAIT Dimmer\nChannel 4\n",
         [](const Imported& r) {
             EXPECT_EQ(r.profile.Channel_prop(4), " dimmer");
             EXPECT_EQ(r.profile.ChannelsUsed, 4);
         }},
        {"a channel line without a trait before it is ignored", "channel 3\n",
         [](const Imported& r) {
             EXPECT_EQ(r.profile.ChannelsUsed, 0);
             EXPECT_EQ(r.fields.channelCount, "0");
             EXPECT_EQ(r.fields.roleNames.size(), 32u); // the grid keeps its cleared rows
         }},
        {"index entries: colour names become colour numbers under channel index c + 1",
         "trait color\nchannel 3\nindex Red,10\nindex Crimson,20\n",
         [](const Imported& r) {
             // Channel 3 is stored under index 4. Red is a known colour name and becomes its
             // number as text; Crimson is not known and stays a name. The single value 10 serves
             // as both ends of the range.
             EXPECT_EQ(r.profile.properties(1, 4), "255");
             EXPECT_EQ(r.profile.from(1, 4), 10);
             EXPECT_EQ(r.profile.too(1, 4), 10);
             EXPECT_EQ(r.profile.properties(2, 4), "Crimson");
             EXPECT_EQ(r.profile.from(2, 4), 20);
             // Index 3 belongs to channel 2, which this text never names, so it must stay empty.
             EXPECT_EQ(r.profile.properties(1, 3), "");
         }},
        {"colour annotation right after the semicolon gives the hex text",
         "trait color\nchannel 1\nindex Red,10;[color:hex]=FF0000\nindex Red,20; [color:hex]=00FF00\n",
         [](const Imported& r) {
             EXPECT_EQ(r.profile.properties(1, 2), "FF0000");
             // The blank after the semicolon hides the annotation, so the second range falls back
             // to the colour number of Red.
             EXPECT_EQ(r.profile.properties(2, 2), "255");
         }},
        {"gobo annotation after one blank gives the file name",
         "trait gobo\nchannel 1\nindex Star,8; [gobo:fname]=star2.bmp\nindex Dots,16;[gobo:fname]=dots.bmp\n",
         [](const Imported& r) {
             EXPECT_EQ(r.profile.properties(1, 2), "star2.bmp");
             // The blank rule is the reverse of the one for colours: without the blank the
             // annotation is not read and the index name stays.
             EXPECT_EQ(r.profile.properties(2, 2), "Dots");
         }},
        {"size 16bit after a pan channel names the next channel panfine",
         "trait pan\nchannel 5\nsize 16bit\n",
         [](const Imported& r) {
             // A fine channel's name has no leading blank, unlike a role read from a trait line.
             // It also does not raise ChannelsUsed, which stays at 5.
             EXPECT_EQ(r.profile.Channel_prop(6), "panfine");
             EXPECT_EQ(r.profile.panFineChannel, 6);
             EXPECT_EQ(r.profile.ChannelsUsed, 5);
         }},
        {"a 16-bit size on another channel waits for a later pan or tilt",
         "trait dimmer\nchannel 1\nsize 16bit\ntrait tilt\nchannel 2\nsize 8bit\n",
         [](const Imported& r) {
             EXPECT_EQ(r.profile.Channel_prop(2), " tilt");
             // The 16-bit mark from channel 1 is still standing when the tilt channel arrives, so
             // channel 3 becomes its fine channel although the tilt's own size line says 8bit.
             EXPECT_EQ(r.profile.Channel_prop(3), "tiltfine");
             EXPECT_TRUE(r.profile.is16BitFixture);
         }},
        {"16-bit on channel 36 fills the last role slot",
         "trait pan\nchannel 36\nsize 16bit\n",
         [](const Imported& r) {
             // Channel 36 is the highest one accepted from a channel line, and its fine channel
             // takes slot 37, so nothing is skipped.
             EXPECT_EQ(r.profile.Channel_prop(37), "panfine");
             EXPECT_EQ(r.skipped, 0);
         }},
        {"comment lines: defaults until a range line, then only range lines count",
         "; made by hand\n;[TiltRange]=200\n; another comment\n",
         [](const Imported& r) {
             // The first plain comment brings in the defaults, here 180 for pan. The tilt line
             // then replaces its default, and the last comment must not put it back.
             EXPECT_EQ(r.profile.panRange, 180);
             EXPECT_EQ(r.profile.tiltRange, 200);
             EXPECT_EQ(r.profile.beamAngle, 20);
             EXPECT_EQ(r.profile.fixtureType, "moving mirror");
             EXPECT_EQ(r.fields.fixtureTypeCaption, "moving mirror");
             EXPECT_EQ(r.fields.panRange, "180");
             EXPECT_EQ(r.fields.tiltRange, "200");
         }},
        {"range lines before any other comment set only their value",
         ";[PanRange]=540\n;[BeamAngle]= 12.5\n; later\n",
         [](const Imported& r) {
             EXPECT_EQ(r.profile.panRange, 540);
             EXPECT_EQ(r.profile.beamAngle, 12); // halves to even
             // Once a range line has been read, the plain comment after it no longer brings in the
             // defaults, so the tilt range, which has no line here, stays 0.
             EXPECT_EQ(r.profile.tiltRange, 0);
             EXPECT_EQ(r.fields.fixtureTypeCaption, ProfileEditorFields::noFixtureType);
         }},
        {"a channel named twice continues its ranges",
         "trait color\nchannel 1\nindex a,1\nindex b,2\ntrait gobo\nchannel 2\nindex c,3\n"
         "trait color\nchannel 1\nindex d,4\n",
         [](const Imported& r) {
             // The range count is kept per channel: a and b fill ranges 1 and 2 of channel 1, so
             // after the detour to channel 2 the entry d goes into range 3.
             EXPECT_EQ(r.profile.properties(3, 2), "d");
             EXPECT_EQ(r.profile.properties(1, 3), "c");
         }},
        {"51 ranges on one channel: the last two share range 50",
         indexLines(51),
         [](const Imported& r) {
             EXPECT_TRUE(r.overflow);
             // Range 50 is the last one. Colour 50 is stored there first, and Colour 51 then
             // overwrites it instead of going past the end.
             EXPECT_EQ(r.profile.properties(49, 2), "Colour 49");
             EXPECT_EQ(r.profile.properties(50, 2), "Colour 51");
             EXPECT_EQ(r.profile.from(50, 2), 51);
         }},
        {"50 ranges fit", indexLines(50), [](const Imported& r) { EXPECT_FALSE(r.overflow); }},
        {"union bounds read four characters after the keyword",
         "trait shutter\nchannel 2\nunion\ntrait Open\nminimum 1000\nmax 20\ntrait Strobe\nmin 21\nmaximum 255\n"
         "endunion\n",
         [](const Imported& r) {
             EXPECT_EQ(r.profile.properties(1, 3), " Open");
             // The four characters after "minimum" are a blank and 100, so the last 0 of 1000 is
             // not read. After "max" they hold a blank and 20.
             EXPECT_EQ(r.profile.from(1, 3), 100);
             EXPECT_EQ(r.profile.too(1, 3), 20);
             // The union's end empties its last range.
             EXPECT_EQ(r.profile.properties(2, 3), "");
             EXPECT_EQ(r.profile.from(2, 3), 0);
             EXPECT_EQ(r.profile.too(2, 3), 0);
         }},
        {"type indexed steps back one range",
         "trait color\nchannel 1\nindex a,1\ntype indexed\nindex b,2\n",
         [](const Imported& r) {
             // Range 1 holds a when the count steps back, so b is written over it and range 2 is
             // never filled.
             EXPECT_EQ(r.profile.properties(1, 2), "b");
             EXPECT_EQ(r.profile.properties(2, 2), "");
         }},
        {"device names the fixture; continuous lines are ignored",
         "device   Spot 575  \ntrait dimmer\nchannel 1\ntype continuous\n",
         [](const Imported& r) {
             // The profile's name is what follows the keyword with its three leading blanks and
             // without the trailing ones; the editor field is trimmed on both sides.
             EXPECT_EQ(r.profile.Name, "   Spot 575");
             EXPECT_EQ(r.fields.name, "Spot 575");
         }},
        {"CR LF and CR line ends",
         "trait pan\r\nchannel 1\r\ntrait tilt\rchannel 2\r\n",
         [](const Imported& r) { EXPECT_EQ(r.profile.ChannelsUsed, 2); }},
        {"channel numbers the profile cannot hold are skipped with their ranges",
         "trait pan\nchannel 1\ntrait color\nchannel 37\nindex Red,10\ntrait gobo\nchannel 0\n"
         "trait zoom\nchannel 101\ntrait iris\nchannel 99999\ntrait tilt\nchannel 2\nindex Up,5\n",
         [](const Imported& r) {
             // Channels 37, 0, 101 and 99999 are refused. Red follows channel 37 and is dropped
             // too; otherwise it would land among the ranges of channel 1, the last one accepted.
             EXPECT_EQ(r.skipped, 5); // four channel lines and one range
             EXPECT_EQ(r.profile.ChannelsUsed, 2);
             EXPECT_EQ(r.profile.Channel_prop(37), "");
             // An accepted channel line ends the skipping, so Up is stored as the first range of
             // channel 2.
             EXPECT_EQ(r.profile.properties(1, 3), "Up");
             EXPECT_EQ(r.profile.properties(2, 2), "");
         }},
        {"ranges before the first channel are skipped",
         "index Red,10\nunion\ntrait Open\nmin 0\nmax 10\nendunion\ntrait pan\nchannel 1\n",
         [](const Imported& r) {
             // The four are the index line and the trait, min and max lines inside the union. The
             // union and endunion lines are not counted.
             EXPECT_EQ(r.skipped, 4);
             for (int c = 1; c <= 2; ++c)
                 EXPECT_EQ(r.profile.properties(1, c), "") << c;
             EXPECT_EQ(r.profile.Channel_prop(1), " pan");
         }},
        {"bounds with no range yet and numbers beyond 16 bits are skipped",
         "trait color\nchannel 1\nunion\nmin 5\nendunion\nindex Big,40000\n;[PanRange]=99999\n",
         [](const Imported& r) {
             // One skip each for the min line without a range to bound, for 40000 and for 99999,
             // both above 32767. A skipped value leaves its target as it was, so the pan range
             // stays 0.
             EXPECT_EQ(r.skipped, 3);
             EXPECT_EQ(r.profile.properties(1, 2), "");
             EXPECT_EQ(r.profile.panRange, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(importText(c.text));
    }
}

TEST(DdlImport, ColorAndGoboNames)
{
    TempDir images;
    writeFileBytes(images / "star.ico", "i");
    // With star.ico also present, a search for Star must choose between the two, and the .ico
    // comes first.
    writeFileBytes(images / "star.bmp", "b");
    // The upper-case file name shows that the search ignores case and that the answer is in lower
    // case, not as spelled on disk.
    writeFileBytes(images / "Dots.BMP", "b");
    struct Row {
        const char* name;
        const char* role;
        const char* expected;
    };
    // Names and colour roles are matched without outer blanks and without regard to case, and the
    // role may carry a number, as in Color1. A name that matches no colour or image, or that
    // belongs to another role, comes back as text. A name with a path in it is returned as given.
    const Row rows[] = {
        {" WHT ", "color", "16777215"},  {"orng", " Color1 ", "4227327"}, {"l.blue", "color", "16744512"},
        {"lite green", "color", "8454016"}, {"Crimson ", "color", "Crimson"}, {"Red", "dimmer", "Red"},
        {"Star", "gobo", "star.ico"},    {"dots", "gobo1", "dots.bmp"},  {"Moon", "gobo", "Moon"},
        {"../star", "gobo", "../star"},  {"red", " gobo", "red"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(colorGoboRangeText(row.name, row.role, images.path()), row.expected) << row.name << " / " << row.role;
}

TEST(DdlImport, CommandImportsIntoAFreshWorkingProfile)
{
    TempDir home;
    std::filesystem::create_directories(home / "Fixtures" / "DDL's");
    const auto file = home / "Fixtures" / "DDL's" / "spot.DDL";
    // Channel 40 is beyond what the profile can hold, so its line and the Red range after it are
    // the two skipped lines that the message must report.
    writeFileBytes(file, "device Spot\ntrait pan\nchannel 1\nsize 16bit\ntrait tilt\nchannel 3\n"
                         "trait color\nchannel 40\nindex Red,10\n");
    ScriptedPrompter prompter;
    Context context(home.path(), prompter);
    // The profile is shared with the editor, so an import that wrote into the current profile
    // would change the show's own fixture type.
    auto shown = std::make_shared<ClsFixture>(); // a fixture type of the show shown in the editor
    shown->Name = "Patched";
    context.editorProfile.setProfile(shown);
    context.editorProfile.fields.beamAngle = "33";

    prompter.fileAnswers.push_back(file.string());
    EXPECT_TRUE(brillor::importDDLClick_Click(context.profileWorkspace()));
    auto& editor = context.editorProfile;
    // The command gives the editor a new profile before importing, which is what keeps the patched
    // one unchanged.
    EXPECT_NE(editor.sharedProfile(), shown);
    EXPECT_EQ(shown->Name, "Patched"); // the show's type is not touched
    EXPECT_EQ(context.editorProfile.fields.name, "Spot");
    EXPECT_EQ(editor.fields.channelCount, "3");
    // The 16-bit pan on channel 1 supplies the name for channel 2, which has no channel line of
    // its own. Channel 3 is the highest one used and sets the length of the list.
    EXPECT_EQ(editor.fields.roleNames, (std::vector<std::string>{"pan", "panfine", "tilt"}));
    EXPECT_EQ(editor.fields.beamAngle, "33"); // not cleared by the import
    EXPECT_TRUE(editor.editing);
    EXPECT_EQ(context.show.lastDialogPath, file.string());
    EXPECT_EQ(editor.libraryFolder, file.parent_path());
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_NE(prompter.messages()[0].find("DID NOT import 100%"), std::string::npos);
    EXPECT_NE(prompter.messages()[0].find("2 lines"), std::string::npos);
}

TEST(DdlImport, CancelledDialogOnlyClearsTheEditor)
{
    TempDir home;
    ScriptedPrompter prompter;
    Context context(home.path(), prompter);
    context.editorProfile.fields.name = "Old";
    context.editorProfile.profile().Name = "Old";
    // No file answer is queued, so the dialog counts as cancelled. The editor is cleared all the
    // same, and no message is shown.
    EXPECT_FALSE(brillor::importDDLClick_Click(context.profileWorkspace()));
    EXPECT_EQ(context.editorProfile.fields.name, "");
    EXPECT_FALSE(context.editorProfile.hasProfile());
    EXPECT_TRUE(prompter.wasAsked("Import DDL Fixture Profile"));
    EXPECT_TRUE(prompter.messages().empty());
}

namespace {
// Records the folder each open dialog starts in.
struct FolderRecordingPrompter : ScriptedPrompter {
    std::vector<std::string> folders;
    std::optional<std::string> openFile(const std::string& title, const std::string& folder,
                                        const std::vector<std::string>& filters) override
    {
        // Notes the folder before passing the call on, so the scripted answer, here a cancel,
        // works as in the base class.
        folders.push_back(folder);
        return ScriptedPrompter::openFile(title, folder, filters);
    }
};
} // namespace

TEST(DdlImport, DialogStartsInTheLibraryFolderOnlyInsideTheDdlFolder)
{
    TempDir home;
    const auto ddl = home / "Fixtures" / "DDL's";
    struct Row {
        std::filesystem::path library;
        std::filesystem::path start;
    };
    // A library folder is used as the start if it is the DDL folder or lies below it, compared
    // without regard to case. "DDL's old" begins with the same characters but is a sibling, so
    // whole path parts have to match. The other rows fall back to the DDL folder.
    const Row rows[] = {
        {"", ddl},
        {ddl, ddl},
        {ddl / "Maker", ddl / "Maker"},
        {home / "fixtures" / "ddl's" / "maker", home / "fixtures" / "ddl's" / "maker"},
        {home / "Fixtures" / "DDL's old", ddl},
        {home / "Fixtures", ddl},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.library.string());
        FolderRecordingPrompter prompter;
        Context context(home.path(), prompter);
        // None of these folders is created in the temporary home, so the choice rests on the paths
        // alone.
        context.editorProfile.libraryFolder = row.library;
        EXPECT_FALSE(brillor::importDDLClick_Click(context.profileWorkspace()));
        ASSERT_EQ(prompter.folders.size(), 1u);
        EXPECT_EQ(prompter.folders[0], row.start.string());
    }
}
