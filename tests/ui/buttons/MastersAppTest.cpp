// The masters in the running program: Tools > "Master Dimmer" opens the Grand Master, whose
// timed fade blacks the fixtures' dimmers out and brings them back.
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
};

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
