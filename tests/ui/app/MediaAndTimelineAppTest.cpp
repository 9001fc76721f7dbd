// The timeline, the output's mirror and the scheduler's media players in the running
// program on the demo show: the smoke names show the demo timeline's blocks and the demo
// picture mirrored; the scheduler's "timelIne" button asks for a schedule and lays it out,
// reaching blocks past the window's width, leaving a recorded sequence marked unsaved; a
// missing file opens an empty timeline; a "Start Media File" row plays on the output's
// first player.
#include "TestApp.h"

#include "app/GroupSubmasterWindows.h"
#include "app/PreferencesWindows.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "app/SchedulerWiring.h"
#include "engine/programmer/ToolWindowMenu.h"
#include "engine/triggers/ScheduleFile.h"
#include "ui/core/WindowFactories.h"
#include "ui/triggers/Scheduler.h"
#include "ui/triggers/SceneLayerCompositor.h"
#include "ui/triggers/SchedulerPlayerWindow.h"
#include "ui/triggers/VideoOutputWindow.h"
#include "ui/triggers/frmTimeLine.h"
#include "ui/triggers/frmVideoPreview.h"

#include <QLabel>
#include <QMediaPlayer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace brillor::test {
namespace {

namespace fs = std::filesystem;

using MediaAndTimelineApp = DemoApp;

std::vector<std::pair<int, QString>> blocksOf(const frmTimeLine& timeline)
{
    std::vector<std::pair<int, QString>> out;
    for (const QLabel* block : timeline.blocks())
        out.emplace_back(block->x(), block->toolTip());
    return out;
}

TEST_F(MediaAndTimelineApp, TheTimelineSmokeNameShowsTheDemoTimelinesFourBlocks)
{
    auto* timeline = dynamic_cast<frmTimeLine*>(app->windows().open("timeline"));
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(timeline->isVisible());
    EXPECT_EQ(timeline->windowTitle(), QStringLiteral("Gondi Timeline Show Tool"));
    // 0, 5, 10 and 20 seconds: 0, 500, 1000 and 2000 hundredths, at 15 to a pixel.
    const std::vector<std::pair<int, QString>> expected{{3, QStringLiteral("Demo\\Page 1\\Colour Chase.ASQ")},
                                                        {3 + 33, QStringLiteral("Demo\\Page 1\\Dimmer Fade.ASQ")},
                                                        {3 + 66, QStringLiteral("Demo\\Page 1\\Pan Tilt Sweep.ASQ")},
                                                        {3 + 133, QStringLiteral("Not Applicable")}};
    EXPECT_EQ(blocksOf(*timeline), expected);
    EXPECT_EQ(timeline->blocks().front()->width(), 133);
    EXPECT_TRUE(timeline->blocks().back()->isVisible());
    // They show: the first block's black lies inside the track.
    const QImage shown = timeline->grab().toImage();
    const QPoint inside = timeline->blocks().front()->mapTo(timeline, QPoint(5, 5));
    EXPECT_EQ(shown.pixelColor(inside), QColor(Qt::black));
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(MediaAndTimelineApp, TheSchedulersTimelineButtonAsksForAScheduleAndReachesItsFarthestBlock)
{
    const fs::path file = home.path() / "Long.ASC";
    ASSERT_EQ(saveSchedule(file, {{"Sequence Button", "Early", "Relative Time", "00:00:01.00", "", "1", ""},
                                  {"Sequence Button", "", "Relative Time", "00:00:10:25", "", "1", ""},
                                  {"Stop All Playbacks", "Late", "Relative Time", "01:00:00.00", "", "", ""}}),
              "");
    app->context().show.sequenceChanged = true;
    app->windows().open(toolwindows::kScheduler);
    QPushButton* button = app->scheduler().view().window().timelineButton();
    ASSERT_TRUE(button->isVisibleTo(&app->scheduler().view().window()));
    prompter.fileAnswers.push_back(file.string());
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(prompter.asked.size(), 1U);
    EXPECT_EQ(prompter.asked.front().text, "Open Schedule File");
    frmTimeLine* timeline = app->scheduler().timelineWindow().open();
    ASSERT_EQ(prompter.asked.size(), 1U); // an open timeline is not read again
    const std::vector<std::pair<int, QString>> expected{
        {3 + 6, QStringLiteral("Early")}, {3 + 68, QString()}, {3 + 24000, QStringLiteral("Late")}};
    EXPECT_EQ(blocksOf(*timeline), expected);
    EXPECT_TRUE(timeline->blocks().at(1)->text().isEmpty());
    // The last block, an hour in, lies far past the window: the scroll bar reaches it.
    timeline->resize(855, 174);
    QScrollBar* bar = timeline->track()->horizontalScrollBar();
    EXPECT_GE(bar->maximum() + timeline->track()->viewport()->width(), 3 + 24000 + 133);
    EXPECT_EQ(app->scheduler().timeline().lastDialogPath(), file);
    // Opening a schedule here does not forget a sequence recorded before.
    EXPECT_TRUE(app->context().show.sequenceChanged);

    // Closed, the next opening asks again; a file that is not there shows nothing.
    timeline->close();
    QCoreApplication::processEvents();
    prompter.fileAnswers.push_back((home.path() / "missing.ASC").string());
    timeline = app->scheduler().timelineWindow().open();
    EXPECT_EQ(prompter.asked.size(), 2U);
    EXPECT_TRUE(timeline->isVisible());
    EXPECT_TRUE(timeline->blocks().empty());
}

TEST_F(MediaAndTimelineApp, TheVideoPreviewSmokeNameMirrorsTheDemoPicture)
{
    auto* preview = dynamic_cast<frmVideoPreview*>(app->windows().open("video-preview"));
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    VideoOutputWindow& video = app->preferences().videoOutput();
    ASSERT_NE(video.openWindow(), nullptr);
    EXPECT_FALSE(video.layers().layerFile(150).empty());
    const QImage mirrored = preview->picture();
    const QImage shown = video.compositor().snapshot();
    const QColor middle = mirrored.pixelColor(mirrored.width() / 2, mirrored.height() / 2);
    EXPECT_NE(middle, QColor::fromRgb(SceneLayerCompositor::kBackground));
    // The same picture, scaled to the preview's size (smoothing may move a channel by one).
    const QColor original = shown.pixelColor(shown.width() / 2, shown.height() / 2);
    EXPECT_NEAR(middle.red(), original.red(), 2);
    EXPECT_NEAR(middle.green(), original.green(), 2);
    EXPECT_NEAR(middle.blue(), original.blue(), 2);
}

TEST_F(MediaAndTimelineApp, AStartMediaFileRowPlaysOnTheOutputsFirstPlayer)
{
    const fs::path sound = home.path() / "bell.wav";
    const fs::path file = home.path() / "Media.ASC";
    ASSERT_EQ(saveSchedule(file, {{"Start Media File", sound.string(), "Relative Time", "00:00:00.00", "", "", ""}}), "");
    SchedulerModel& scheduler = app->scheduler().model();
    scheduler.clock = [] { return SchedulerClock{0, 12 * 3600, 2}; };
    app->scheduler().view().clocks().tickByHand();
    scheduler.loadschedule(file);
    scheduler.start();
    scheduler.triggerTick();
    SchedulerPlayers& players = app->preferences().videoOutput().players();
    ASSERT_NE(players.existing(1), nullptr);
    EXPECT_EQ(players.existing(1)->player().source().toLocalFile().toStdString(), sound.string());
    EXPECT_EQ(players.existing(2), nullptr);
    EXPECT_EQ(scheduler.engine.mediaPlayerInUse, 1);
}

TEST_F(MediaAndTimelineApp, AStepsMediaRectangleTakesTheGrandMastersLevel)
{
    VideoOutputWindow& video = app->preferences().videoOutput();
    SceneLayerCompositor& scene = video.compositor();
    const auto middle = [&scene] {
        const QImage shown = scene.snapshot();
        return shown.pixelColor(shown.width() / 2, shown.height() / 2);
    };
    const std::string command = "8,Demo\\Misc3\\A1-Stage Wash.bmp,100,128:128:128:128:125:255:255:128:128";
    const fs::path page = home.path() / "Sequences" / "Demo" / "Page 1";
    app->playbackHost().runStepCommand(1, command, (page / "Colour Chase.ASQ").string());
    ASSERT_NE(video.layers().currentLayer(), 0);
    const QColor full = middle();
    ASSERT_NE(full, QColor::fromRgb(SceneLayerCompositor::kBackground));

    video.clearall();
    app->groupSubmasters().panel().grandMaster = 50;
    app->playbackHost().runStepCommand(2, command, (page / "Dimmer Fade.ASQ").string());
    // Level 128 of 255: halfway between the picture and the output's grey.
    const QColor half = middle();
    const QColor grey = QColor::fromRgb(SceneLayerCompositor::kBackground);
    EXPECT_NEAR(half.red(), (full.red() + grey.red()) / 2, 3);
    EXPECT_NEAR(half.green(), (full.green() + grey.green()) / 2, 3);
    EXPECT_NEAR(half.blue(), (full.blue() + grey.blue()) / 2, 3);
}

} // namespace
} // namespace brillor::test
