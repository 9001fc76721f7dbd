// The desk's tools that take the show's channels by hand, in the running program on the demo
// show with the output ticked by the test: the Fixture List's locate, the fog burst (the
// Insert key held or the fog timer's timed burst) and strobe all on the Space bar. Load Show,
// New Show and Clear Show end the show under them: every channel is at rest after the close
// (level 0 on the wire, no hand-edited mark, no hold), and the tool's later release or
// locate writes nothing into the next show. Save Show As closes nothing: every tool goes on
// through it and its own release ends it as before.
#include "TestApp.h"

#include "app/EffectsTools.h"
#include "engine/Context.h"
#include "engine/core/ProfileLoader.h"
#include "engine/effects/FogController.h"
#include "engine/patch/PatchCommit.h"
#include "engine/programmer/FixtureLocate.h"
#include "engine/programmer/SelectionCommands.h"
#include "engine/show/ShowManager.h"
#include "ui/core/SkinnedButton.h"
#include "ui/patch/FixtureListWindow.h"
#include "ui/patch/StageViewWindow.h"

#include <gmock/gmock.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <tuple>
#include <vector>

namespace brillor::test {
namespace {

namespace fs = std::filesystem;

enum class Close { LoadShow, NewShow, ClearShow };

std::string closeName(Close how)
{
    switch (how) {
    case Close::LoadShow: return "LoadShow";
    case Close::NewShow: return "NewShow";
    case Close::ClearShow: return "ClearShow";
    }
    return {};
}

class ToolsEndWithTheShowApp : public DemoApp {
protected:
    static constexpr int32_t kHead = 9; // the demo's moving head, channels 31..38
    static constexpr int32_t kHeadFirst = 31;
    static constexpr int32_t kHeadLast = 38;
    static constexpr int32_t kFog = 50; // where the tests patch a fog machine

    void SetUp() override
    {
        DemoApp::SetUp();
        if (HasFatalFailure())
            return;
        driveOutputByHand();
        QCoreApplication::processEvents();
        now = app->context().outputLoop.lastTickMs();
    }

    ShowState& show() { return app->context().show; }
    fs::path config(const std::string& name) const { return home.path() / "Configurations" / name; }
    void choose(const char* name)
    {
        QAction* action = app->window().findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    void close(Close how)
    {
        prompter.messageAnswers.clear();
        if (how == Close::LoadShow) {
            prompter.fileAnswers = {config("Demo.ACF").string()};
            choose("LOADCONFIG");
            ASSERT_EQ(show().currentConfiguration(), "Demo");
        } else if (how == Close::NewShow) {
            choose("clearall");
            QPushButton* ok = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("DialogConfirm") && w->isVisible())
                    ok = w->findChild<QPushButton*>(QStringLiteral("OKButton"));
            ASSERT_NE(ok, nullptr);
            prompter.fileAnswers = {config("Fresh.ACF").string()};
            QTest::mouseClick(ok, Qt::LeftButton);
            ASSERT_EQ(show().currentConfiguration(), "Fresh");
        } else {
            prompter.messageAnswers = {MessageAnswer::Yes};
            choose("clearShow");
            ASSERT_EQ(show().fixtureCount, 0);
        }
        app->window().setOutputTimerEnabled(false);
    }
    const WireFrame& tick()
    {
        app->context().outputLoop.tick(now += 50);
        return app->context().outputLoop.lastFrame();
    }
    // A level typed on the stage's command line ("9 @ 6": fixture 9 at 60 %).
    void typeLevel(int32_t fixture, int32_t percent)
    {
        QLineEdit* line = app->stageWindow()->commandLine();
        ASSERT_NE(line, nullptr);
        line->clear();
        QTest::keyClicks(line, QStringLiteral("%1 @ %2").arg(fixture).arg(percent));
        QTest::keyClick(line, Qt::Key_Return);
    }
    // A key on the main window as the keyboard sends it; a held key repeats as pairs of a
    // release and a press, both marked as repeats.
    void key(Qt::Key which, bool down, bool repeat = false)
    {
        QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, which, Qt::NoModifier, QString(), repeat);
        event.setTimestamp(++keyStamp);
        QApplication::sendEvent(&app->window(), &event);
    }
    void repeatKey(Qt::Key which, int pairs)
    {
        for (int i = 0; i < pairs; ++i) {
            key(which, false, true);
            key(which, true, true);
        }
    }
    // The channels held against the playbacks or marked as set by hand.
    std::vector<int32_t> heldOrMarked()
    {
        std::vector<int32_t> channels;
        for (int32_t c = 1; c <= show().channelCount; ++c)
            if (show().spotlightChannel[static_cast<std::size_t>(c)] ||
                show().chaserRecordMarks[static_cast<std::size_t>(c)])
                channels.push_back(c);
        return channels;
    }
    // The channels from..to that are not at level 0 live, on USB or on Art-Net after a few
    // ticks, as "channel: live/usb/art-net".
    std::vector<std::string> lit(int32_t from, int32_t to)
    {
        WireFrame frame;
        for (int i = 0; i < 5; ++i)
            frame = tick();
        std::vector<std::string> found;
        for (int32_t c = from; c <= to; ++c) {
            const int32_t live = show().dmxLevels[static_cast<std::size_t>(c)];
            const int32_t usb = frame.usb.at(0).levels.at(static_cast<std::size_t>(c - 1));
            const int32_t art = frame.artNetLevels.at(static_cast<std::size_t>(c - 1));
            if (live != 0 || usb != 0 || art != 0)
                found.push_back(std::to_string(c) + ": " + std::to_string(live) + "/" + std::to_string(usb) + "/" +
                                std::to_string(art));
        }
        return found;
    }
    // What the demo's head shows on its channels.
    std::vector<int32_t> headLevels()
    {
        return {show().dmxLevels.begin() + kHeadFirst, show().dmxLevels.begin() + kHeadLast + 1};
    }
    void clickTile(int32_t fixture)
    {
        StageViewWindow* stage = app->stageWindow();
        ASSERT_NE(stage, nullptr);
        QTest::mouseClick(stage, Qt::LeftButton, {}, stage->tileRect(fixture).center());
    }
    SkinnedButton* locateButton()
    {
        FixtureListWindow* list = app->fixtureListWindow();
        return list ? list->locateButton() : nullptr;
    }
    // Fixture List ▸ "Locate Fixture" with the fixture selected on the stage.
    void locate(int32_t fixture)
    {
        clickTile(fixture);
        SkinnedButton* button = locateButton();
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(app->selection().locate.lastLocatedFixture(), fixture);
    }
    // A generic fog machine patched at channel 50 as the patch dialog patches it (the patch
    // saves the show, so a later Load Show of the demo has it too), the fog output at 200.
    void patchFogMachine()
    {
        Context& ctx = app->context();
        ASSERT_TRUE(
            loadFixtureSub(ctx.profileWorkspace(), home.path() / "Fixtures/Generic/Generic Fog Machine.FIX").loaded);
        PatchRequest request;
        request.startText = std::to_string(kFog);
        request.countText = "1";
        app->patchCommit().commit(request);
        ASSERT_EQ(show().channelFunction[kFog], "fog");
        ASSERT_NE(app->effects().fog(), nullptr);
        app->effects().fog()->changeOutput(200);
    }

    int64_t now = 0;
    ulong keyStamp = 1000;
};

// ---------------------------------------------------------------------------------------
// Locate

class LocatedFixture : public ToolsEndWithTheShowApp, public ::testing::WithParamInterface<Close> {};

// The head typed to 60 % ("9 @ 6"), then located from the Fixture List: the close
// puts its channels at rest and the list's toggle off; in the next show, locating another
// fixture and letting it go leaves the head's channels alone (the closed show's levels never
// come back).
TEST_P(LocatedFixture, StaysLocatedNoLongerThanItsShow)
{
    const Close how = GetParam();
    typeLevel(kHead, 6);
    ASSERT_EQ(show().dmxLevels[38], 153);
    locate(kHead);
    const std::vector<int32_t> located = headLevels();
    ASSERT_EQ(located.front(), 128) << "the head's pan is centred";
    ASSERT_EQ(located.back(), 255) << "the head's dimmer is full";

    close(how);
    EXPECT_THAT(lit(kHeadFirst, kHeadLast), ::testing::IsEmpty()) << "the head stays located after the close";
    EXPECT_THAT(heldOrMarked(), ::testing::IsEmpty()) << "marked or held after the close";
    if (how != Close::LoadShow)
        return;
    ASSERT_NE(locateButton(), nullptr);
    EXPECT_EQ(locateButton()->text().toStdString(), "Locate Fixture");

    // Fixture 1, a dimmer, located and let go in the next show: only its own channel moves.
    locate(1);
    const int32_t dimmer = show().fixtures[1].fixtureDimmerChannel;
    EXPECT_EQ(show().dmxLevels[static_cast<std::size_t>(dimmer)], 255);
    EXPECT_THAT(lit(kHeadFirst, kHeadLast), ::testing::IsEmpty()) << "the locate gives back the closed show's head";
    QTest::mouseClick(locateButton(), Qt::LeftButton);
    EXPECT_EQ(app->selection().locate.lastLocatedFixture(), 0);
    EXPECT_THAT(lit(1, show().channelCount), ::testing::IsEmpty());
    EXPECT_THAT(heldOrMarked(), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Close, LocatedFixture,
                         ::testing::Values(Close::LoadShow, Close::NewShow, Close::ClearShow),
                         [](const ::testing::TestParamInfo<Close>& info) { return closeName(info.param); });

// ---------------------------------------------------------------------------------------
// Fog

enum class Burst { InsertKey, Timer };

class FogBurst : public ToolsEndWithTheShowApp, public ::testing::WithParamInterface<std::tuple<Close, Burst>> {
protected:
    void startBurst(Burst burst)
    {
        if (burst == Burst::InsertKey) {
            key(Qt::Key_Insert, true);
        } else {
            // The timer's half-second ticks, on the test's clock, up to its next burst.
            FogController& fog = *app->effects().fog();
            if (!fog.timerRunning())
                fog.toggleTimer(fogMs);
            for (int i = 0; i < 20000 && !fog.timedFogOn(); ++i)
                fog.tick(fogMs += 500);
            ASSERT_TRUE(fog.timedFogOn());
        }
    }
    void endBurst(Burst burst)
    {
        if (burst == Burst::InsertKey) {
            key(Qt::Key_Insert, false);
        } else {
            app->effects().fog()->tick(fogMs += 1500); // past the burst's duration (1 s)
            ASSERT_FALSE(app->effects().fog()->timedFogOn());
        }
    }
    int64_t fogMs = 1'000'000;
};

// A burst on the fog machine at 50 through the close, ended after it: the close puts 50 at
// rest; where the next show has its own machine at 50 (Load Show of the demo, saved with it)
// and the operator has set it by hand, the closed show's burst ending leaves that alone.
TEST_P(FogBurst, EndsWithItsShow)
{
    const auto [how, burst] = GetParam();
    patchFogMachine();
    startBurst(burst);
    ASSERT_EQ(show().dmxLevels[kFog], 200);
    ASSERT_NE(show().chaserRecordMarks[kFog], 0);

    close(how);
    EXPECT_THAT(lit(kFog, kFog), ::testing::IsEmpty()) << "the burst goes on over the next show";
    EXPECT_THAT(heldOrMarked(), ::testing::IsEmpty()) << "marked or held after the close";

    int32_t typed = 0;
    if (how == Close::LoadShow) {
        ASSERT_GT(show().channelFixture[kFog], 0) << "the saved demo has its fog machine";
        // Its fog channel set by hand, as a channel fader sets it: level and mark.
        typed = 90;
        show().dmxLevels[kFog] = typed;
        show().chaserRecordMarks[kFog] = 1;
    }
    endBurst(burst);
    EXPECT_EQ(show().dmxLevels[kFog], typed) << "the closed show's burst ended on channel 50";
    EXPECT_EQ(show().chaserRecordMarks[kFog] != 0, typed != 0) << "the mark on channel 50";
    const std::vector<std::string> wire = lit(kFog, kFog);
    if (typed == 0)
        EXPECT_THAT(wire, ::testing::IsEmpty());
    else
        EXPECT_THAT(wire, ::testing::ElementsAre(std::to_string(kFog) + ": " + std::to_string(typed) + "/" +
                                                 std::to_string(typed) + "/" + std::to_string(typed)));

    // A burst of the next show is the next show's own: it fogs its machine and its end
    // gives it back.
    if (how == Close::LoadShow) {
        startBurst(burst);
        EXPECT_EQ(show().dmxLevels[kFog], 200);
        endBurst(burst);
        EXPECT_EQ(show().dmxLevels[kFog], 0);
        EXPECT_EQ(show().chaserRecordMarks[kFog], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Close, FogBurst,
    ::testing::Combine(::testing::Values(Close::LoadShow, Close::NewShow, Close::ClearShow),
                       ::testing::Values(Burst::InsertKey, Burst::Timer)),
    [](const ::testing::TestParamInfo<std::tuple<Close, Burst>>& info) {
        return closeName(std::get<0>(info.param)) +
               (std::get<1>(info.param) == Burst::InsertKey ? "_InsertKey" : "_Timer");
    });

// ---------------------------------------------------------------------------------------
// Strobe all

class StrobeAllHeld : public ToolsEndWithTheShowApp, public ::testing::WithParamInterface<std::tuple<Close, bool>> {};

// A fresh start, nothing typed: Space held (the head's shutter 37 at 131, its dimmer 38 at
// 100) through the close, then let go; held as a keyboard holds it, with repeats before and
// after the close. Strobe all ends with the show, the repeats do not start it over the next
// show, and 37 and 38 are at rest on the wire; in the next show the key strobes afresh.
TEST_P(StrobeAllHeld, NothingTypedLeavesNoLevelBehind)
{
    const auto [how, repeats] = GetParam();
    ASSERT_EQ(show().dmxLevels[37], 0);
    ASSERT_EQ(show().dmxLevels[38], 0);
    key(Qt::Key_Space, true);
    ASSERT_TRUE(app->effects().strobe().strobeAllOn());
    ASSERT_EQ(show().dmxLevels[37], 131);
    ASSERT_EQ(show().dmxLevels[38], 100);
    if (repeats)
        repeatKey(Qt::Key_Space, 5);
    tick();

    close(how);
    EXPECT_FALSE(app->effects().strobe().strobeAllOn());
    if (repeats)
        repeatKey(Qt::Key_Space, 5);
    EXPECT_FALSE(app->effects().strobe().strobeAllOn()) << "the held key starts strobe all over the next show";
    key(Qt::Key_Space, false);
    EXPECT_FALSE(app->effects().strobe().strobeAllOn());
    EXPECT_THAT(lit(kHeadFirst, kHeadLast), ::testing::IsEmpty()) << "the strobe's levels stay on the wire";
    EXPECT_THAT(heldOrMarked(), ::testing::IsEmpty()) << "marked or held after the close";
    if (how != Close::LoadShow)
        return;

    key(Qt::Key_Space, true);
    EXPECT_TRUE(app->effects().strobe().strobeAllOn());
    EXPECT_EQ(show().dmxLevels[37], 131);
    key(Qt::Key_Space, false);
    EXPECT_FALSE(app->effects().strobe().strobeAllOn());
    EXPECT_THAT(lit(kHeadFirst, kHeadLast), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Close, StrobeAllHeld,
                         ::testing::Combine(::testing::Values(Close::LoadShow, Close::NewShow, Close::ClearShow),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<Close, bool>>& info) {
                             return closeName(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "_KeyRepeats" : "_OnePress");
                         });

// ---------------------------------------------------------------------------------------
// Save Show As

// Save Show As is no close: the located head and the fog burst stand through it, and their
// own releases give back what they took, in the show of the new name.
TEST_F(ToolsEndWithTheShowApp, SaveShowAsKeepsTheLocateAndTheFogBurst)
{
    patchFogMachine();
    typeLevel(kHead, 6);
    const std::vector<int32_t> typed = headLevels();
    locate(kHead);
    const std::vector<int32_t> located = headLevels();
    key(Qt::Key_Insert, true);
    ASSERT_EQ(show().dmxLevels[kFog], 200);

    prompter.fileAnswers = {config("Club.ACF").string()};
    choose("saveShowAs");
    ASSERT_EQ(show().currentConfiguration(), "Club") << ::testing::PrintToString(prompter.messages());
    app->window().setOutputTimerEnabled(false);
    tick();
    EXPECT_EQ(headLevels(), located);
    EXPECT_EQ(app->selection().locate.lastLocatedFixture(), kHead);
    EXPECT_EQ(show().dmxLevels[kFog], 200);
    EXPECT_NE(show().chaserRecordMarks[kFog], 0);

    key(Qt::Key_Insert, false);
    EXPECT_EQ(show().dmxLevels[kFog], 0);
    EXPECT_EQ(show().chaserRecordMarks[kFog], 0);
    ASSERT_NE(locateButton(), nullptr);
    QTest::mouseClick(locateButton(), Qt::LeftButton); // the toggle off lets the head go
    EXPECT_EQ(app->selection().locate.lastLocatedFixture(), 0);
    EXPECT_EQ(headLevels(), typed);
}

} // namespace
} // namespace brillor::test
