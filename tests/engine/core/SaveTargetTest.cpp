// The file a save writes after its dialog: always the name with the kind's extension, a name
// that cannot be one refused, and a question before a file the dialog never named is replaced.

#include "engine/core/SaveTarget.h"

#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace brillor;
using namespace brillor::test;
namespace fs = std::filesystem;

namespace {

constexpr const char* kEarlier = "the operator's earlier show";
const SavedFileKind kShow{".ACF", "a show"};

struct TargetCase {
    const char* typed;     // what the dialog answered, in the folder
    const char* existing;  // a file already in the folder ("" none)
    bool asked;            // the save asks before replacing it
    const char* written;   // the file the save writes once it may
};

// clang-format off
constexpr TargetCase kCases[] = {
    // The extension is added: the dialog never saw that name.
    {"Club",      "Club.ACF",  true,  "Club.ACF"},
    {"Club",      "Club",      false, "Club.ACF"}, // the dialog asked about "Club", not written
    {"Club",      "",          false, "Club.ACF"},
    // The dialog answered the very file: it asked itself.
    {"Club.ACF",  "Club.ACF",  false, "Club.ACF"},
    // The kind's extension in another letter case is the kind's: the file is written with
    // it, and a file of the name in any letter case of it is the one replaced.
    {"Club.acf",  "",          false, "Club.ACF"},
    {"Club.acf",  "Club.ACF",  true,  "Club.ACF"},
    {"Club.ACF",  "Club.acf",  true,  "Club.ACF"},
    {"Club",      "Club.Acf",  true,  "Club.ACF"},
    {"CLUB.acf",  "Club.ACF",  false, "CLUB.ACF"}, // the name's own letters are another name
    // Any other extension is part of the name.
    {"Club.show", "Club.show", false, "Club.show.ACF"},
    {"Club.1",    "Club.ACF",  false, "Club.1.ACF"},
    {"Club.1",    "Club.1.acf", true, "Club.1.ACF"},
};
// clang-format on

TEST(SaveTargetTest, AsksOnlyAboutAFileTheDialogDidNotNameAndKeepsItUnlessAnsweredYes)
{
    for (const TargetCase& c : kCases)
        for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
            SCOPED_TRACE(std::string(c.typed) + " over \"" + c.existing + "\"" +
                         (answer == MessageAnswer::Yes ? ", Yes" : ", No"));
            TempDir dir;
            fs::create_directories(dir / "Configurations");
            if (*c.existing)
                writeFileBytes(dir.path() / "Configurations" / c.existing, kEarlier);
            ScriptedPrompter prompter;
            prompter.messageAnswers = {answer};

            const auto file = fileToSave(prompter, dir.path() / "Configurations" / c.typed, kShow);

            if (c.asked) {
                ASSERT_EQ(prompter.messages().size(), 1u);
                EXPECT_EQ(prompter.messages()[0],
                          "A show named \"" + fs::path(c.written).stem().string() +
                              "\" already exists in Configurations. Replace it?");
            } else {
                EXPECT_TRUE(prompter.asked.empty());
            }
            if (c.asked && answer == MessageAnswer::No) {
                EXPECT_FALSE(file.has_value());
            } else {
                ASSERT_TRUE(file.has_value());
                EXPECT_EQ(*file, dir.path() / "Configurations" / c.written);
            }
        }
}

TEST(SaveTargetTest, TheSavesOwnChecksSeeTheNameWithItsExtensionBeforeAnyQuestion)
{
    TempDir dir;
    writeFileBytes(dir / "CLUB.new~.ASH", kEarlier);
    ScriptedPrompter prompter;
    prompter.messageAnswers = {MessageAnswer::Yes};
    std::vector<fs::path> checked;
    const auto refuse = [&](const fs::path& file) {
        checked.push_back(file);
        return false;
    };
    EXPECT_FALSE(fileToSave(prompter, dir / "CLUB.new~", {".ASH", "a shape"}, refuse).has_value());
    EXPECT_EQ(checked, std::vector<fs::path>{dir / "CLUB.new~.ASH"}) << "\"new~\" is part of the name";
    EXPECT_FALSE(fileToSave(prompter, dir / "CLUB", {".ASH", "a shape"}, refuse).has_value());
    EXPECT_EQ(checked.back(), dir / "CLUB.ASH");
    EXPECT_FALSE(fileToSave(prompter, dir / "CLUB.ash", {".ASH", "a shape"}, refuse).has_value());
    EXPECT_EQ(checked.back(), dir / "CLUB.ASH");
    EXPECT_TRUE(prompter.asked.empty()) << "a refused name is not offered for replacing";

    // Accepted, the question names the kind with its article, capitalised, and the folder.
    writeFileBytes(dir / "Warm.ACP", kEarlier);
    prompter.messageAnswers = {MessageAnswer::No};
    EXPECT_FALSE(fileToSave(prompter, dir / "Warm", {".ACP", "an RGB profile"}, [](const fs::path&) {
                     return true;
                 }).has_value());
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0], "An RGB profile named \"Warm\" already exists in " +
                                          dir.path().filename().string() + ". Replace it?");
    EXPECT_EQ(readFileBytes(dir / "Warm.ACP"), kEarlier);
}

// A name of blanks only is none, a trailing point is lost where the system drops it
// ("Gala." would be the file of "Gala"), the open dialogs hide a name with a leading point,
// and the lists show names trimmed ("Circle " as "Circle"): refused before any check of the
// save's own or any question, and nothing is written.
TEST(SaveTargetTest, ANameOfBlanksOnlyEndingInAPointOrThatTheListsShowAsAnotherIsRefused)
{
    const char* const blanks = "it holds no name but blanks.";
    const char* const point = "a name ending in a point loses it on other systems.";
    const char* const leadingPoint = "a name beginning with a point is hidden in the open dialogs.";
    const char* const trimmed = "the lists show a name without blanks at its start or end, as another name.";
    const struct {
        const char* typed;
        const char* why;
    } refused[] = {
        {"", blanks},  {"   ", blanks},       {".ASH", blanks},          {"  .ash", blanks},
        {"Gala.", point}, {"Gala..ASH", point}, {"Gala. .", point}, {"...", point},
        {".Gala", leadingPoint}, {".Gala.ash", leadingPoint}, {"..Gala", leadingPoint},
        {" Gala", trimmed}, {"Gala ", trimmed}, {"Gala .ASH", trimmed}, {" Gala.1", trimmed},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        TempDir dir;
        writeFileBytes(dir / "Gala.ASH", kEarlier);
        ScriptedPrompter prompter;
        prompter.messageAnswers = {MessageAnswer::Yes};
        bool checked = false;
        EXPECT_FALSE(fileToSave(prompter, dir / c.typed, {".ASH", "a shape"}, [&](const fs::path&) {
                         checked = true;
                         return true;
                     }).has_value());
        EXPECT_FALSE(checked);
        EXPECT_EQ(prompter.messages(), std::vector<std::string>{std::string("A shape cannot be named \"") + c.typed +
                                                                "\": " + c.why + " Please choose another name."});
        EXPECT_EQ(readFileBytes(dir / "Gala.ASH"), kEarlier);
    }
    // A point or a blank inside the name names a file.
    for (const char* typed : {"Gala.1", "Gala 1", "Ga la .1.ASH", "Gala.ASH.ASH"}) {
        SCOPED_TRACE(typed);
        TempDir dir;
        ScriptedPrompter prompter;
        EXPECT_TRUE(fileToSave(prompter, dir / typed, {".ASH", "a shape"}).has_value());
        EXPECT_TRUE(prompter.asked.empty());
    }
}

// What else a save replaces under the file's name (a show's folders) is asked about as well,
// without naming a folder the file would be in: answered No, nothing is written.
TEST(SaveTargetTest, WhatElseTheNameReplacesIsAskedAbout)
{
    TempDir dir;
    fs::path seen;
    bool stands = true;
    const SavedFileKind show{".ACF", "a show", [&](const fs::path& file) {
                                 seen = file;
                                 return stands;
                             }};
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        ScriptedPrompter prompter;
        prompter.messageAnswers = {answer};
        const auto file = fileToSave(prompter, dir / "Gala.acf", show);
        EXPECT_EQ(seen, dir / "Gala.ACF");
        EXPECT_EQ(prompter.messages(), std::vector<std::string>{"A show named \"Gala\" already exists. Replace it?"});
        EXPECT_EQ(file.has_value(), answer == MessageAnswer::Yes);
    }
    stands = false;
    ScriptedPrompter prompter;
    EXPECT_EQ(fileToSave(prompter, dir / "Gala", show), dir / "Gala.ACF");
    EXPECT_TRUE(prompter.asked.empty());
}

// The files of the name in another letter case of the extension are asked about also when
// the dialog answered the file itself, and go once the save's file stands; a folder of
// such a name is not the save's to remove.
TEST(SaveTargetTest, TheNamesOtherSpellingsAreAskedAboutAndGoOnceTheSavedFileStands)
{
    TempDir dir;
    writeFileBytes(dir / "Club.ACF", kEarlier);
    writeFileBytes(dir / "Club.acf", kEarlier);
    fs::create_directories(dir / "Club.Acf");
    writeFileBytes(dir / "club.acf", kEarlier); // another name
    ScriptedPrompter prompter;
    prompter.messageAnswers = {MessageAnswer::No};
    EXPECT_FALSE(fileToSave(prompter, dir / "Club.ACF", kShow).has_value());
    EXPECT_EQ(prompter.messages(), std::vector<std::string>{"A show named \"Club\" already exists in " +
                                                            dir.path().filename().string() + ". Replace it?"});
    EXPECT_EQ(otherSpellingsOf(dir / "Club.ACF").size(), 2u);

    prompter.asked.clear();
    prompter.messageAnswers = {MessageAnswer::Yes};
    ASSERT_EQ(fileToSave(prompter, dir / "Club.ACF", kShow), dir / "Club.ACF");
    replaceOtherSpellings(prompter, dir / "Club.ACF");
    EXPECT_EQ(prompter.messages().size(), 1u) << prompter.messages().back();
    EXPECT_TRUE(fs::exists(dir / "Club.ACF"));
    EXPECT_FALSE(fs::exists(dir / "Club.acf"));
    EXPECT_TRUE(fs::is_directory(dir / "Club.Acf"));
    EXPECT_EQ(readFileBytes(dir / "club.acf"), kEarlier);

    // Until the save's file stands, nothing goes.
    writeFileBytes(dir / "Gala.acf", kEarlier);
    replaceOtherSpellings(prompter, dir / "Gala.ACF");
    EXPECT_EQ(readFileBytes(dir / "Gala.acf"), kEarlier);
}

} // namespace
