// The Joystick tab in the running program on the demo show: a press in the pad's middle sets
// the demo head's pan and tilt for the current playback, the next output tick puts its icon
// in the middle, an arrow held nudges it, and the tab's smoke name.
#include "../app/TestApp.h"

#include "app/JoystickTabWiring.h"
#include "app/PaletteWindowWiring.h"
#include "ui/palettes/PresetButtonView.h"
#include "engine/palettes/AddPresetModel.h"
#include "app/PresetWindows.h"
#include "engine/palettes/JoystickTab.h"
#include "engine/patch/PropertyLookup.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskSelection.h"
#include "engine/shell/TopBar.h"
#include "app/ShellFrame.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/Twips.h"
#include "ui/core/WindowFactories.h"
#include "ui/palettes/JoystickTabView.h"
#include "ui/palettes/frmJoystick.h"
#include "ui/palettes/frmMove.h"
#include "ui/palettes/frmPalettes.h"
#include "ui/mainwindow/frmPlayBackManager.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>

#include <gmock/gmock.h>

namespace brillor::test {
namespace {

// Moves the demo head from the Joystick tab and follows the result through the DMX levels, the
// channel owners, the labels and the icon on the pad. The setup selects the head before any test
// opens the tab, so the pad has an icon for it. Output is driven by hand, so tick() decides when a
// level written straight into the show reaches the icons. The arrow buttons work on a timer of
// their own and need real waiting time instead.
class JoystickTabAppTest : public DemoApp {
protected:
    void SetUp() override
    {
        DemoApp::SetUp();
        // Start-up ends in playback mode; the palette window belongs to the programming screen.
        app->topBar().programmingMode();
        driveOutputByHand();
        clickEmptyStage(app->stage());
        app->stage().selectIcon(kHead, true);
        app->stage().Form_MouseUp(1, 0, 0, 0);
    }
    frmPalettes* window() { return app->paletteWindow().window(); }
    // Turns a role of the head into its channel number, which the tests keep for reading and
    // writing levels. A missing role fails here by name.
    int32_t channel(const char* role)
    {
        const int32_t c = returnAChannelNumberForAChannelName(app->context().show, role, kHead);
        EXPECT_GT(c, 0) << role;
        return c;
    }
    int32_t level(int32_t c) { return app->context().show.dmxLevels[static_cast<std::size_t>(c)]; }
    // Runs one output pass with a clock 25 ms past the last one.
    void tick()
    {
        Context& ctx = app->context();
        ctx.outputLoop.tick(ctx.outputLoop.lastTickMs() + 25);
    }
    static constexpr int32_t kHead = 9; // the demo's moving head
};

TEST_F(JoystickTabAppTest, PressInTheMiddleSetsPanAndTiltAndTheTickMovesTheIcon)
{
    ASSERT_NE(window(), nullptr);
    const int32_t pan = channel("pan");
    const int32_t tilt = channel("tilt");
    ShowState& show = app->context().show;
    // Both levels are cleared before the tab opens, so the icon's first position is known: at
    // level 0 it sits at the far end of its travel.
    show.dmxLevels[static_cast<std::size_t>(pan)] = 0;
    show.dmxLevels[static_cast<std::size_t>(tilt)] = 0;
    QTest::mouseClick(window()->tabButton(PaletteTabButton::Joystick), Qt::LeftButton);
    JoystickTabView* view = app->joystickTab().view();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isVisibleTo(window()));
    frmJoystick* pad = view->pad();
    const JoystickPad& model = app->joystickTab().model().pad;
    // The model works in twips and the widget in pixels. Their widths must agree, or a press would
    // land on another value than the one expected.
    ASSERT_EQ(pixelsToTwips(pad->width()), model.width());
    ASSERT_EQ(model.icons().size(), 2u);
    EXPECT_EQ(model.icons()[1].fixture, kHead);
    // An icon is placed by its left edge, so its travel is the pad's width less the room for the
    // icon itself.
    const int32_t span = model.width() - JoystickPad::kIconRoom;
    EXPECT_EQ(model.icons()[1].left, span);

    const int middle = twipsToPixels(span / 2);
    QTest::mousePress(pad, Qt::LeftButton, {}, QPoint(middle, middle));
    QTest::mouseRelease(pad, Qt::LeftButton, {}, QPoint(middle, middle));
    // The axes run backwards, with higher levels nearer the left and top. Half the travel is level
    // 128, which also puts the icon at half the span.
    EXPECT_EQ(level(pan), 128);
    EXPECT_EQ(level(tilt), 128);
    // The press must also make the current playback the owner of both channels, not just change
    // their levels.
    EXPECT_EQ(show.channelOwner[static_cast<std::size_t>(pan)], show.currentPlayback);
    EXPECT_EQ(show.channelOwner[static_cast<std::size_t>(tilt)], show.currentPlayback);
    // The second number is the level on a 16-bit scale: 128 times 256 is 32768.
    EXPECT_EQ(view->lblPan()->text(), QStringLiteral("128 :PAN: 32768"));
    EXPECT_EQ(view->lblTilt()->text(), QStringLiteral("128 :TILT: 32768"));
    EXPECT_FALSE(model.pointerHidden());
    EXPECT_EQ(model.icons()[1].left, span / 2);
    EXPECT_EQ(model.icons()[1].top, span / 2);

    // A playback moves the head: the next output tick moves its icon.
    show.dmxLevels[static_cast<std::size_t>(pan)] = 255;
    show.dmxLevels[static_cast<std::size_t>(tilt)] = 255;
    tick();
    // At level 255 the icon is one level short of the edge: the span less 255 of its 256 parts
    // leaves span / 256, rounded.
    const int32_t oneLevel = static_cast<int32_t>(std::lround(span / 256.0));
    EXPECT_EQ(model.icons()[1].left, oneLevel);
    EXPECT_EQ(model.icons()[1].top, oneLevel);
    // Back to the middle, because the arrow below raises pan and a channel at 255 has no room to
    // rise.
    show.dmxLevels[static_cast<std::size_t>(pan)] = 128;

    // An arrow held nudges the head on the move timer and stops on release.
    frmMove* move = view->movement();
    QTest::mousePress(move->cLeft, Qt::LeftButton);
    EXPECT_TRUE(move->moveTimer->isActive());
    EXPECT_EQ(move->cLeft->themeColour(), 255);
    // The wait keeps the event loop running so the move timer can fire. The test asks for a rise
    // and not for an exact level, since the number of firings in 140 ms may vary.
    QTest::qWait(140);
    QTest::mouseRelease(move->cLeft, Qt::LeftButton);
    EXPECT_FALSE(move->moveTimer->isActive());
    // The left arrow raises pan because the axis is mirrored: a higher level moves the icon to the
    // left.
    EXPECT_GT(level(pan), 128);
    EXPECT_EQ(move->cLeft->themeColour(), 16576);

    // Another tab hides it, and an arrow whose release never came stops there.
    QTest::mousePress(move->cUp, Qt::LeftButton);
    ASSERT_TRUE(move->moveTimer->isActive());
    QTest::mouseClick(window()->tabButton(PaletteTabButton::Gobo), Qt::LeftButton);
    EXPECT_FALSE(view->isVisibleTo(window()));
    EXPECT_FALSE(move->moveTimer->isActive());
    EXPECT_FALSE(app->joystickTab().model().buttons.moveFlag(Arrow::Up));
}

TEST_F(JoystickTabAppTest, AShapePictureClickedShowsItsUndoPointOnTheUndoButton)
{
    ASSERT_NE(window(), nullptr);
    QTest::mouseClick(window()->tabButton(PaletteTabButton::Joystick), Qt::LeftButton);
    ASSERT_EQ(window()->btnReleaseToInit()->text(), QStringLiteral("UNDO"));
    // The shape is clicked in the model, not through its picture, so this checks the way from the
    // model to the window's button. Just the start of the new text is fixed, as the rest names the
    // undo point.
    app->joystickTab().model().shapes.imgShape_Click(0);
    EXPECT_TRUE(window()->btnReleaseToInit()->text().startsWith(QStringLiteral("UNDO:")))
        << window()->btnReleaseToInit()->text().toStdString();
}

TEST_F(JoystickTabAppTest, TheCreateNewButtonOpensAddPresetForAPositionPreset)
{
    ASSERT_NE(window(), nullptr);
    QTest::mouseClick(window()->tabButton(PaletteTabButton::Joystick), Qt::LeftButton);
    // Button 0 is the tab's create button, and the press alone opens the window.
    PresetButtonView* create = window()->presetButton(0);
    ASSERT_NE(create, nullptr);
    EXPECT_TRUE(create->isVisibleTo(window()));
    QTest::mousePress(create, Qt::LeftButton);
    ASSERT_NE(app->presetWindows().addPresetWindow(), nullptr);
    // The Joystick tab saves under Position, so the window has to remember that tab as the one to
    // show once the preset is made.
    EXPECT_EQ(app->presetWindows().addModel().tabAfterCreate(), std::optional<PaletteTab>(PaletteTab::Position));
}

TEST_F(JoystickTabAppTest, SmokeNameOpensTheTabOnTheDemoHead)
{
    QWidget* shown = app->windows().open("palette-joystick");
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(app->joystickTab().view(), nullptr);
    EXPECT_TRUE(app->joystickTab().view()->isVisibleTo(window()));
    // Two icons are expected here as well, the same count as when the tab is opened by a click.
    EXPECT_EQ(app->joystickTab().model().pad.icons().size(), 2u);
}

} // namespace
} // namespace brillor::test
