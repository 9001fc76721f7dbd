/*
 * Checks that a playback running in the engine gets a visible control view in the playback manager
 * window, while an idle one stays hidden. The registry builds its playbacks through a factory, the
 * manager window reads that registry, and the window's own ticks bring the views up to date. The
 * factory therefore has to be set before playbacks are added, and the event loop has to run before
 * the views are checked.
 */
#include "ui/mainwindow/PlaybackControlViews.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/playback/frmPlayBackControl.h"

#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "support/FakePlaybackNeighbours.h"
#include "engine/Context.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace brillor::test {
namespace {

TEST(PlaybackControlViewsTest, RunningEnginePlaybackShowsInItsControlView)
{
    TempDir dir;
    ScriptedPrompter prompter;
    Context context(dir.path(), prompter);
    context.show.channelCount = 512;
    context.show.redimForMoreUniverses(512);
    FakePlaybackNeighbours playbackNeighbours;
    RegistryPlaybackHost host(context.playbackRegistry, playbackNeighbours.peers());
    context.playbackRegistry.setWindowFactory(
        [&] { return std::make_unique<PlaybackWindowAdapter>(context.playbackContext, host, context.playbackRegistry); });
    for (int32_t n = 1; n <= 3; ++n)
        context.playbackRegistry.clkAddPlaybackControl(n, false, false, false);

    frmPlayBackManager window(context.playbackRegistry, context.outputLoop, dir / "windows.ini");
    usePlaybackControlViews(window);
    // The unchecked cast holds only because the factory above makes a PlaybackWindowAdapter for
    // each playback.
    auto& adapter = static_cast<PlaybackWindowAdapter&>(context.playbackRegistry.window(2));
    // Only the flag is set, with no sequence loaded, so the window has to notice the change on its
    // own ticks.
    adapter.playback().isRunning = true;
    window.setOutputInterval(2);
    // Waiting this way keeps the event loop running, so the ticks can arrive; it gives up after 3
    // seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.tickCount() >= 3; }, 3000));

    QMdiSubWindow* view = window.playbackView(2);
    ASSERT_NE(view, nullptr);
    auto* control = qobject_cast<frmPlayBackControl*>(view->widget());
    ASSERT_NE(control, nullptr);
    // Comparing addresses shows that the view works on the engine's own playback and not on a
    // copy.
    EXPECT_EQ(&control->playback(), &adapter.playback());
    EXPECT_FALSE(view->isHidden());
    // Playback 3 was added like playback 2 but never set running, so its view exists and stays
    // hidden.
    EXPECT_TRUE(window.playbackView(3)->isHidden());
}

} // namespace
} // namespace brillor::test
