// The masters in the running program: Tools > "Master Dimmer" opens the Grand Master, whose
// timed fade blacks the fixtures' dimmers out and brings them back, running playbacks and
// colour mixers without a dimmer included, on the frames the interface receives.
#include "../app/TestApp.h"

#include "app/MasterWindows.h"
#include "engine/show/ShowState.h"
#include "ui/buttons/MasterFader.h"
#include "ui/buttons/Submaster.h"
#include "ui/playback/frmPlayBackControl.h"
#include "engine/playback/Playback.h"
#include <QMdiSubWindow>
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/mainwindow/PlaybackWindow.h"
#include "engine/playback/SequenceFile.h"
#include "io/output/DmxFrameSender.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QImage>

#include <algorithm>

#include <algorithm>
#include <array>

namespace brillor::test {
namespace {

class MastersApp : public DemoApp {
protected:
    QAction* tool(const char* name)
    {
        QMenu* tools = app->window().menuBar()->findChild<QMenu*>("toolsMenu");
        return tools ? tools->findChild<QAction*>(name, Qt::FindDirectChildrenOnly) : nullptr;
    }

    // The first placed fixture's dimmer channel that no playback owns.
    int32_t freeDimmer()
    {
        ShowState& show = app->context().show;
        for (int f = 1; f <= show.fixtureCount; ++f) {
            const int32_t ch = show.fixtures[static_cast<std::size_t>(f)].fixtureDimmerChannel;
            if (ch > 0 && show.channelOwner[static_cast<std::size_t>(ch)] == 0)
                return ch;
        }
        return 0;
    }

    // The test drives the output ticks (50 ms apart) from the timer's last one.
    void driveTicks()
    {
        driveOutputByHand();
        now_ = app->context().outputLoop.lastTickMs();
    }
    void tick() { app->context().outputLoop.tick(now_ += 50); }

    // The frame the interface received for the last tick.
    std::array<uint8_t, 512> sentFrame()
    {
        Context& ctx = app->context();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return app->frameSender().lastSentTick() == ctx.outputLoop.outputTicks(); }, 5000));
        app->frameSender().takeBack();
        if (interfaces[0]->frames.empty()) {
            ADD_FAILURE() << "the interface received no frame";
            return {};
        }
        return interfaces[0]->frames.back();
    }

    int64_t now_ = 0;
};

// The demo's four dimmers (channels 1 to 4) and its four RGB pars without a dimmer (11 to 22).
constexpr std::array<int, 16> kIntensity{1, 2, 3, 4, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};

int brightest(const std::array<uint8_t, 512>& frame)
{
    int most = 0;
    for (const int c : kIntensity)
        most = std::max<int>(most, frame[static_cast<std::size_t>(c - 1)]);
    return most;
}

// "Dimmer Fade" and "Colour Chase" run while the master fades out, stands at half, fades up
// and closes: every frame keeps to the master, and the look comes back with it.
TEST_F(MastersApp, TheGrandMasterTakesRunningPlaybacksDownAndBringsTheLookBack)
{
    Context& ctx = app->context();
    driveTicks();
    for (auto [doc, name] : {std::pair{1, "Colour Chase"}, std::pair{2, "Dimmer Fade"}}) {
        int32_t slot = doc;
        const auto file = SequenceFile::pageFolder(home.path(), "Demo", "Page 1") / (std::string(name) + ".ASQ");
        ASSERT_EQ(ctx.playbackRegistry.loadSequenceInDoc(slot, file.string(), false, kCrossFadeFromFile, 100), doc);
    }
    for (int i = 0; i < 40; ++i)
        tick();
    ASSERT_EQ(brightest(sentFrame()), 255);

    tool("lblMaster")->trigger();
    MasterFader* fader = app->masters().grandMasterWindow();
    ASSERT_NE(fader, nullptr);
    fader->seconds->setValue(0);
    fader->hundredths->setValue(10);
    QTest::mouseClick(fader->cmdFadeOut, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(fader->cmdFadeOut->text(), QString("Fade Up"), 3000);
    ASSERT_TRUE(ctx.mainState.grandBlackout);
    // Two seconds of the chase: nothing comes through.
    for (int i = 0; i < 40; ++i) {
        tick();
        for (const int c : kIntensity)
            ASSERT_EQ(ctx.show.dmxLevels[static_cast<std::size_t>(c)], 0) << "tick " << i << " channel " << c;
    }
    EXPECT_EQ(brightest(sentFrame()), 0);

    // Fade Up ends the blackout; the look comes back with the fader.
    QTest::mouseClick(fader->cmdFadeOut, Qt::LeftButton);
    EXPECT_FALSE(ctx.mainState.grandBlackout);
    QTRY_COMPARE_WITH_TIMEOUT(fader->cmdFadeOut->text(), QString("Fade Out"), 3000);
    int most = 0;
    for (int i = 0; i < 40; ++i) {
        tick();
        most = std::max(most, brightest(sentFrame()));
    }
    EXPECT_EQ(most, 255);

    // At half the chase goes on under the master.
    fader->sldrDimmer->setValue(50);
    most = 0;
    for (int i = 0; i < 40; ++i) {
        tick();
        const int frameMost = brightest(sentFrame());
        ASSERT_LE(frameMost, 128) << "tick " << i;
        most = std::max(most, frameMost);
    }
    EXPECT_GE(most, 100);

    // Closing with Yes gives the playbacks their full levels again.
    prompter.messageAnswers.push_back(MessageAnswer::Yes);
    fader->close();
    ASSERT_FALSE(fader->isVisible());
    most = 0;
    for (int i = 0; i < 40; ++i) {
        tick();
        most = std::max(most, brightest(sentFrame()));
    }
    EXPECT_EQ(most, 255);
}

TEST_F(MastersApp, MasterDimmerFadesOutToBlackoutAndBackUp)
{
    const int32_t ch = freeDimmer();
    ASSERT_GT(ch, 0);
    ShowState& show = app->context().show;
    show.dmxLevels[static_cast<std::size_t>(ch)] = 200;

    QAction* item = tool("lblMaster");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Master Dimmer");
    item->trigger();
    MasterFader* fader = app->masters().grandMasterWindow();
    ASSERT_NE(fader, nullptr);
    EXPECT_TRUE(fader->isVisible());
    EXPECT_EQ(fader->windowTitle(), "Grand Master");
    EXPECT_EQ(fader->Combo1->currentText(), "dimmer");
    EXPECT_EQ(fader->cmdFadeOut->text(), "Fade Out");

    fader->seconds->setValue(0);
    fader->hundredths->setValue(10);
    QTest::mouseClick(fader->cmdFadeOut, Qt::LeftButton);
    EXPECT_EQ(fader->cmdFadeOut->text(), "Cancel");
    QTRY_COMPARE_WITH_TIMEOUT(fader->cmdFadeOut->text(), QString("Fade Up"), 3000);
    EXPECT_EQ(fader->sldrDimmer->value(), 0);
    EXPECT_TRUE(app->context().mainState.grandBlackout);
    EXPECT_EQ(show.dmxLevels[static_cast<std::size_t>(ch)], 0);

    QTest::mouseClick(fader->cmdFadeOut, Qt::LeftButton);
    EXPECT_FALSE(app->context().mainState.grandBlackout);
    QTRY_COMPARE_WITH_TIMEOUT(fader->cmdFadeOut->text(), QString("Fade Out"), 3000);
    EXPECT_EQ(fader->sldrDimmer->value(), 100);
    EXPECT_EQ(show.dmxLevels[static_cast<std::size_t>(ch)], 200);

    // The operator's drag; closing with Yes puts the master back at 100.
    fader->sldrDimmer->setValue(50);
    EXPECT_EQ(show.dmxLevels[static_cast<std::size_t>(ch)], 100);
    prompter.messageAnswers.push_back(MessageAnswer::No);
    fader->close();
    EXPECT_TRUE(fader->isVisible());
    EXPECT_EQ(show.dmxLevels[static_cast<std::size_t>(ch)], 100);
    prompter.messageAnswers.push_back(MessageAnswer::Yes);
    fader->close();
    EXPECT_FALSE(fader->isVisible());
    EXPECT_TRUE(prompter.wasAsked("Are you sure you want Close The Grand Master"));
    EXPECT_EQ(show.dmxLevels[static_cast<std::size_t>(ch)], 200);
    EXPECT_EQ(show.channelMasterLevel[static_cast<std::size_t>(ch)], 100);

    // The window name opens it again.
    EXPECT_EQ(app->windows().open("grand-master"), fader);
}

TEST_F(MastersApp, PlaybackSubmastersDimStartAndStopTheirPlaybacks)
{
    Context& ctx = app->context();
    int32_t doc = 1;
    const auto file = SequenceFile::pageFolder(home.path(), "Demo", "Page 1") / "Colour Chase.ASQ";
    ASSERT_EQ(ctx.playbackRegistry.loadSequenceInDoc(doc, file.string(), true, 0, 100), 1);

    QAction* item = tool("mnuPlaybackSubmasters");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Playback Submasters");
    item->trigger();
    Submaster* panel = app->masters().playbackSubmastersWindow();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->windowTitle(), "Playback Sub-Master Panel");
    for (int n = 1; n <= 8; ++n)
        ASSERT_NE(panel->column(n), nullptr) << n;
    const Submaster::ColumnView* one = panel->column(1);
    EXPECT_EQ(one->Chmastelabel->text(), "100%");
    EXPECT_LT(one->shpPlayBackground->x(), panel->column(2)->shpPlayBackground->x());

    // The first raise starts playback 1, GO! too; 0 stops it.
    one->VSlider1->setValue(75);
    EXPECT_EQ(one->Chmastelabel->text(), "75 %");
    EXPECT_TRUE(ctx.playbackOperations.getChaserFlag(1));
    EXPECT_EQ(ctx.playbackRegistry.first(1)->getDimmerValue(), 75);
    one->VSlider1->setValue(0);
    EXPECT_FALSE(ctx.playbackOperations.getChaserFlag(1));
    QTest::mouseClick(one->cmdGo, Qt::LeftButton);
    EXPECT_TRUE(ctx.playbackOperations.getChaserFlag(1));

    // Activating a playback window highlights its column.
    for (int32_t n = 1; app->window().playbackView(n); ++n) {
        auto* control = qobject_cast<frmPlayBackControl*>(app->window().playbackView(n)->widget());
        if (control && control->playback().myPlaybackNumber == 3) {
            control->activate();
            break;
        }
    }
    EXPECT_EQ(app->masters().playbackSubmasters().activePlayback(), 3);

    // Closing hides it, with its columns kept; the window name shows it again.
    panel->close();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(app->windows().open("playback-submasters"), panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->column(1)->VSlider1->value(), 0);
}

// Wider than its columns, the panel stays dark grey right of them.
TEST_F(MastersApp, ThePlaybackSubmasterPanelIsDarkGreyRightOfItsColumns)
{
    auto* panel = qobject_cast<Submaster*>(app->windows().open("playback-submasters"));
    ASSERT_NE(panel, nullptr);
    int right = 0;
    for (int n = 1; panel->column(n); ++n)
        right = std::max(right, panel->column(n)->shpPlayBackground->mapTo(panel, QPoint(0, 0)).x() +
                                    panel->column(n)->shpPlayBackground->width());
    panel->resize(right + 300, panel->height());
    QCoreApplication::processEvents();
    const QImage shown = panel->grab().toImage();
    const QPoint beyond(right + 150, shown.height() / 3);
    ASSERT_TRUE(shown.rect().contains(beyond));
    EXPECT_EQ(shown.pixelColor(beyond), QColor(0x40, 0x40, 0x40));
}

} // namespace
} // namespace brillor::test
