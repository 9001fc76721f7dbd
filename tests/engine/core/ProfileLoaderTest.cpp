/*
 * Checks the path of a fixture profile from file to editor and back. profileBytes builds a file in
 * memory, Fixture puts it in a temporary home, and one of three loaders (editfixture,
 * loadFixtureSub, loadNewFixture_Click) fills the text fields and the working profile of the
 * editor. Save_Fixture_Click goes the other way and encodes both together. The tests also hold the
 * loaders to their failure rule: a damaged file brings one message and leaves the editor as it
 * was.
 */
#include "engine/core/ProfileLoader.h"

#include "engine/Context.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

using brillor::ClsFixture;
using brillor::Context;
using brillor::EditorProfile;
using brillor::FixProfileFile;
using brillor::ProfileEditorFields;
using brillor::ProfileLoadResult;
using brillor::test::readFileBytes;
using brillor::test::ScriptedPrompter;
using brillor::test::TempDir;
using brillor::test::writeFileBytes;

namespace {

// A profile of n channels written to a file: role "pan" on channel 1, "tilt" on 2, then
// "dimmer"; channel k's first range is "Ch k" over k..k+10.
std::string profileBytes(int n, const std::string& name = "Twelve")
{
    ProfileEditorFields fields;
    fields.name = name;
    fields.channelCount = std::to_string(n);
    ClsFixture profile;
    profile.iconpath = "\\heads\\spot.bmp";
    for (int k = 1; k <= n; ++k) {
        fields.roleNames.push_back(k == 1 ? "pan" : k == 2 ? "tilt" : "dimmer");
        // Ranges for channel k go under index k + 1, the place where a loaded profile holds them
        // too, while roleNames counts from 0. Channel 1 thus has its word in roleNames[0] and its
        // ranges under index 2.
        profile.setProperties(1, k + 1, "Ch " + std::to_string(k));
        profile.setFrom(1, k + 1, static_cast<int16_t>(k));
        profile.setToo(1, k + 1, static_cast<int16_t>(k + 10));
    }
    fields.beamAngle = "25 deg";
    fields.panRange = "540";
    fields.tiltRange = "270";
    fields.fixtureTypeCaption = "Moving Yoke";
    return FixProfileFile::encode(fields, profile);
}

// A fresh temporary home with a context and a scripted operator. The context is built from home
// and prompter, so both must be declared before it; editor is a reference into the context and
// must come after.
struct Fixture {
    TempDir home;
    ScriptedPrompter prompter;
    Context context{home.path(), prompter};
    EditorProfile& editor = context.editorProfile;

    std::filesystem::path file(const std::string& name, const std::string& bytes)
    {
        // Does nothing when the folders exist, so a test may write several files through here.
        std::filesystem::create_directories(home / "Fixtures" / "Generic");
        const auto p = home / "Fixtures" / "Generic" / name;
        writeFileBytes(p, bytes);
        return p;
    }
};

} // namespace

TEST(ProfileLoader, EditfixtureFillsGridAndWorkingProfile)
{
    Fixture f;
    const auto path = f.file("twelve.FIX", profileBytes(12));
    const ProfileLoadResult r = brillor::editfixture(f.context.profileWorkspace(), path);
    EXPECT_TRUE(r.loaded);
    // Loading for editing stays in the editor; the two patch loaders set this flag.
    EXPECT_FALSE(r.openPatchDialog);
    ASSERT_EQ(f.editor.fields.roleNames.size(), 12u);
    // Row labels take an index from 0 and show a number from 1, so row 11 is channel 12.
    EXPECT_EQ(EditorProfile::gridRowLabel(11), "Channel 12:");
    EXPECT_EQ(f.editor.fields.roleNames[0], "pan");
    EXPECT_EQ(f.editor.fields.roleNames[11], "dimmer");
    EXPECT_EQ(f.editor.fields.channelCount, "12");
    EXPECT_EQ(f.editor.fields.name, "Twelve");
    EXPECT_EQ(f.editor.fields.beamAngle, "25 deg");
    EXPECT_EQ(f.editor.fields.fixtureTypeCaption, "Moving Yoke");
    EXPECT_EQ(f.editor.versionTip, "Version2");
    // The stored "\heads\spot.bmp" is resolved below the home's images folder, while the profile
    // itself keeps the text as it stood in the file.
    EXPECT_EQ(f.editor.iconFile, f.home.path() / "images" / "heads" / "spot.bmp");
    EXPECT_TRUE(f.editor.editing);
    EXPECT_EQ(f.context.show.lastDialogPath, path.string());
    EXPECT_EQ(f.editor.libraryFolder, path.parent_path());

    const ClsFixture& p = f.editor.profile();
    EXPECT_EQ(p.ChannelsUsed, 12);
    // The field keeps the text "25 deg"; the profile takes the number at its start.
    EXPECT_EQ(p.beamAngle, 25);
    EXPECT_EQ(p.panRange, 540);
    EXPECT_EQ(p.fixtureType, "Moving Yoke");
    EXPECT_EQ(p.iconpath, "\\heads\\spot.bmp");
    // Channel k of a loaded file: role word and ranges both under index k + 1; index 1 stays
    // empty. The role channels derived from those words are one above the channel numbers.
    EXPECT_EQ(p.Channel_prop(1), "");
    EXPECT_EQ(p.Channel_prop(2), "pan");
    EXPECT_EQ(p.Channel_prop(3), "tilt");
    EXPECT_EQ(p.Channel_prop(13), "dimmer");
    EXPECT_EQ(p.properties(1, 1), "");
    EXPECT_EQ(p.properties(1, 2), "Ch 1");
    EXPECT_EQ(p.from(1, 2), 1);
    EXPECT_EQ(p.too(1, 2), 11);
    EXPECT_EQ(p.properties(1, 13), "Ch 12");
    EXPECT_EQ(p.panChannel, 2);
    EXPECT_EQ(p.tiltChannel, 3);
    // The word "dimmer" stands under indexes 4 to 13, for channels 3 to 12, and the last of them
    // is the one kept.
    EXPECT_EQ(p.dimmmerChannel, 13);
}

TEST(ProfileLoader, PatchLoadersPutRoleWordsOneIndexUpToo)
{
    Fixture f;
    ASSERT_TRUE(brillor::loadFixtureSub(f.context.profileWorkspace(), f.file("three.FIX", profileBytes(3))).loaded);
    const ClsFixture& p = f.editor.profile();
    EXPECT_EQ(p.Channel_prop(1), "");
    EXPECT_EQ(p.Channel_prop(2), "pan");
    // Three channels fill indexes 2 to 4 of the profile, but rows 0 to 2 of the grid.
    EXPECT_EQ(p.Channel_prop(4), "dimmer");
    EXPECT_EQ(f.editor.fields.roleNames, (std::vector<std::string>{"pan", "tilt", "dimmer"}));
}

TEST(ProfileLoader, PatchLoadersRefuseMoreChannelsThanTheGridHolds)
{
    // 32 channels fill the grid; 33 do not fit, for the two loaders that open the patch
    // dialog. Loading for editing sizes the grid itself and takes up to 36.
    for (int n : {32, 33, 36}) {
        SCOPED_TRACE(n);
        {
            // Each loader gets its own Fixture, so the message count and the editor state come
            // from that loader alone.
            Fixture f;
            const ProfileLoadResult r = brillor::loadFixtureSub(f.context.profileWorkspace(), f.file("big.FIX", profileBytes(n)));
            EXPECT_EQ(r.loaded, n <= 32);
            EXPECT_EQ(r.openPatchDialog, n <= 32);
            if (n > 32) {
                ASSERT_EQ(f.prompter.messages().size(), 1u);
                // rfind with position 0 matches only at the start, which makes it a prefix test;
                // the text after the prefix is left open.
                EXPECT_EQ(f.prompter.messages()[0].rfind("Error Loading Fixture Subscript out of range", 0), 0u)
                    << f.prompter.messages()[0];
                // The refusal comes before any profile is handed to the editor, so none is left
                // half filled.
                EXPECT_FALSE(f.editor.hasProfile());
            }
        }
        {
            Fixture f;
            // Queues the path that the operator picks in the file dialog.
            f.prompter.fileAnswers.push_back(f.file("big.FIX", profileBytes(n)).string());
            const ProfileLoadResult r = brillor::loadNewFixture_Click(f.context.profileWorkspace());
            EXPECT_EQ(r.openPatchDialog, n <= 32);
            if (n > 32) {
                ASSERT_EQ(f.prompter.messages().size(), 1u);
                const std::string m = f.prompter.messages()[0];
                EXPECT_EQ(m.rfind("LoadNEwFixture:Subscript out of range", 0), 0u) << m;
                EXPECT_EQ(m.back(), '9') << m; // the failure's number follows the description
            }
        }
        {
            Fixture f;
            const ProfileLoadResult r = brillor::editfixture(f.context.profileWorkspace(), f.file("big.FIX", profileBytes(n)));
            EXPECT_TRUE(r.loaded);
            EXPECT_EQ(f.editor.fields.roleNames.size(), static_cast<std::size_t>(n));
            // With 36 channels the last role word sits under index 37, so the profile's role list
            // must reach one past the channel count.
            EXPECT_EQ(f.editor.profile().Channel_prop(n + 1), "dimmer");
        }
    }
}

TEST(ProfileLoader, PatchLoadersLeaveChannelsUsedAndAskForThePatchDialog)
{
    Fixture f;
    const auto path = f.file("head.FIX", profileBytes(3));
    ProfileLoadResult r = brillor::loadFixtureSub(f.context.profileWorkspace(), path);
    EXPECT_TRUE(r.loaded && r.openPatchDialog);
    // Unlike editfixture, the patch loaders leave this at 0 even though three channels were read;
    // code that runs after them can't take the channel count from it.
    EXPECT_EQ(f.editor.profile().ChannelsUsed, 0);
    EXPECT_EQ(f.editor.fields.roleNames.size(), 3u);
    // The path was passed in, so no dialog path is remembered; the loader below that asks for a
    // file does record it.
    EXPECT_TRUE(f.context.show.lastDialogPath.empty());

    f.prompter.fileAnswers.push_back(path.string());
    r = brillor::loadNewFixture_Click(f.context.profileWorkspace());
    EXPECT_TRUE(r.loaded && r.openPatchDialog);
    EXPECT_TRUE(f.prompter.wasAsked("Select Fixture to Load"));
    EXPECT_EQ(f.context.show.lastDialogPath, path.string());
    EXPECT_EQ(f.editor.profile().ChannelsUsed, 0);
}

TEST(ProfileLoader, CancelledLoadDialogClosesTheEditor)
{
    Fixture f;
    // No file answer is queued, which the prompter reports as a cancelled dialog. The loader then
    // asks for the editor to close and shows no message.
    const ProfileLoadResult r = brillor::loadNewFixture_Click(f.context.profileWorkspace());
    EXPECT_TRUE(r.closeEditor);
    EXPECT_FALSE(r.loaded);
    EXPECT_TRUE(f.prompter.messages().empty());
}

TEST(ProfileLoader, ProfileWithoutChannelsClearsForEditingAndKeepsTheTypeBoxes)
{
    Fixture f;
    const auto path = f.file("empty.FIX", profileBytes(0));
    const ProfileLoadResult r = brillor::loadFixtureSub(f.context.profileWorkspace(), path);
    EXPECT_TRUE(r.openPatchDialog);
    // With no channels the loader clears the editor for a new profile: blank count, all 32 rows
    // and no working profile. The pan range read from the file is still shown.
    EXPECT_EQ(f.editor.fields.channelCount, "");
    EXPECT_EQ(f.editor.fields.roleNames.size(), 32u);
    EXPECT_FALSE(f.editor.hasProfile());
    EXPECT_EQ(f.editor.fields.panRange, "540");
    EXPECT_TRUE(f.editor.editing);
}

TEST(ProfileLoader, EditingAProfileWithoutChannelsGivesAnEmptyGrid)
{
    Fixture f;
    const ProfileLoadResult r = brillor::editfixture(f.context.profileWorkspace(), f.file("empty.FIX", profileBytes(0)));
    EXPECT_TRUE(r.loaded);
    EXPECT_FALSE(r.openPatchDialog);
    // The same bytes loaded for editing do give a profile: the count reads "0", the grid has no
    // rows, and the pan range reaches both the field and the profile.
    EXPECT_EQ(f.editor.fields.channelCount, "0");
    EXPECT_TRUE(f.editor.fields.roleNames.empty());
    EXPECT_EQ(f.editor.fields.panRange, "540");
    EXPECT_EQ(f.editor.profile().panRange, 540);
    EXPECT_EQ(f.editor.profile().ChannelsUsed, 0);
}

TEST(ProfileLoader, FileWithoutMarkerShowsVersion1)
{
    Fixture f;
    std::string bytes = profileBytes(1);
    // Thirty blanks replace thirty bytes, so the length of the file and its other fields stay as
    // encoded.
    bytes.replace(1727 + 77 + 4 * 30, 30, std::string(30, ' ')); // trailer's marker field
    const auto path = f.file("old.FIX", bytes);
    ASSERT_TRUE(brillor::editfixture(f.context.profileWorkspace(), path).loaded);
    EXPECT_EQ(f.editor.versionTip, "Version1");
}

TEST(ProfileLoader, DamagedFileChangesNothingAndTellsTheOperator)
{
    struct Command {
        const char* prefix;
        ProfileLoadResult (*run)(Fixture&, const std::filesystem::path&);
    };
    // Gives the three loaders one signature so that each meets each damaged file. The lambdas
    // capture nothing, which lets them convert to plain function pointers; the dialog loader has
    // its path queued first.
    const Command commands[] = {
        {"Error Loading Fixture ", [](Fixture& f, const std::filesystem::path& p) { return brillor::loadFixtureSub(f.context.profileWorkspace(), p); }},
        {"editfixture:", [](Fixture& f, const std::filesystem::path& p) { return brillor::editfixture(f.context.profileWorkspace(), p); }},
        {"LoadNEwFixture:",
         [](Fixture& f, const std::filesystem::path& p) {
             f.prompter.fileAnswers.push_back(p.string());
             return brillor::loadNewFixture_Click(f.context.profileWorkspace());
         }},
    };
    std::string tooMany = profileBytes(3);
    // 37 is one more than the 36 channels that even the editing loader takes.
    tooMany[50] = 37;
    const std::pair<const char*, std::string> damaged[] = {
        {"short.FIX", profileBytes(3).substr(0, 1727 + 100)},
        {"cut.FIX", profileBytes(3).substr(0, 2 * 1727)},
        {"many.FIX", tooMany},
        {"missing.FIX", ""},
    };
    for (const Command& command : commands) {
        for (const auto& [name, bytes] : damaged) {
            SCOPED_TRACE(std::string(command.prefix) + name);
            Fixture f;
            // A good profile goes in first, so there is something a failed load could spoil.
            ASSERT_TRUE(brillor::editfixture(f.context.profileWorkspace(), f.file("good.FIX", profileBytes(2, "Good"))).loaded);
            // Holds the same object as the editor and keeps it alive for the checks below, even if
            // a loader were to replace it. The fields are copied by value for the same reason.
            const auto before = f.editor.sharedProfile();
            const ProfileEditorFields fieldsBefore = f.editor.fields;
            // The missing file is never written; its path simply points at nothing.
            const auto path = std::string(name) == "missing.FIX" ? f.home / "missing.FIX" : f.file(name, bytes);

            const ProfileLoadResult r = command.run(f, path);
            EXPECT_FALSE(r.loaded);
            EXPECT_FALSE(r.openPatchDialog);
            EXPECT_EQ(f.editor.sharedProfile(), before);
            // The same pointer isn't proof enough, since a loader could have written into the old
            // object. Its contents are checked as well, so a loader has to read the whole file
            // before it touches the editor.
            EXPECT_EQ(before->ChannelsUsed, 2);
            EXPECT_EQ(before->properties(1, 2), "Ch 1");
            EXPECT_EQ(before->Channel_prop(4), ""); // channel 3's role word would go here
            EXPECT_EQ(f.editor.fields.name, fieldsBefore.name);
            EXPECT_EQ(f.editor.fields.roleNames, fieldsBefore.roleNames);
            ASSERT_EQ(f.prompter.messages().size(), 1u);
            EXPECT_EQ(f.prompter.messages()[0].rfind(command.prefix, 0), 0u) << f.prompter.messages()[0];
        }
    }
}

TEST(ProfileLoader, LoadingNeverChangesAShowTypeShownInTheEditor)
{
    Fixture f;
    auto type = std::make_shared<ClsFixture>();
    type->setChannel_prop(1, "red");
    f.editor.setProfile(type);
    ASSERT_TRUE(brillor::editfixture(f.context.profileWorkspace(), f.file("head.FIX", profileBytes(2))).loaded);
    // The load must put a new object in the editor. The type set above may be shared with others,
    // and filling it in place would change it for them too.
    EXPECT_NE(f.editor.sharedProfile(), type);
    EXPECT_EQ(type->Channel_prop(1), "red");
    // Channel 1 of the loaded file has its first range under this index, so text here would mean
    // the old type had been written to.
    EXPECT_EQ(type->properties(1, 2), "");
}

TEST(ProfileLoader, IconPathsStayInsideTheImagesFolder)
{
    const std::filesystem::path home = "/show";
    // Backslashes count as folder separators on each platform, and a leading one doesn't make the
    // path absolute. Blanks around the name are dropped, as the next case shows.
    EXPECT_EQ(brillor::profileIconFile(home, "\\gobo\\star.bmp"), home / "images" / "gobo" / "star.bmp");
    EXPECT_EQ(brillor::profileIconFile(home, " spot.ico "), home / "images" / "spot.ico");
    EXPECT_TRUE(brillor::profileIconFile(home, "").empty());
    EXPECT_TRUE(brillor::profileIconFile(home, "..\\..\\etc\\passwd").empty());
    // One step down and two up ends outside the images folder, so the answer is an empty path,
    // although the text begins with an ordinary folder.
    EXPECT_TRUE(brillor::profileIconFile(home, "a\\..\\..\\x.bmp").empty());
}

TEST(ProfileLoader, SaveWritesTheEditorsProfile)
{
    Fixture f;
    ASSERT_TRUE(brillor::editfixture(f.context.profileWorkspace(), f.file("head.FIX", profileBytes(3))).loaded);
    f.editor.fields.name = "Renamed";
    f.editor.fields.roleNames[2] = "intensity";
    // The edits go to both halves of the editor, because names and role words are saved from the
    // fields and ranges from the profile.
    f.editor.profile().setProperties(2, 2, "Second range");

    // Chosen without an extension; the save adds ".FIX", and the remembered path includes it.
    const auto target = f.home / "Fixtures" / "Renamed";
    f.prompter.fileAnswers.push_back(target.string());
    ASSERT_TRUE(brillor::Save_Fixture_Click(f.context.profileWorkspace()));
    EXPECT_TRUE(f.prompter.wasAsked("Save Fixture"));
    const auto saved = f.home / "Fixtures" / "Renamed.FIX";
    EXPECT_EQ(f.context.show.lastDialogPath, saved.string());
    EXPECT_EQ(f.editor.saveFolder, saved.parent_path());
    EXPECT_EQ(readFileBytes(saved), FixProfileFile::encode(f.editor.fields, f.editor.profile()));

    const auto c = FixProfileFile::read(saved);
    EXPECT_EQ(c.name, "Renamed");
    EXPECT_EQ(c.channels.at(2).role, "intensity");
    // Range 2 under index 2 of the profile is the second range of channel 1, which the file reader
    // counts from 0 as channels[0].ranges[1].
    EXPECT_EQ(c.channels.at(0).ranges[1].text, "Second range");
}

// The start-up tidy removes or moves what bears the names of the program's own copies: no
// profile, nor its maker's folder, is saved under one.
TEST(ProfileLoader, SaveRefusesTheNamesOfTheProgramsOwnCopies)
{
    Fixture f;
    ASSERT_TRUE(brillor::editfixture(f.context.profileWorkspace(), f.file("head.FIX", profileBytes(3))).loaded);
    const auto fixtures = f.home / "Fixtures";
    // Made beforehand so that the last choice points into an existing folder; that one is refused
    // for its folder's name, not its own.
    std::filesystem::create_directories(fixtures / "Acme.old~");
    // The choices cover a bare name, one with the extension after it, another letter case, a name
    // with a leading point, and a folder.
    for (const std::filesystem::path& chosen :
         {fixtures / "Spot.new~", fixtures / "Spot.new~.FIX", fixtures / "Spot.Old~", fixtures / ".swap-journal~",
          fixtures / "Acme.old~" / "Spot.FIX"}) {
        // One Fixture serves all the choices, so the earlier questions and messages are dropped to
        // let each pass count its own single message.
        f.prompter.asked.clear();
        f.prompter.fileAnswers.push_back(chosen.string());
        EXPECT_FALSE(brillor::Save_Fixture_Click(f.context.profileWorkspace())) << chosen;
        ASSERT_EQ(f.prompter.messages().size(), 1u) << chosen;
        if (chosen.filename().string().starts_with('.')) {
            // Refused first as a name the open dialogs hide.
            EXPECT_NE(f.prompter.messages()[0].find("a name beginning with a point"), std::string::npos)
                << f.prompter.messages()[0];
            continue;
        }
        EXPECT_NE(f.prompter.messages()[0].find("cannot name a fixture profile"), std::string::npos)
            << f.prompter.messages()[0];
        EXPECT_NE(f.prompter.messages()[0].find(".new~"), std::string::npos) << f.prompter.messages()[0];
    }
    // Generic and "Acme.old~" are the two entries; a refused save must leave no file or folder
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(fixtures), std::filesystem::directory_iterator()), 2)
        << "only Generic and the maker's folder that was there";
    EXPECT_TRUE(std::filesystem::is_empty(fixtures / "Acme.old~"));
}

TEST(ProfileLoader, FailedSaveTellsTheReasonAndKeepsTheOldFile)
{
    Fixture f;
    const auto path = f.file("keep.FIX", "old bytes");
    f.editor.clear();
    // This text can't be turned into a channel count, so encoding fails. The existing file must
    // not be opened for writing before that point, or its old bytes would be lost.
    f.editor.fields.channelCount = "four";
    f.prompter.fileAnswers.push_back(path.string());
    EXPECT_FALSE(brillor::Save_Fixture_Click(f.context.profileWorkspace()));
    ASSERT_EQ(f.prompter.messages().size(), 1u);
    EXPECT_NE(f.prompter.messages()[0].find("Type mismatch"), std::string::npos);
    EXPECT_EQ(readFileBytes(path), "old bytes");

    // Cancelling the dialog writes nothing and says nothing.
    EXPECT_FALSE(brillor::Save_Fixture_Click(f.context.profileWorkspace()));
    EXPECT_EQ(f.prompter.messages().size(), 1u);
}

TEST(EditorProfile, ChannelCountBoxSizesTheGridWhileEditing)
{
    EditorProfile e;
    e.clear();
    e.fields.roleNames[0] = "pan";
    e.setChannelCountText("4");
    // Shrinking from the cleared grid to four rows keeps the word already typed in the first.
    EXPECT_EQ(e.fields.roleNames, (std::vector<std::string>{"pan", "", "", ""}));
    // 0 and 33 lie just outside the accepted range of 1 to 32, and "3x" shows that a leading digit
    // isn't enough. Each leaves the four rows alone.
    for (const char* ignored : {"0", "33", "x", "", "3x"}) {
        e.setChannelCountText(ignored);
        EXPECT_EQ(e.fields.roleNames.size(), 4u) << ignored;
    }
    e.editing = false;
    // Outside editing the text is still stored, but the grid keeps its four rows.
    e.setChannelCountText("2");
    EXPECT_EQ(e.fields.roleNames.size(), 4u);
    EXPECT_EQ(e.fields.channelCount, "2");
}

TEST(ProfileLoader, EmptyIconPathLeavesThePictureAlone)
{
    Fixture f;
    ASSERT_TRUE(brillor::editfixture(f.context.profileWorkspace(), f.file("spot.FIX", profileBytes(1))).loaded);
    const auto picture = f.editor.iconFile;
    ASSERT_FALSE(picture.empty());

    ProfileEditorFields fields;
    fields.channelCount = "1";
    fields.roleNames = {"dimmer"};
    // A default profile has no icon path, unlike those from profileBytes.
    const auto path = f.file("plain.FIX", FixProfileFile::encode(fields, ClsFixture{}));
    ASSERT_TRUE(brillor::loadFixtureSub(f.context.profileWorkspace(), path).loaded);
    // Shows that the second profile did replace the first, so the picture was kept on purpose and
    // not because the load failed.
    EXPECT_EQ(f.editor.profile().iconpath, "");
    EXPECT_EQ(f.editor.iconFile, picture);
}
