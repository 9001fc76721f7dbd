// The 3D visualizer in the running program on the demo show.
#include "../app/TestApp.h"

#include "app/VisualizerWindows.h"
#include "app/PatchDialogs.h"
#include "io/core/SteadyClock.h"
#include "engine/mainwindow/ShortcutSequenceCommands.h"
#include "engine/core/ProfileLoader.h"
#include "engine/patch/FixtureRemoval.h"
#include "engine/patch/PatchCommit.h"
#include "engine/show/ShowManager.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskSelection.h"
#include "engine/visualizer/SceneCoordinates.h"
#include "engine/visualizer/VisualizerScene.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/patch/PatchWindowsOnDesk.h"
#include "ui/show/ShowMenus.h"
#include "ui/visualizer/orvixVisualizerForm.h"
#include "ui/visualizer/SceneViews.h"
#include "ui/core/Twips.h"

#include <QAction>
#include <QMenu>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <chrono>
#include <set>

namespace brillor::test {
namespace {

class VisualizerAppTest : public DemoApp {
protected:
    orvixVisualizerForm* openFromTools()
    {
        QMenu* tools = toolsMenu(app->window());
        for (QAction* a : tools->actions())
            if (a->text() == QStringLiteral("3D Viewer")) {
                a->trigger();
                return app->visualizer().window();
            }
        ADD_FAILURE() << "no 3D Viewer in Tools";
        return nullptr;
    }
    int32_t builtFixtures() const
    {
        const ShowState& show = app->context().show;
        int32_t n = 0;
        for (int32_t f = 1; f <= show.fixtureCount; ++f)
            if (show.fixtures[static_cast<std::size_t>(f)].fixtureType > 0 &&
                show.fixtures[static_cast<std::size_t>(f)].fixtureMatrixFlag != "YesMatrix")
                ++n;
        return n;
    }
};

TEST_F(VisualizerAppTest, ToolsThreeDViewerBuildsTheRig)
{
    orvixVisualizerForm* form = openFromTools();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Brillor 3D Visualizer"));
    EXPECT_TRUE(app->context().mainState.VisualizerVisible);
    EXPECT_EQ(builtFixtures(), 9);
    EXPECT_EQ(static_cast<int32_t>(form->scene().fixtureNumbers().size()), builtFixtures());
    EXPECT_TRUE(form->feedRunning());
    // The default pictures were there or were drawn: the open beam is texture 1.
    EXPECT_EQ(form->scene().textures().at(0).filename(), "circle.bmp");
}

TEST_F(VisualizerAppTest, TheHeadFollowsThePanTiltSweep)
{
    Context& ctx = app->context();
    const ShowState& show = ctx.show;
    orvixVisualizerForm* form = openFromTools();
    ASSERT_NE(form, nullptr);
    int32_t head = 0;
    for (int32_t f = 1; f <= show.fixtureCount; ++f)
        if (show.fixtures[static_cast<std::size_t>(f)].fixturePanChannel > 0)
            head = f;
    ASSERT_GT(head, 0);
    ASSERT_GT(loadShortcutSequence(ctx.playbackRegistry, ctx.playbackOperations, ctx.programFolder,
                                   show.masterShortcutFiles[4]),
              0);
    const PlacedFixture& p = show.fixtures[static_cast<std::size_t>(head)];
    std::set<int32_t> seen;
    for (int round = 0; round < 12; ++round) {
        QTest::qWait(80);
        form->HiResTimer1_Timer();
        const int32_t expected = show.dmxLevels[static_cast<std::size_t>(p.fixturePanChannel)] * 255 +
                                 show.dmxLevels[static_cast<std::size_t>(p.fixturePanFineChannel)];
        EXPECT_EQ(form->scene().fixture(head)->pan, expected);
        seen.insert(expected);
    }
    EXPECT_GT(seen.size(), 1u) << "the sweep did not move";
}

// The feed serves the view's frames: output ticks that come while no frame can start leave
// the scene alone, and the scene takes the levels as soon as the frame can start, with no
// tick more.
TEST_F(VisualizerAppTest, TicksWhileAFrameIsDrawnFeedTheSceneWhenTheFrameCanStart)
{
    Context& ctx = app->context();
    ShowState& show = ctx.show;
    orvixVisualizerForm* form = openFromTools();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(qobject_cast<ScenePainterView*>(form->view()));
    int32_t head = 0;
    for (int32_t f = 1; f <= show.fixtureCount; ++f)
        if (show.fixtures[static_cast<std::size_t>(f)].fixturePanChannel > 0)
            head = f;
    ASSERT_GT(head, 0);
    const PlacedFixture& p = show.fixtures[static_cast<std::size_t>(head)];
    const auto pan = static_cast<std::size_t>(p.fixturePanChannel);
    QTest::qWait(300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frameUnderWay(form->view()); }, 10000));
    // Only the test's ticks from here: the levels stay as set.
    app->window().setOutputTimerEnabled(false);
    form->setFeedRunning(true);
    QTest::qWait(200); // the view's pace passes
    const int32_t before = form->scene().fixture(head)->pan;
    show.dmxLevels[pan] = (show.dmxLevels[pan] + 100) % 256;
    const int32_t expected =
        show.dmxLevels[pan] * 255 + show.dmxLevels[static_cast<std::size_t>(p.fixturePanFineChannel)];
    ASSERT_NE(expected, before);
    ASSERT_TRUE(requestFrame(form->view()));
    ASSERT_TRUE(frameUnderWay(form->view()));
    const uint64_t revision = form->scene().revision();
    const int64_t now = steadyClockMs();
    for (int k = 1; k <= 4; ++k)
        form->outputTick(now + k * 2 * orvixVisualizerForm::kFeedIntervalMs);
    EXPECT_EQ(form->scene().revision(), revision) << "fed while the frame was drawn";
    EXPECT_EQ(form->scene().fixture(head)->pan, before);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->scene().fixture(head)->pan == expected; }, 10000))
        << "pan " << form->scene().fixture(head)->pan << ", expected " << expected;
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->paintedRevision() == form->scene().revision(); }, 10000));
    app->window().setOutputTimerEnabled(true);
}

// A frame drawn right after another may wait its turn, but the latest state is always drawn.
TEST_F(VisualizerAppTest, EveryChangeReachesTheViewWhenFramesFollowClosely)
{
    orvixVisualizerForm* form = openFromTools();
    ASSERT_NE(form, nullptr);
    form->setFeedRunning(false); // the test's ticks only
    // Enough heads that a frame costs more than the gap between two ticks.
    for (int32_t f = 100; f < 400; ++f)
        form->scene().addFixture(static_cast<float>(f % 20 - 10), 6, static_cast<float>(f / 20 - 10), 0, 0, f,
                                 "fixture" + std::to_string(f), 540, 270, 1, 0.5f, 1, true, 1);
    form->HiResTimer1_Timer();
    for (int32_t level : {0, 255, 40, 200}) {
        form->scene().setFixtureIntensity(1, level);
        form->HiResTimer1_Timer();
        QCoreApplication::processEvents(); // the frame, if one was not set for later
    }
    const uint64_t latest = form->scene().revision();
    // The window keeps its frames' pace, spreading them only where even the coarsest frame
    // costs more than its share, so the time to the latest frame grows with the cost of a
    // frame (many times over in a sanitizer build). Each frame shown must be followed by the
    // next within the pace or that spread and the next one's cost, with room to spare; a
    // change left undrawn stops the frames and fails here.
    const QWidget* view = form->view();
    const auto nextFrameWithin = [&] {
        const auto cost = std::chrono::duration<double, std::milli>(lastFrame(view).cost).count();
        const double spread = std::max<double>(FramePacer::kInterval.count(), cost / FramePacer::kShare);
        return static_cast<int>(5000 + 2 * (spread + cost));
    };
    for (uint64_t shown = form->paintedRevision(); shown != latest; shown = form->paintedRevision())
        if (!QTest::qWaitFor([&] { return form->paintedRevision() != shown; }, nextFrameWithin()))
            break;
    EXPECT_EQ(form->paintedRevision(), latest)
        << "latest " << latest << ", now " << form->scene().revision() << ", feed running " << form->feedRunning();
}

TEST_F(VisualizerAppTest, ClosingReadsBackAndLoadingAShowClosesIt)
{
    ShowState& show = app->context().show;
    orvixVisualizerForm* form = openFromTools();
    ASSERT_NE(form, nullptr);
    form->scene().setFixturePositionX(1, 2.0f);
    form->scene().setFixturePositionY(1, 9.5f);
    const int32_t screen = pixelsToTwips(QGuiApplication::primaryScreen()->geometry().width());
    app->patchWindows().closeVisualizer(); // as a patch does
    EXPECT_EQ(app->visualizer().window(), nullptr);
    EXPECT_FALSE(app->context().mainState.VisualizerVisible);
    EXPECT_EQ(show.fixtures[1].fixtureIconLeft, iconLeftFromRoom(2.0, screen, 0));
    EXPECT_EQ(show.fixtures[1].fixtureBeamAngle, 950);

    ASSERT_NE(openFromTools(), nullptr);
    app->showManager().loadTheConfiguration(false, (home.path() / "Configurations" / "Demo.ACF").string());
    EXPECT_EQ(app->visualizer().window(), nullptr);
    EXPECT_FALSE(app->context().mainState.VisualizerVisible);
}

// Ten fixtures fresh from a patch stand inside the room's walls, in a row, and stay where
// the 3D view put them once it has been closed and opened again.
TEST_F(VisualizerAppTest, AFreshPatchStandsInsideTheRoom)
{
    Context& ctx = app->context();
    ASSERT_TRUE(loadFixtureSub(ctx.profileWorkspace(), home.path() / "Fixtures/Generic/Generic RGBW Par.FIX").loaded);
    PatchRequest request;
    request.startText = "201"; // after the demo's matrix Wall (101 to 196)
    request.countText = "10";
    ASSERT_EQ(app->patchCommit().commit(request).result, PatchResult::Patched);
    const ShowState& show = ctx.show;
    const int32_t first = show.fixtureCount - 9;

    using Place = std::array<float, 3>;
    const auto placesIn = [&](orvixVisualizerForm& form) {
        std::vector<Place> places;
        VisualizerScene& scene = form.scene();
        const float halfWidth = scene.getRoomWidth() / 2, halfDepth = scene.getRoomDepth() / 2;
        for (int32_t f = first; f <= show.fixtureCount; ++f) {
            const Place at{scene.getFixturePositionX(f), scene.getFixturePositionY(f), scene.getFixturePositionZ(f)};
            EXPECT_TRUE(at[0] > -halfWidth && at[0] < halfWidth) << f << " x " << at[0];
            EXPECT_TRUE(at[1] > 0 && at[1] < scene.getRoomHeight()) << f << " y " << at[1];
            EXPECT_TRUE(at[2] > -halfDepth && at[2] < halfDepth) << f << " z " << at[2];
            if (!places.empty() && at[2] == places.back()[2]) {
                EXPECT_GT(at[0], places.back()[0]) << f << " keeps its place in the row";
            }
            places.push_back(at);
        }
        return places;
    };
    orvixVisualizerForm* form = openFromTools();
    ASSERT_NE(form, nullptr);
    const std::vector<Place> fresh = placesIn(*form);
    app->patchWindows().closeVisualizer();
    for (int32_t f = first; f <= show.fixtureCount; ++f)
        EXPECT_NE(show.fixtures[static_cast<std::size_t>(f)].fixtureBeamAngle, 0) << "stored at the close";
    form = openFromTools();
    ASSERT_NE(form, nullptr);
    const std::vector<Place> again = placesIn(*form);
    ASSERT_EQ(again.size(), fresh.size());
    for (std::size_t k = 0; k < fresh.size(); ++k)
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(again[k][static_cast<std::size_t>(axis)], fresh[k][static_cast<std::size_t>(axis)], 0.01)
                << k;
}

TEST_F(VisualizerAppTest, RemovingAFixtureBuildsItAgain)
{
    orvixVisualizerForm* before = openFromTools();
    ASSERT_NE(before, nullptr);
    QPointer<orvixVisualizerForm> old(before);
    clickEmptyStage(app->stage());
    app->stage().selectIcon(1, true);
    prompter.messageAnswers.push_back(MessageAnswer::Yes);
    app->patchDialogs().removal().removefixture_Click();
    EXPECT_TRUE(old.isNull());
    orvixVisualizerForm* after = app->visualizer().window();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(static_cast<int32_t>(after->scene().fixtureNumbers().size()), builtFixtures());
    EXPECT_EQ(builtFixtures(), 8);
}

} // namespace
} // namespace brillor::test
