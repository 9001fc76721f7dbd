// Strobe all in the running program on the demo show: the Space bar on the main window
// strobes the head's shutter and dimmer and the release gives them back.
#include "TestApp.h"

#include "app/EffectsTools.h"
#include "engine/Context.h"
#include "ui/mainwindow/frmPlayBackManager.h"

#include <QApplication>
#include <QKeyEvent>

namespace brillor::test {
namespace {

using EffectsApp = DemoApp;

TEST_F(EffectsApp, SpaceOnTheMainWindowStrobesTheHeadAndTheReleaseGivesItBack)
{
    ShowState& show = app->context().show;
    show.dmxLevels[37] = 12;
    show.dmxLevels[38] = 34;
    QWidget& window = app->window();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(&window, &down);
    EXPECT_TRUE(app->effects().strobe().strobeAllOn());
    EXPECT_EQ(show.dmxLevels[37], 131);
    EXPECT_EQ(show.dmxLevels[38], 100);
    EXPECT_NE(show.spotlightChannel[37], 0);
    EXPECT_NE(show.spotlightChannel[38], 0);

    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(&window, &up);
    EXPECT_FALSE(app->effects().strobe().strobeAllOn());
    EXPECT_EQ(show.dmxLevels[37], 12);
    EXPECT_EQ(show.dmxLevels[38], 34);
    EXPECT_EQ(show.spotlightChannel[37], 0);
    EXPECT_EQ(show.spotlightChannel[38], 0);
}

} // namespace
} // namespace brillor::test
