// The Joystick tab's shape list in the running program on the demo show: choosing "Circle"
// with the demo head selected writes a circle around the head's live pan and tilt into the
// current playback's steps, shifted by the tab's offset, starts it and shows its step range.
#include "../app/TestApp.h"

#include "app/JoystickTabWiring.h"
#include "app/PaletteWindowWiring.h"
#include "app/ShapeGeneratorWiring.h"
#include "engine/core/VbNumbers.h"
#include "engine/effects/MovementShapes.h"
#include "engine/patch/PropertyLookup.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskSelection.h"
#include "engine/shell/TopBar.h"
#include "ui/core/SkinnedButton.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/palettes/JoystickTabView.h"
#include "ui/palettes/frmPalettes.h"
#include "ui/palettes/frmShapeGenrator.h"

#include <QTest>

#include <algorithm>

#include <gmock/gmock.h>

namespace brillor::test {
namespace {

constexpr int32_t kHead = 9; // the demo's moving head

class JoystickShapesAppTest : public DemoApp {
protected:
    void SetUp() override
    {
        DemoApp::SetUp();
        app->topBar().programmingMode();
        driveOutputByHand();
        clickEmptyStage(app->stage());
        app->stage().selectIcon(kHead, true);
        app->stage().Form_MouseUp(1, 0, 0, 0);
    }
};

TEST_F(JoystickShapesAppTest, ChoosingCircleWritesItIntoTheCurrentPlayback)
{
    Context& ctx = app->context();
    ShowState& show = ctx.show;
    const int32_t pan = returnAChannelNumberForAChannelName(show, "pan", kHead);
    const int32_t tilt = returnAChannelNumberForAChannelName(show, "tilt", kHead);
    ASSERT_EQ(pan, 31);
    ASSERT_EQ(tilt, 33);
    show.dmxLevels[static_cast<std::size_t>(pan)] = 100;
    show.dmxLevels[static_cast<std::size_t>(tilt)] = 150;
    show.sequenceChanged = false;

    frmPalettes* window = app->paletteWindow().window();
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(window->tabButton(PaletteTabButton::Joystick), Qt::LeftButton);
    JoystickTabView* view = app->joystickTab().view();
    ASSERT_NE(view, nullptr);
    SkinnedButton* list = view->shapeFrame()->lstPrecaluculatedShapes;
    const auto& items = list->items();
    const auto circle = std::find_if(items.begin(), items.end(),
                                     [](const SkinnedButton::Item& i) { return i.caption == "Circle"; });
    ASSERT_NE(circle, items.end());
    emit list->itemChosen(static_cast<int>(circle - items.begin()));

    const int32_t playback = show.currentPlayback;
    ASSERT_EQ(playback, 1);
    PlaybackOperations& ops = ctx.playbackOperations;
    ASSERT_EQ(ops.getMaxSteps(playback), 20);
    const ShapeGeneratorModel& model = app->joystickTab().shapes().model();
    const ShapeWave wave{roundHalfEven(model.sldrX / 2.0), roundHalfEven(model.sldrY / 2.0), 1, 1, false};
    ASSERT_GT(wave.sizeX, 0);
    // The tab then applies its offset: the movement shift's first block moves by one step.
    for (int32_t s = 1; s <= 20; ++s) {
        const PanTilt at = shapePosition(wave, 100, 150, (s % 20) * 18);
        EXPECT_EQ(ops.sendChaserValueFromPlayback(pan, s, playback), at.pan) << s;
        EXPECT_EQ(ops.sendChaserValueFromPlayback(tilt, s, playback), at.tilt) << s;
    }
    EXPECT_EQ(ops.getMaxSteps(playback), 20);
    EXPECT_TRUE(ops.getChaserFlag(playback));
    EXPECT_EQ(model.fromChText, "1");
    EXPECT_EQ(model.toChText, "20");
    EXPECT_TRUE(show.sequenceChanged);
}

} // namespace
} // namespace brillor::test
