// The playback window shows its playback's number, step and transition progress.
#include "ui/playback/frmPlayBackControl.h"

#include "engine/Context.h"
#include "engine/playback/MovingPartsPace.h"
#include "engine/playback/Playback.h"
#include "support/ScriptedPrompter.h"
#include "ui/core/WorkAreaCover.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

using namespace brillor;

namespace {

class Host : public PlaybackHost {
public:
    int16_t grandMaster() const override { return 100; }
    int32_t outputIntervalMs() const override { return 50; }
    int32_t priorityOfPlayback(int32_t) const override { return 5; }
};

// Playback 4 with three steps on one dimmer channel, step 1 fading channel 1 to 255 over 2 s.
struct ThreeStepDimmer {
    ThreeStepDimmer()
    {
        context.show.redimForMoreUniverses(512);
        context.show.channelFunction[1] = "dimmer";
        context.show.fadeChannel[1] = 1;
        playback.setMyPlayBackNumber(4);
        playback.setMaxSequenceSteps(3);
        playback.setStepValue(1, 2, 255);
        playback.fadeUpTimes[1] = 2.0f;
    }
    test::ScriptedPrompter prompter;
    Context context{"/nonexistent-brillor-test", prompter};
    Host host;
    Playback playback{context.playbackContext, host};
};

TEST(frmPlayBackControl, ShowsNumberStepAndProgress)
{
    ThreeStepDimmer f;
    Context& context = f.context;
    Playback& playback = f.playback;
    context.show.channelOwner[1] = 4;

    frmPlayBackControl window(playback);
    window.show();
    EXPECT_EQ(window.windowTitle(), "Playback : 4");
    EXPECT_EQ(window.lblStepNumber()->text(), "0");

    playback.advanceStep(false); // step 1 of 3, fading to 2 over 40 ticks
    playback.isRunning = true;
    for (int t = 0; t < 10; ++t)
        playback.tick();
    window.refresh();
    EXPECT_EQ(window.lblStepNumber()->text(), "1:3");
    EXPECT_EQ(window.pbFadeIn()->maximum(), 40);
    EXPECT_EQ(window.pbFadeIn()->value(), 10);
    EXPECT_EQ(window.pbFadeOut()->maximum(), 20);
    EXPECT_EQ(window.pbFadeOut()->value(), 10);
    EXPECT_EQ(window.pbDelayIn()->value(), 0);

    playback.PlaybackAlias = "Front wash";
    window.refresh();
    EXPECT_EQ(window.windowTitle(), "Front wash");
}

// Over a long fade most ticks leave a phase slider's handle on the same pixel: the slider
// takes every count but repaints only when its handle moves or its range changes.
TEST(frmPlayBackControl, APhaseSliderRepaintsOnlyWhenItsHandleMoves)
{
    test::ScriptedPrompter prompter;
    Context context("/nonexistent-brillor-test", prompter);
    context.show.redimForMoreUniverses(512);
    Host host;
    Playback playback(context.playbackContext, host);
    playback.setMyPlayBackNumber(4);
    frmPlayBackControl window(playback);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } counter;
    QSlider* fade = window.pbFadeIn();
    fade->installEventFilter(&counter);
    int64_t clock = 0; // each redraw a pace period after the last
    window.clockMs = [&clock] { return clock += MovingPartsPace::kEveryMs; };
    const auto showCount = [&](float ticks, int count) {
        playback.fadeUpTicks = ticks;
        playback.fadeUpCount = count;
        const int before = counter.paints;
        window.tickRefresh();
        QCoreApplication::processEvents();
        EXPECT_EQ(fade->value(), count);
        return counter.paints - before;
    };
    EXPECT_GT(showCount(4000.0f, 0), 0) << "a new range";
    EXPECT_EQ(showCount(4000.0f, 1), 0) << "a tick's worth of a long fade";
    EXPECT_EQ(showCount(4000.0f, 2), 0);
    EXPECT_GT(showCount(4000.0f, 3000), 0) << "the handle moved";
    EXPECT_GT(showCount(40.0f, 3), 0) << "a new range";
}

// The hold bar follows the engine's follow counter on every tick. It is drawn with the
// window's next paint: the tick sets it on every frame, and a paint of its own at each
// step would flush the window once a bar.
TEST(frmPlayBackControl, TheHoldBarFollowsTheCounterAndPaintsWithTheWindow)
{
    test::ScriptedPrompter prompter;
    Context context("/nonexistent-brillor-test", prompter);
    context.show.redimForMoreUniverses(512);
    Host host;
    Playback playback(context.playbackContext, host);
    playback.setMyPlayBackNumber(4);
    frmPlayBackControl window(playback);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } counter;
    window.pbFollow()->installEventFilter(&counter);

    struct Row {
        float followTicks;
        int followCount;
        int maximum, value;
    };
    int64_t clock = 0; // each redraw a pace period after the last
    window.clockMs = [&clock] { return clock += MovingPartsPace::kEveryMs; };
    for (const Row& row : {Row{80.0f, 3, 80, 3}, Row{80.0f, 200, 80, 80}, Row{7.5f, 4, 8, 4}, Row{0.0f, 0, 1, 0}}) {
        playback.followTicks = row.followTicks;
        playback.followCount = row.followCount;
        const int paintsBefore = counter.paints;
        window.tickRefresh();
        EXPECT_EQ(window.pbFollow()->maximum(), row.maximum) << row.followTicks;
        EXPECT_EQ(window.pbFollow()->value(), row.value) << row.followCount;
        EXPECT_EQ(counter.paints, paintsBefore) << "no paint of its own during the tick";
        EXPECT_TRUE(window.pbFollow()->updatesEnabled());
        QCoreApplication::processEvents(); // the window's paint
        EXPECT_GT(counter.paints, paintsBefore) << "drawn with the window at " << row.followCount;
    }
}

// The output tick redraws the bars at their pace: ticks in between leave them where the
// last redraw put them, and a new step shows at once with its bars.
TEST(frmPlayBackControl, TheTickRedrawsTheBarsAtTheirPaceAndAtOnceOnANewStep)
{
    ThreeStepDimmer f;
    Playback& playback = f.playback;
    playback.fadeUpTimes[2] = 2.0f;
    frmPlayBackControl window(playback);
    int64_t clock = 10000;
    window.clockMs = [&clock] { return clock; };
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    playback.isRunning = true;
    playback.advanceStep(false);
    const auto tick = [&] {
        playback.tick();
        clock += 25;
        window.tickRefresh();
    };
    tick();
    EXPECT_EQ(window.lblStepNumber()->text(), "1:3") << "a new step shows at once";
    EXPECT_EQ(window.pbFadeIn()->value(), 1) << "with its bars";
    tick();
    tick();
    tick();
    EXPECT_EQ(window.pbFadeIn()->value(), 1) << "three ticks on, the bar waits";
    tick();
    EXPECT_EQ(window.pbFadeIn()->value(), 5) << "a pace period on, it shows the count of the moment";
    tick();
    playback.advanceStep(false);
    tick();
    EXPECT_EQ(window.lblStepNumber()->text(), "2:3");
    EXPECT_EQ(window.pbFadeIn()->value(), playback.fadeUpCount) << "the new step's bar with its label";
    playback.fadeUpCount = 7;
    window.refresh();
    EXPECT_EQ(window.pbFadeIn()->value(), 7) << "a redraw the window asks for is whole";
}

// Playback windows stack in the work area. The output tick's redraw leaves the step label
// and bars of a window the others wholly cover as they are; for the current playback it
// still moves the desk's bars, which mirror its own; a window catches up once uncovered.
TEST(frmPlayBackControl, ACoveredWindowCatchesUpOnTheTickItIsUncovered)
{
    test::ScriptedPrompter prompter;
    Context context("/nonexistent-brillor-test", prompter);
    context.show.redimForMoreUniverses(512);
    context.show.channelFunction[1] = "dimmer";
    context.show.fadeChannel[1] = 1;
    Host host;
    Playback below(context.playbackContext, host), above(context.playbackContext, host);
    QMdiArea area;
    area.resize(1600, 1000);
    std::vector<frmPlayBackControl*> windows;
    std::vector<QMdiSubWindow*> frames;
    int64_t clock = 0; // each redraw a pace period after the last
    int32_t number = 4;
    for (Playback* p : {&below, &above}) {
        p->setMyPlayBackNumber(number++);
        p->setMaxSequenceSteps(3);
        p->setStepValue(1, 2, 255);
        p->fadeUpTimes[1] = 2.0f;
        windows.push_back(new frmPlayBackControl(*p));
        windows.back()->clockMs = [&clock] { return clock += MovingPartsPace::kEveryMs; };
        frames.push_back(area.addSubWindow(windows.back(), Qt::FramelessWindowHint));
        frames.back()->move(0, 0);
        frames.back()->show();
    }
    area.show();
    frames[1]->raise();
    context.show.currentPlayback = 5; // the window above
    frmPlayBackControl& covered = *windows[0];
    ASSERT_TRUE(coveredInWorkArea(covered));
    ASSERT_FALSE(coveredInWorkArea(*windows[1]));

    const auto tick = [&](Playback& p, int ticks) {
        p.isRunning = true;
        for (int t = 0; t < ticks; ++t)
            p.tick();
    };
    below.advanceStep(false);
    above.advanceStep(false);
    tick(below, 10);
    tick(above, 10);
    below.PlaybackAlias = "Back truss";
    covered.tickRefresh();
    windows[1]->tickRefresh();
    EXPECT_EQ(covered.lblStepNumber()->text(), "0") << "nobody sees it";
    EXPECT_EQ(covered.pbFadeIn()->value(), 0);
    EXPECT_EQ(covered.windowTitle(), "Back truss") << "the caption follows at once";
    EXPECT_EQ(windows[1]->lblStepNumber()->text(), "1:3");
    EXPECT_EQ(windows[1]->pbFadeIn()->value(), 10);
    covered.refresh(); // a redraw asked for by the window itself is whole
    EXPECT_EQ(covered.pbFadeIn()->value(), 10);

    // Covered, but the current playback: the desk's bars, which mirror its own, follow;
    // its own widgets stay as nobody sees them.
    tick(below, 5);
    context.show.currentPlayback = 4;
    covered.tickRefresh();
    EXPECT_EQ(context.mainState.deskStrip.pBarValue[0], 15) << "the desk's fade-up bar";
    EXPECT_EQ(covered.pbFadeIn()->value(), 10);
    tick(below, 2);
    covered.tickRefresh();
    EXPECT_EQ(context.mainState.deskStrip.pBarValue[0], 17);
    context.mainState.deskStrip.pBarValue[0] = 0; // the desk's bar moved by other means
    frames[1]->move(frames[0]->width() / 2, 0);
    covered.tickRefresh();
    EXPECT_EQ(covered.pbFadeIn()->value(), 17) << "uncovered, its own bar catches up";
    EXPECT_EQ(context.mainState.deskStrip.pBarValue[0], 0) << "and tells the desk no value twice";
    frames[1]->move(0, 0);
    ASSERT_TRUE(coveredInWorkArea(covered));

    // Not current, and the window above moved aside: it catches up on the tick.
    context.show.currentPlayback = 5;
    tick(below, 3);
    covered.tickRefresh();
    EXPECT_EQ(covered.pbFadeIn()->value(), 17) << "still covered";
    frames[1]->move(frames[0]->width() / 2, 0);
    EXPECT_FALSE(coveredInWorkArea(covered));
    covered.tickRefresh();
    EXPECT_EQ(covered.pbFadeIn()->value(), 20);
    // Hidden windows above cover nothing.
    frames[1]->move(0, 0);
    ASSERT_TRUE(coveredInWorkArea(covered));
    frames[1]->hide();
    EXPECT_FALSE(coveredInWorkArea(covered));
}

// A covered window's tick works the stacking out again only after the work area's windows
// changed, so fifteen windows under the pages cost the tick next to nothing: uncovered, it
// catches up within a pace period, and its bars end on the last count when the sequence stops.
TEST(frmPlayBackControl, AnUncoveredWindowCatchesUpWithinAPaceAndStopsOnTheLastCount)
{
    test::ScriptedPrompter prompter;
    Context context("/nonexistent-brillor-test", prompter);
    context.show.redimForMoreUniverses(512);
    context.show.channelFunction[1] = "dimmer";
    context.show.fadeChannel[1] = 1;
    Host host;
    Playback below(context.playbackContext, host), above(context.playbackContext, host);
    QMdiArea area;
    area.resize(1600, 1000);
    std::vector<QMdiSubWindow*> frames;
    std::vector<frmPlayBackControl*> windows;
    int64_t clock = 0;
    int32_t number = 4;
    for (Playback* p : {&below, &above}) {
        p->setMyPlayBackNumber(number++);
        p->setMaxSequenceSteps(3);
        p->setStepValue(1, 2, 255);
        p->fadeUpTimes[1] = 10.0f; // a long fade: its count moves on every tick of the test
        windows.push_back(new frmPlayBackControl(*p));
        windows.back()->clockMs = [&clock] { return clock; };
        frames.push_back(area.addSubWindow(windows.back(), Qt::FramelessWindowHint));
        frames.back()->move(0, 0);
        frames.back()->show();
    }
    area.show();
    frames[1]->raise();
    context.show.currentPlayback = 5; // the window above
    frmPlayBackControl& covered = *windows[0];
    ASSERT_TRUE(coveredInWorkArea(covered));

    constexpr int kTickMs = 25;
    below.isRunning = true;
    below.advanceStep(false);
    const auto tick = [&] {
        below.tick();
        clock += kTickMs;
        covered.tickRefresh();
    };
    for (int t = 0; t < 10; ++t)
        tick();
    EXPECT_EQ(covered.pbFadeIn()->value(), 0) << "nobody sees it";

    frames[1]->move(frames[0]->width() / 2, 0);
    int ticks = 0;
    while (covered.pbFadeIn()->value() != below.fadeUpCount && ticks <= 10) {
        tick();
        ++ticks;
    }
    EXPECT_LE(ticks, MovingPartsPace::kEveryMs / kTickMs + 1) << "caught up within a pace";
    EXPECT_EQ(covered.lblStepNumber()->text(), "1:3");

    // The sequence stops between two redraws: the bar still ends on its last count.
    tick();
    tick();
    const int last = below.fadeUpCount;
    ASSERT_NE(covered.pbFadeIn()->value(), last) << "the bar waits for its pace";
    below.isRunning = false;
    for (int t = 0; t <= MovingPartsPace::kEveryMs / kTickMs; ++t) {
        clock += kTickMs;
        covered.tickRefresh();
    }
    EXPECT_EQ(covered.pbFadeIn()->value(), last);
}

} // namespace
