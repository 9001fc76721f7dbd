// The 3D visualizer in the running program on the demo show.
#include "../app/TestApp.h"

#include "app/VisualizerWindows.h"
#include "app/PatchDialogs.h"
#include "engine/mainwindow/ShortcutSequenceCommands.h"
#include "engine/patch/FixtureRemoval.h"
#include "engine/show/ShowManager.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskSelection.h"
#include "engine/visualizer/SceneCoordinates.h"
#include "engine/visualizer/VisualizerScene.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/patch/PatchWindowsOnDesk.h"
#include "ui/show/ShowMenus.h"
#include "ui/visualizer/orvixVisualizerForm.h"
#include "ui/core/Twips.h"

#include <QAction>
#include <QMenu>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>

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
    EXPECT_TRUE(form->feedTimer().isActive());
    EXPECT_EQ(form->feedTimer().interval(), 45);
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

// A frame drawn right after another may wait its turn, but the latest state is always drawn.
TEST_F(VisualizerAppTest, EveryChangeReachesTheViewWhenFramesFollowClosely)
{
    orvixVisualizerForm* form = openFromTools();
    ASSERT_NE(form, nullptr);
    form->feedTimer().stop(); // the test's ticks only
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
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->paintedRevision() == latest; }, 2000));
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
