/*
 * Drives the confirmation dialog as a user would: a question is opened, OK or Cancel is clicked,
 * and the effects are read back from the show, the recorded hook calls and the scripted prompter.
 * The fixture gives each test its own temporary home folder and a one-universe show. A separate
 * test at the end checks how stored wall picture names are turned into paths.
 */
#include "engine/Context.h"
#include "engine/show/DialogConfirm.h"

#include "engine/show/RecordingShowHooks.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace brillor;
using namespace brillor::test;

namespace {

class DialogConfirmTest : public ::testing::Test {
protected:
    // The order of declaration matters: ctx takes the folder and the prompter, shows takes ctx and
    // hooks, and the dialog takes all three. Members are built from top to bottom and destroyed in
    // reverse.
    TempDir dir;
    ScriptedPrompter prompter;
    RecordingShowHooks hooks;
    Context ctx{dir.path(), prompter};
    ShowManager shows{ctx, hooks, "4.62"};
    DialogConfirm dialog{ctx, hooks, shows};

    void SetUp() override
    {
        // The new-show test expects its file to appear in this folder.
        std::filesystem::create_directories(dir.path() / "Configurations");
        ctx.show.channelCount = 512;
        ctx.show.redimForMoreUniverses(512);
        ctx.show.currentConfigurationFile = "Alpha.ACF";
    }
};

TEST_F(DialogConfirmTest, ClearPlaybackReleasesTheCurrentPlayback)
{
    // Any number but 1 will do, because confirming puts the current playback back to 1 and the
    // change has to be visible.
    ctx.show.currentPlayback = 4;
    dialog.openForClearPlayback();
    EXPECT_EQ(dialog.caption, "Playback 4");
    EXPECT_TRUE(dialog.visible);

    dialog.OKButton_Click();

    // The whole list is compared, so a reordered or extra hook call fails too. The hooks name
    // playback 4 although the show ends on 1: the number must be used before it is reset.
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"clearSequenceInChaser 4", "clearSequenceDetails", "hidePlayback 4",
                                                     "refreshCurrentlyPlaying", "showCurrentPlaybackName"}));
    EXPECT_EQ(ctx.show.currentPlayback, 1);
    EXPECT_FALSE(dialog.visible);
}

TEST_F(DialogConfirmTest, StrobeResetZeroesBothMinimums)
{
    ctx.show.extras.strobeRateMinimum = 40;
    ctx.show.extras.strobeIntensityMinimum = 20;
    dialog.openForStrobeReset();
    EXPECT_EQ(dialog.caption, "Strobe Control");
    dialog.OKButton_Click();
    EXPECT_EQ(ctx.show.extras.strobeRateMinimum, 0);
    EXPECT_EQ(ctx.show.extras.strobeIntensityMinimum, 0);
    EXPECT_TRUE(hooks.called("setStrobeFaderMinimums 0 0"));
    EXPECT_TRUE(ctx.show.showChanged);
    EXPECT_FALSE(dialog.visible);
}

TEST_F(DialogConfirmTest, NewShowClearsAndAsksForTheName)
{
    ctx.show.fixtureCount = 1;
    ctx.show.fixtures[1].fixtureNames = "Spot";
    // The prompter answers the file question with a full path, while the show afterwards holds
    // just the file name.
    prompter.fileAnswers = {(dir.path() / "Configurations" / "Fresh.ACF").string()};
    dialog.clearall_Click();
    EXPECT_EQ(dialog.caption, "Brillor stage Lighting Controller");
    EXPECT_EQ(dialog.Dialoglabel, DialogConfirm::kNewShowQuestion);

    dialog.OKButton_Click();

    EXPECT_EQ(ctx.show.fixtureCount, 0);
    EXPECT_EQ(ctx.show.currentConfigurationFile, "Fresh.ACF");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "Configurations" / "Fresh.ACF"));
    EXPECT_FALSE(dialog.visible);
}

TEST_F(DialogConfirmTest, UnknownQuestionDoesNothingAndStaysOpen)
{
    dialog.openForStrobeReset();
    // OK acts on the label text, not on the method that opened the dialog. With a text it does not
    // know, the strobe reset must not run even though openForStrobeReset was called.
    dialog.Dialoglabel = "Are you sure?";
    ctx.show.extras.strobeRateMinimum = 40;
    dialog.OKButton_Click();
    EXPECT_TRUE(dialog.visible);
    // An empty list also shows that opening the question calls no hook.
    EXPECT_TRUE(hooks.calls.empty());
    EXPECT_EQ(ctx.show.extras.strobeRateMinimum, 40);

    dialog.CancelButton_Click();
    EXPECT_FALSE(dialog.visible);
}

TEST_F(DialogConfirmTest, FailureIsReported)
{
    // The test sets no playback, so the hook text relies on a new show starting at playback 1. The
    // exception must end up as a message instead of leaving OKButton_Click.
    hooks.throwOn = "hidePlayback 1";
    dialog.openForClearPlayback();
    dialog.OKButton_Click();
    EXPECT_EQ(prompter.messages(), std::vector<std::string>{"Error clearing sequence hook failed: hidePlayback 1"});
}

TEST(WallPictures, StoredNamesResolveInsideTheTexturesFolder)
{
    const std::filesystem::path home = "/home/op/brillor";
    const std::filesystem::path textures = home / "3dObjects" / "Wall Textures";
    EXPECT_EQ(resolveWallPicture(home, "sky.bmp"), textures / "sky.bmp");
    // Stored names may be Windows paths, so the backslash has to count as a separator on every
    // platform. Only the last part is kept: "C:\Pictures\brick wall.jpg" gives "brick wall.jpg" in
    // the textures folder.
    EXPECT_EQ(resolveWallPicture(home, "C:\\Pictures\\brick wall.jpg"), textures / "brick wall.jpg");
    EXPECT_EQ(resolveWallPicture(home, "/tmp/x/wood.png"), textures / "wood.png");
    // Leading parent steps are dropped with the rest of the folder part, so the result stays
    // inside the textures folder.
    EXPECT_EQ(resolveWallPicture(home, "..\\..\\secret.bmp"), textures / "secret.bmp");
    // When no file name is left, as with "..", an empty name or a trailing backslash, the answer
    // is an empty path and not the folder itself.
    EXPECT_EQ(resolveWallPicture(home, ".."), std::filesystem::path());
    EXPECT_EQ(resolveWallPicture(home, ""), std::filesystem::path());
    EXPECT_EQ(resolveWallPicture(home, "C:\\Pictures\\"), std::filesystem::path());
}

} // namespace
