// The file a save writes after its dialog: the extension added to a typed name without one,
// and a question before a file the dialog never named is replaced.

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
    {".Club",     ".Club.ACF", true,  ".Club.ACF"}, // a leading dot is no extension
    // The dialog answered the very file: it asked itself.
    {"Club.ACF",  "Club.ACF",  false, "Club.ACF"},
    {"Club.show", "Club.show", false, "Club.show"},
    {"Club.acf",  "",          false, "Club.acf"},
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
    EXPECT_EQ(checked, std::vector<fs::path>{dir / "CLUB.new~"}) << "\"new~\" is its extension";
    EXPECT_FALSE(fileToSave(prompter, dir / "CLUB", {".ASH", "a shape"}, refuse).has_value());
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

} // namespace
