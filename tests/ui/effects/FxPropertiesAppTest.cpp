// The FX Properties dialog in the running program: its window name opens it with the
// "Circle" item's settings for the demo head; typing, the arrows and OK write the circle
// into the current playback and close it.
#include "../app/TestApp.h"

#include "app/JoystickTabWiring.h"
#include "app/ShapeGeneratorWiring.h"
#include "engine/patch/PropertyLookup.h"
#include "ui/core/WindowFactories.h"
#include "ui/effects/myDialog.h"
#include "ui/mainwindow/frmPlayBackManager.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gmock/gmock.h>

namespace brillor::test {
namespace {

// Opens the shape dialog by its window name, works it with keys and clicks, and reads the outcome
// from the current playback. One test goes through to OK and compares the written steps with the
// circle's arithmetic; the other enters zero steps and expects a message, an open dialog and an
// unchanged playback. The constant is the number of the fixture whose pan and tilt are looked up.
constexpr int32_t kHead = 9;

TEST_F(DemoApp, FxPropertiesOpensByNameAndOkWritesTheCircle)
{
    driveOutputByHand();
    QWidget* shown = app->windows().open("fx-properties");
    ASSERT_NE(shown, nullptr);
    auto* dialog = qobject_cast<myDialog*>(shown);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Shape Properties");
    EXPECT_EQ(dialog->txtSteps->text(), "20");
    EXPECT_EQ(dialog->txtSize->text(), "128");
    EXPECT_EQ(dialog->txtSize1->text(), "128");
    EXPECT_EQ(dialog->lblX->text(), "Size For X");
    EXPECT_EQ(dialog->sldrX->maximum(), 255);
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);

    QTest::keyClicks(dialog->txtSize1, "0"); // 1280
    EXPECT_EQ(dialog->txtSize1->text(), "255");
    // Emptied first, because typed digits are added to the text already there.
    dialog->txtSize1->clear();
    QTest::keyClicks(dialog->txtSize1, "128");
    dialog->downButton->click();
    EXPECT_EQ(dialog->txtSteps->text(), "19");
    // Back from 19 to 20, the step count expected after OK.
    dialog->upButton->click();

    ShowState& show = app->context().show;
    const int32_t pan = returnAChannelNumberForAChannelName(show, "pan", kHead);
    const int32_t tilt = returnAChannelNumberForAChannelName(show, "tilt", kHead);
    // Both levels are set to a known centre before OK. With size 128 the radius is 64, so pan at
    // step 1 is 127 - 64 = 63. Twenty steps are 18 degrees apart, and 64 times the sine of 18
    // degrees is about 19.8, which puts tilt at step 2 on 107.
    show.dmxLevels[static_cast<std::size_t>(pan)] = 127;
    show.dmxLevels[static_cast<std::size_t>(tilt)] = 127;
    QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    PlaybackOperations& ops = app->context().playbackOperations;
    const int32_t playback = show.currentPlayback;
    EXPECT_EQ(ops.getMaxSteps(playback), 20);
    EXPECT_EQ(ops.sendChaserValueFromPlayback(pan, 1, playback), 63);
    EXPECT_EQ(ops.sendChaserValueFromPlayback(tilt, 2, playback), 107);
    EXPECT_TRUE(ops.getChaserFlag(playback));
}

TEST_F(DemoApp, FxPropertiesRefusesZeroStepsAndStaysOpen)
{
    driveOutputByHand();
    auto* dialog = qobject_cast<myDialog*>(app->windows().open("fx-properties"));
    ASSERT_NE(dialog, nullptr);
    dialog->txtSteps->clear();
    QTest::keyClicks(dialog->txtSteps, "0");
    // Taken before OK, so the comparison shows that the refused press left the playback's steps
    // alone.
    const int32_t before = app->context().playbackOperations.getMaxSteps(app->context().show.currentPlayback);
    QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(app->context().playbackOperations.getMaxSteps(app->context().show.currentPlayback), before);
    EXPECT_FALSE(prompter.messages().empty());
}

} // namespace
} // namespace brillor::test
