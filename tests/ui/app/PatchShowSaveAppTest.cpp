// The show save a patch ends with, in the running program on the demo show: the patch
// returns before the show file is written, the save follows in a turn of its own, and
// whatever comes right after the patch (a quit, Save Show As, opening the show again, a
// new show) finds the patched show already saved.
#include "TestApp.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/ProfileLoader.h"
#include "engine/patch/PatchCommit.h"
#include "engine/show/ShowFile.h"
#include "engine/show/ShowManager.h"
#include "engine/show/ShutDown.h"

#include <functional>

namespace brillor::test {
namespace {

namespace fs = std::filesystem;

class PatchShowSaveAppTest : public DemoApp {
protected:
    fs::path showFile(const std::string& name = "Demo.ACF") const { return home.path() / "Configurations" / name; }

    // The fixture count the show file holds.
    int fixturesSaved(const std::string& name = "Demo.ACF") const
    {
        return ShowFile::read(readWholeFile(showFile(name))).fixtureCount;
    }

    // Two moving heads from the library after the demo's fixtures, as the patch dialog's
    // OK commits them.
    void patchTwoHeads()
    {
        Context& ctx = app->context();
        ASSERT_TRUE(
            loadFixtureSub(ctx.profileWorkspace(), home.path() / "Fixtures/Generic/Generic Moving Head 16bit.FIX")
                .loaded);
        PatchRequest request;
        request.startText = "301";
        request.countText = "2";
        ASSERT_EQ(app->patchCommit().commit(request).result, PatchResult::Patched);
    }

    // Patches two heads and, with their save still waiting, does what follows: the show
    // file then holds them, and nothing asks about unsaved changes.
    void expectThePatchSavedBefore(const std::function<void()>& following)
    {
        ASSERT_EQ(app->context().show.currentConfigurationFile, "Demo.ACF");
        const int before = fixturesSaved();
        patchTwoHeads();
        ASSERT_TRUE(app->showManager().savePending());
        ASSERT_EQ(fixturesSaved(), before);
        prompter.asked.clear();
        following();
        EXPECT_EQ(fixturesSaved(), before + 2);
        for (const std::string& asked : prompter.messages())
            EXPECT_NE(asked, kSaveShowQuestion);
    }
};

TEST_F(PatchShowSaveAppTest, APatchReturnsBeforeTheShowIsSavedAndTheSaveFollowsInItsOwnTurn)
{
    ShowState& show = app->context().show;
    const int before = fixturesSaved();
    show.showChanged = false;

    patchTwoHeads();
    EXPECT_EQ(fixturesSaved(), before) << "the patch has returned: the show file is not written yet";
    EXPECT_TRUE(show.showChanged) << "changed until the save is done";

    ASSERT_TRUE(QTest::qWaitFor([&] { return !app->showManager().savePending(); }, 10000));
    EXPECT_EQ(fixturesSaved(), before + 2);
    EXPECT_FALSE(show.showChanged);
    // The same bytes as a save made at once.
    const std::string queued = readWholeFile(showFile());
    app->showManager().saveConfiguration(false, false, false);
    EXPECT_EQ(readWholeFile(showFile()), queued);
}

TEST_F(PatchShowSaveAppTest, QuittingRightAfterAPatchKeepsItsSave)
{
    expectThePatchSavedBefore([&] {
        prompter.messageAnswers = {MessageAnswer::Yes, MessageAnswer::Yes, MessageAnswer::Yes};
        ASSERT_TRUE(app->closeProgram());
    });
}

TEST_F(PatchShowSaveAppTest, SavingTheShowAsANewNameRightAfterAPatchSavesItUnderBothNames)
{
    expectThePatchSavedBefore([&] {
        prompter.fileAnswers = {showFile("Club.ACF").string()};
        app->showManager().saveShowAs();
        ASSERT_EQ(app->context().show.currentConfiguration(), "Club");
    });
    EXPECT_EQ(fixturesSaved("Club.ACF"), fixturesSaved());
}

TEST_F(PatchShowSaveAppTest, OpeningTheShowAgainRightAfterAPatchOpensThePatchedShow)
{
    const int16_t patched = static_cast<int16_t>(app->context().show.fixtureCount + 2);
    expectThePatchSavedBefore([&] { app->showManager().loadTheConfiguration(false, showFile().string()); });
    EXPECT_EQ(app->context().show.fixtureCount, patched);
}

TEST_F(PatchShowSaveAppTest, ANewShowRightAfterAPatchLeavesThePatchedShowSaved)
{
    expectThePatchSavedBefore([&] {
        prompter.fileAnswers = {showFile("Empty.ACF").string()};
        app->showManager().clearConfig(false);
        ASSERT_EQ(app->context().show.currentConfiguration(), "Empty");
    });
}

} // namespace
} // namespace brillor::test
