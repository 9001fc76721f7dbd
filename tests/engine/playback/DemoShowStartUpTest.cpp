// The shipped demo show: a fresh program folder filled from the installed defaults starts
// on it, with its patch, and its sequences load into a playback and claim their channels.
#include "engine/Context.h"
#include "engine/show/FakeDesk.h"

#include "PlaybackTestSupport.h"
#include "engine/playback/SequenceFile.h"
#include "engine/playback/SequenceLoading.h"
#include "engine/show/ManagedShowStore.h"
#include "engine/show/ProgramFolder.h"
#include "engine/show/RecordingShowHooks.h"
#include "engine/show/ShowManager.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace brillor;
using namespace brillor::test;

TEST(DemoShowStartUp, FreshProgramFolderOpensTheDemoShow)
{
    TempDir dir;
    ASSERT_EQ(prepareProgramFolder(dir.path(), BRILLOR_SHARE_DIR), "");
    ScriptedPrompter prompter;
    Context ctx(dir.path(), prompter);
    RecordingShowHooks hooks;
    ShowManager manager(ctx, hooks, "4.62");
    ManagedShowStore store(ctx, manager);
    FakeDesk desk;
    const StartUpServices s = desk.startUpServices();
    const StartUpServices withShows{s.instance, store,  s.mainWindow,       s.programming, s.splash,
                                    s.stage,    s.palettes, s.playbacks,    s.userModeControls,
                                    s.topBar,   s.shapes, s.usb,            s.buttonPages};
    ASSERT_EQ(StartUp(ctx, withShows, ProgramVersion{4, 6, 2}), StartUpResult::Running);
    EXPECT_TRUE(prompter.messages().empty()) << prompter.messages()[0];

    ShowState& show = ctx.show;
    EXPECT_EQ(show.currentConfiguration(), "Demo");
    EXPECT_EQ(show.fixtureCount, 41);
    EXPECT_EQ(show.channelFunction[1], "dimmer");
    EXPECT_EQ(show.channelFunction[11], "red");
    EXPECT_EQ(show.channelFunction[31], "pan");
    EXPECT_EQ(show.channelFunction[40], "none");

    // The colour chase claims the pars' channels and nothing else.
    FakePlaybackHost host;
    Playback p(ctx.playbackContext, host);
    p.setMyPlayBackNumber(1);
    const auto page = SequenceFile::pageFolder(dir.path(), "Demo", "Page 1");
    ASSERT_TRUE(loadSeqenceIntoMemory(p, page / "Colour Chase.ASQ", 0).loaded);
    for (int c = 11; c <= 22; ++c)
        EXPECT_EQ(show.channelOwner[c], 1) << c;
    EXPECT_EQ(show.channelOwner[1], 0);
    EXPECT_EQ(show.channelOwner[31], 0);
    EXPECT_EQ(p.stepValue(11, 1), 255); // Par 1 red in the first step
}
