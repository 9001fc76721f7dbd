/*
 * Tests file drops in two stages: first the choice of action by extension, then the handling of
 * whole drops. Targets stands in for the playbacks and the profile editor and records where each
 * file went. The prompter collects what the user is told about files that were not taken.
 */
#include "engine/Context.h"
#include "engine/show/FileDrop.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace brillor;
using namespace brillor::test;
namespace fs = std::filesystem;

namespace {

TEST(FileDrop, ActionByExtensionInUpperCase)
{
    // Lower-case and upper-case spellings of an extension must lead to the same action, and a name
    // without one to Nothing.
    const std::pair<const char*, DropAction> cases[] = {
        {"/s/Intro.ASQ", DropAction::PlaySequence}, {"/s/intro.asq", DropAction::PlaySequence},
        {"/f/Spot.FIX", DropAction::OpenProfile},   {"/c/club.acf", DropAction::NotSupported},
        {"/c/scene.APR", DropAction::NotSupported}, {"/x/readme.txt", DropAction::Nothing},
        {"/x/noextension", DropAction::Nothing},
    };
    for (const auto& [file, action] : cases)
        EXPECT_EQ(fileDropAction(file), action) << file;
}

// Logs sequences as "asked->used name", which shows both the playback requested and the one the
// file ended up on.
struct Targets : FileDropTargets {
    std::vector<std::string> calls;
    std::string failOn;
    // The next playback handed out when the caller leaves the choice open.
    int32_t nextFree = 9;
    int32_t loadAndPlaySequence(int32_t playback, const fs::path& file) override
    {
        // Thrown before anything is logged or a free number is used up, so a failed load leaves no
        // trace.
        if (file.filename() == failOn)
            throw std::runtime_error("file in use");
        // Playback 0 is a request for a free one, so "0->9" means that 9 was chosen here.
        const int32_t used = playback != 0 ? playback : nextFree++;
        calls.push_back(std::to_string(playback) + "->" + std::to_string(used) + " " + file.filename().string());
        return used;
    }
    void openProfileEditor(const fs::path& file) override { calls.push_back("editor " + file.filename().string()); }
};

class FileDropTest : public ::testing::Test {
protected:
    // ctx is listed first but built after dir and prompter, since members follow their order of
    // declaration. Moving ctx above them would hand it unbuilt objects.
    FileDropTest() : ctx(dir.path(), prompter) { ctx.show.currentPlayback = 4; }
    TempDir dir;
    ScriptedPrompter prompter;
    Context ctx;
    Targets targets;
};

TEST_F(FileDropTest, SequenceGoesToThePlaybackUnderThePointerElseTheCurrentOne)
{
    handleFileDrop(ctx, {"/s/Intro.ASQ"}, targets, 6);
    handleFileDrop(ctx, {"/s/Outro.asq"}, targets); // dropped beside the playbacks
    handleFileDrop(ctx, {"/f/Spot.fix"}, targets);
    EXPECT_EQ(targets.calls, (std::vector<std::string>{"6->6 Intro.ASQ", "4->4 Outro.asq", "editor Spot.fix"}));
    EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(FileDropTest, EveryFileOfADropIsTakenInTurn)
{
    // A goes to playback 2 under the pointer. The profile between the sequences does not count as
    // one, and B and C ask for free playbacks, getting 9 and 10.
    handleFileDrop(ctx, {"/s/A.ASQ", "/f/Spot.FIX", "/s/B.ASQ", "/s/C.ASQ"}, targets, 2);
    // Only the first sequence replaces what the playback under the pointer holds.
    EXPECT_EQ(targets.calls,
              (std::vector<std::string>{"2->2 A.ASQ", "editor Spot.FIX", "0->9 B.ASQ", "0->10 C.ASQ"}));
}

TEST_F(FileDropTest, FilesNotTakenAreToldAndAFailureDoesNotStopTheRest)
{
    targets.failOn = "A.ASQ";
    handleFileDrop(ctx, {"/c/club.acf", "/s/A.ASQ", "/c/other.APR", "/x/readme.txt", "/s/B.ASQ", "/x/photo.jpg"},
                   targets);
    // The failed sequence took no playback: the next one goes where it was meant to.
    EXPECT_EQ(targets.calls, (std::vector<std::string>{"4->4 B.ASQ"}));
    // Two unsupported files give one notice, the failed load reports its own error, and the
    // unknown names are gathered into a single message at the end.
    EXPECT_EQ(prompter.messages(),
              (std::vector<std::string>{" Not Suported Yet", "Error Occured: file in use",
                                        std::string(kDropUnknownMessage) + "readme.txt, photo.jpg"}));
}

} // namespace
