// The demo show after start-up, its Page 1 with the button pages wired to the output tick as
// the program wires them: "Dimmer Fade" pressed on and off by the web remote's press (down
// and up) and by a MIDI note's press, at several spacings. Every press moves the dimmers on
// the first tick after it (up after a start, down after a release), whether or not the last
// fade has ended.
#include "engine/Context.h"
#include "support/FakePressPort.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "support/FakePlaybackNeighbours.h"
#include "engine/patch/StageView.h"
#include "engine/show/FakeDesk.h"
#include "engine/show/ManagedShowStore.h"
#include "engine/show/ProgramFolder.h"
#include "engine/show/RecordingShowHooks.h"
#include "engine/show/ShowManager.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

namespace brillor::test {
namespace {

using ::testing::IsEmpty;

class DemoPressToLevelTest : public ::testing::Test {
protected:
    static constexpr int64_t kTickMs = 25;

    void SetUp() override
    {
        ASSERT_EQ(prepareProgramFolder(dir.path(), BRILLOR_SHARE_DIR), "");
        ctx.playbackRegistry.setWindowFactory(
            [this] { return std::make_unique<PlaybackWindowAdapter>(ctx.playbackContext, host, ctx.playbackRegistry); });
        const StartUpServices s = desk.startUpServices();
        const StartUpServices services{s.instance, store,      s.mainWindow, s.programming,      s.splash,
                                       stage,      s.palettes, s.playbacks,  s.userModeControls, s.topBar,
                                       s.shapes,   s.usb,      s.buttonPages};
        ASSERT_EQ(StartUp(ctx, services, ProgramVersion{4, 6, 2}), StartUpResult::Running);
        ASSERT_THAT(prompter.messages(), IsEmpty());
        for (int32_t n = 1; n <= 8; ++n)
            ctx.playbackRegistry.clkAddPlaybackControl(n, false, false, false);
        tickSeat = ctx.outputLoop.hooks.buttonPages.take(pages);
        pagesSeat = ctx.playbackRegistry.buttonPages.take(pages);
        playbackNeighbours.fadeOutFinished = [this](std::string_view) { pages.doneWithFade(false); };
        // As the program's desk does when a playback empties: its fade-time slider applied
        // again, which puts the desk's times into the playback's current step.
        playbackNeighbours.deskFadeTimeAgain = [this] {
            ctx.playbackOperations.setFadeTimeSliderValue(ctx.show.currentPlayback, 0);
        };
        pages.model.loadPageButtons();
        pages.model.cmdPages_Click(1);
        for (int32_t i = 1; i <= pages.model.currentPageButtonCount(); ++i)
            if (pages.model.button(i).name == "Dimmer Fade")
                button = i;
        ASSERT_GT(button, 0);
    }
    void TearDown() override
    {
        tickSeat = {};
        pagesSeat = {};
        playbackNeighbours.fadeOutFinished = [](std::string_view) {};
        playbackNeighbours.deskFadeTimeAgain = [] {};
    }
    void tick()
    {
        now += kTickMs;
        ctx.outputLoop.tick(now);
    }
    int32_t dimmerLevels() const
    {
        int32_t sum = 0;
        for (std::size_t c = 1; c <= 4; ++c)
            sum += ctx.show.dmxLevels[c];
        return sum;
    }

    TempDir dir;
    ScriptedPrompter prompter;
    Context ctx{dir.path(), prompter};
    RecordingShowHooks hooks;
    ShowManager manager{ctx, hooks, "4.62"};
    ManagedShowStore store{ctx, manager};
    FakeDesk desk;
    StageView stage{ctx.show, prompter};
    FakePlaybackNeighbours playbackNeighbours;
    RegistryPlaybackHost host{ctx.playbackRegistry, playbackNeighbours.peers()};
    FakePressPort port;
    ButtonPages pages{ctx.settings, nullptr, dir.path(), ctx.show, ctx.playbackRegistry, prompter, port};
    Subscription pagesSeat, tickSeat;
    int32_t button = 0;
    int64_t now = 0;
};

TEST_F(DemoPressToLevelTest, EveryPressMovesTheDimmersOnTheNextTick)
{
    struct Way {
        const char* what;
        std::function<void(PressEngine&, int32_t)> press;
    };
    const Way ways[] = {
        {"web", [](PressEngine& p, int32_t i) {
             p.cmdSequence_MouseDown(i, 1, 0, 0, 0);
             p.cmdSequence_MouseUp(i, 1, 0, 0, 0, PressSource::Web);
             p.buttonHeld = false;
         }},
        {"MIDI", [](PressEngine& p, int32_t i) { p.cmdSequence_MouseUp(i, 1, 0, 0, 600, PressSource::Midi); }},
    };
    for (const Way& way : ways)
        for (const int64_t spacingMs : {3000, 1500, 1000, 700}) {
            for (int32_t k = 0; k < 6; ++k) {
                const int32_t before = dimmerLevels();
                way.press(pages.press, button);
                const PageButton& b = pages.model.button(button);
                const bool started = b.tag == "on" && !b.fadingOut;
                tick();
                const int32_t after = dimmerLevels();
                if (started)
                    EXPECT_GT(after, before) << way.what << ", every " << spacingMs << " ms, press " << k;
                else
                    EXPECT_LT(after, before) << way.what << ", every " << spacingMs << " ms, press " << k;
                for (int64_t t = kTickMs; t < spacingMs; t += kTickMs)
                    tick();
            }
            // Off and dark before the next spacing.
            if (pages.model.button(button).tag == "on" && !pages.model.button(button).fadingOut)
                way.press(pages.press, button);
            for (int32_t t = 0; t < 80; ++t)
                tick();
            ASSERT_EQ(dimmerLevels(), 0) << way.what;
        }
    EXPECT_THAT(prompter.messages(), IsEmpty());
}

// The desk keeps showing the times of the last step a playback stood on, its hold among them.
// A start from the stack puts the desk's times into step 0, where the stopped playback
// stands; a hold there would keep the dimmers dark for the hold's length after a press.
TEST_F(DemoPressToLevelTest, AStartAfterAStopMovesTheDimmersOnTheNextTickWhateverHoldTheDeskShows)
{
    const auto press = [this] { pages.press.cmdSequence_MouseUp(button, 1, 0, 0, 0, PressSource::Mouse); };
    const auto settle = [this] {
        int32_t last = -1;
        for (int32_t steady = 0; steady < 8;) {
            tick();
            steady = dimmerLevels() == last ? steady + 1 : 0;
            last = dimmerLevels();
        }
    };
    for (const char* hold : {"0", "2", "30"}) {
        press();
        settle();
        ASSERT_GT(dimmerLevels(), 0) << hold;
        press();
        settle();
        ASSERT_EQ(dimmerLevels(), 0) << hold;
        ASSERT_EQ(pages.model.button(button).tag, "off");
        // What the desk shows of the last step: fades of 3 s, and the hold.
        ctx.mainState.txtfadeTime = {"3", "3", "0", "0", hold, "0"};
        press();
        tick();
        EXPECT_GT(dimmerLevels(), 0) << "a hold of " << hold << " s on the desk";
        settle();
        press();
        settle();
    }
    EXPECT_THAT(prompter.messages(), IsEmpty());
}

} // namespace
} // namespace brillor::test
