// The palette window's Faders tab in the running program on the demo show: one block per
// fixture type for the stage's selection, a fader moved as the operator moves it (typed
// value, knob, mouse wheel) reaching every selected par and holding through the output
// tick, the property picker under the head's gobo fader, the bottom row's release, and the
// smoke names.
#include "../app/TestApp.h"

#include "app/PaletteFadersWiring.h"
#include "app/PaletteWindowWiring.h"
#include "engine/palettes/ChannelFader.h"
#include "engine/palettes/FadersTab.h"
#include "engine/palettes/PaletteController.h"
#include "engine/palettes/PropertyPicker.h"
#include "engine/patch/PropertyLookup.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskSelection.h"
#include "engine/shell/TopBar.h"
#include "ui/core/Twips.h"
#include "ui/core/WindowFactories.h"
#include "ui/palettes/WheelView.h"
#include "ui/palettes/frmPalettes.h"
#include "ui/palettes/frmProperties.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

namespace brillor::test {
namespace {

// Sends synthetic mouse, wheel and tooltip events to the palette window and checks the outcome at
// both ends, in the fader model and in the DMX level held by the show. The desk is put into
// programming mode first, then select() replaces the stage's selection, and the click on the
// Faders tab gives the faders for it. A fader's index counts from 1 and addresses both the model's
// fader and the WheelView drawn for it, so faderNamed() serves for either. The smoke test skips
// select() and lets the named window prepare its own selection.
class FadersAppTest : public DemoApp {
protected:
    void SetUp() override
    {
        DemoApp::SetUp();
        app->topBar().programmingMode();
        ASSERT_NE(window(), nullptr);
    }
    // Replaces the selection instead of adding to it: the click on the empty stage drops what an
    // earlier step left, the icons are then added one by one, and the mouse-up ends the gesture as
    // a real click would.
    void select(std::initializer_list<int32_t> fixtures)
    {
        clickEmptyStage(app->stage());
        for (int32_t f : fixtures)
            app->stage().selectIcon(f, true);
        app->stage().Form_MouseUp(1, 0, 0, 0);
    }
    frmPalettes* window() { return app->paletteWindow().window(); }
    FadersTab& faders() { return app->paletteFaders().faders(); }
    // Reads the level from the show, not from the fader, so a fader that moves without reaching
    // the output is caught. An unknown role gives no positive channel number and fails by name;
    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    int32_t level(int32_t fixture, const char* role)
    {
        const int32_t channel = returnAChannelNumberForAChannelName(app->context().show, role, fixture);
        EXPECT_GT(channel, 0) << role;
        return app->context().show.dmxLevels[static_cast<std::size_t>(channel)];
    }
    // Gives the index of the first fader whose channel has this name, or 0 when there is none.
    // Zero is free for that because faders count from 1.
    int32_t faderNamed(const std::string& name)
    {
        for (int32_t i = 1; i <= faders().count(); ++i)
            if (faders().fader(i).channelName == name)
                return i;
        return 0;
    }
    // Part rectangles are in twips while Qt's mouse events take pixels, so the middle is converted
    // before it is used as a click position.
    static QPoint centre(const char* part)
    {
        const QRect r = WheelView::partRect(part);
        return QPoint(twipsToPixels(r.center().x()), twipsToPixels(r.center().y()));
    }
    // Runs one output pass by hand, with a clock 50 ms past the last one, so the test need not
    // wait for real time.
    void tick()
    {
        Context& ctx = app->context();
        ctx.outputLoop.tick(ctx.outputLoop.lastTickMs() + 50);
    }
};

TEST_F(FadersAppTest, ARedFaderSetsBothParsAndHoldsThroughTheTick)
{
    select({5, 6});
    window()->tabButton(PaletteTabButton::Faders)->click();
    ASSERT_TRUE(window()->model().isTabActive(PaletteTabButton::Faders));
    // Two pars of the same type share one block of three faders, not six, which is why there is no
    // fourth wheel.
    ASSERT_EQ(faders().count(), 3);
    EXPECT_EQ(window()->wheel(4), nullptr);
    const int32_t red = faderNamed("red");
    ASSERT_GT(red, 0);
    WheelView* view = window()->wheel(red);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisibleTo(window()));

    // A typed value, as the operator types it into the value box.
    prompter.inputAnswers.push_back("200");
    // The prompter's answer has to be queued before this click, because the click is what asks for
    // the value.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, centre("value"));
    EXPECT_EQ(level(5, "red"), 200);
    EXPECT_EQ(level(6, "red"), 200);
    tick();
    // The tick must leave the typed value alone in the fader as well as in the output.
    EXPECT_EQ(faders().fader(red).myValue(), 200);
    EXPECT_EQ(level(6, "red"), 200);

    // The mouse wheel anywhere over the window steps the fader last touched.
    QWheelEvent wheel(QPointF(5, 5), window()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // One notch of a wheel is 120 units and moves the level by one, here from 200 to 201. The
    // event goes to the window and not to the view, so the window itself has to remember which
    // fader was used last.
    QApplication::sendEvent(window(), &wheel);
    EXPECT_EQ(level(5, "red"), 201);
    EXPECT_EQ(level(6, "red"), 201);

    // The knob dragged to the top of the groove.
    const QRect groove = WheelView::partRect("groove");
    // Read after the wheel step, since the knob's place follows the value and the press below must
    // land on the knob.
    const int32_t knobTop = faders().fader(red).knobTop;
    const QPoint knob(twipsToPixels(groove.x() + 200), twipsToPixels(groove.y() + knobTop + 100));
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, knob);
    // The pointer ends three pixels above the groove, so the drag also shows that the value stops
    // at 255 when the knob is pulled too far.
    QTest::mouseMove(view, QPoint(knob.x(), twipsToPixels(groove.y()) - 3));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(knob.x(), twipsToPixels(groove.y()) - 3));
    EXPECT_EQ(level(5, "red"), 255);
    EXPECT_EQ(level(6, "red"), 255);

    // "Release Fixture" gives both pars up.
    QTest::mouseClick(window()->release(), Qt::LeftButton);
    EXPECT_EQ(level(5, "red"), 0);
    EXPECT_EQ(level(6, "red"), 0);
}

TEST_F(FadersAppTest, EveryPartOfAFaderTellsWhatItDoes)
{
    select({5});
    window()->tabButton(PaletteTabButton::Faders)->click();
    WheelView* view = window()->wheel(1);
    ASSERT_NE(view, nullptr);
    // The fader's own knob position decides where the knob's tip is looked for, so the case below
    // holds whatever level the par has.
    const int32_t knobTop = view->fader().knobTop;
    ASSERT_GT(knobTop, 300) << "the knob clear of the upper owner label";
    const QRect groove = WheelView::partRect("groove");
    // Offsets are in twips from the groove's corner and come back as pixels in the view.
    const auto inGroove = [&groove](int32_t x, int32_t y) {
        return QPoint(twipsToPixels(groove.x() + x), twipsToPixels(groove.y() + y));
    };
    struct Case {
        QPoint at;
        const char* tip;
    };
    const Case cases[] = {
        {centre("value"), "Click here to enter a direct value "},
        {centre("full"), "Full DMX value on this channel"},
        {inGroove(20, 600), "Use your Mouse Wheel to adjust"},
        {inGroove(ChannelFader::kKnobLeft + ChannelFader::kKnobWidth / 2, knobTop + ChannelFader::kKnobHeight / 2),
         "Rough adjust for channel value"},
        {inGroove(285, 100), "Channel Belongs to this Playback"},
        {centre("off"), "Zero DMX value on this channel, right click to remove from playback."},
        {centre("button"), ""},
    };
    // The lookup is asked directly for each point first; an empty text means that the part has no
    // tip.
    for (const Case& c : cases)
        EXPECT_EQ(view->toolTipAt(c.at).toStdString(), c.tip);
    // The tip shows where the pointer rests.
    QHelpEvent help(QEvent::ToolTip, centre("off"), view->mapToGlobal(centre("off")));
    // Sends the event Qt raises when the pointer rests, which proves that the view passes the
    // looked-up text on to QToolTip.
    QApplication::sendEvent(view, &help);
    EXPECT_EQ(QToolTip::text().toStdString(), "Zero DMX value on this channel, right click to remove from playback.");
    // The tooltip belongs to the whole application, so it is taken down before another test can
    // see it.
    QToolTip::hideText();
}

TEST_F(FadersAppTest, TheWingsSteppingTakesTheNextFixtureInPlace)
{
    // The wing steps through the selected pars one at a time.
    app->context().mainState.brillorControlWing = true;
    select({5, 6});
    window()->tabButton(PaletteTabButton::Faders)->click();
    ASSERT_EQ(faders().count(), 3);
    WheelView* first = window()->wheel(1);
    ASSERT_EQ(faders().fader(1).myFixtureNumber, 5);
    // Stepping starts with fixture 5 in the faders, and after the two steps they stand for fixture
    // 6. The count stays at three, and comparing the view's address tells reuse from a rebuild
    // that would look the same.
    app->stage().selectNextFixture();
    app->stage().selectNextFixture();
    EXPECT_EQ(faders().count(), 3);
    EXPECT_EQ(faders().fader(1).myFixtureNumber, 6);
    EXPECT_EQ(window()->wheel(1), first) << "the faders were reconfigured, not made again";
}

TEST_F(FadersAppTest, SmokeNamesShowTheBlocksAndTheGoboPicker)
{
    ASSERT_NE(app->windows().open("palette-faders"), nullptr);
    EXPECT_EQ(faders().count(), 12) << "the head's block of 9 and the par's of 3";
    EXPECT_TRUE(window()->wheel(12)->isVisibleTo(window()));

    QWidget* shown = app->windows().open("fader-properties");
    auto* picker = dynamic_cast<frmProperties*>(shown);
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("gobo"));
    QLabel* second = picker->imgProperty(2);
    ASSERT_NE(second, nullptr);
    const int32_t gobo = faderNamed("gobo");
    // The picture's tag holds its DMX value as text. It is read before the click, so the expected
    // value comes from what the picker offered and not from what the click leaves behind.
    const int32_t from = std::stoi(faders().picker().button(2).tag);
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_FALSE(picker->isVisible());
    // One click must close the picker and put the same value in the head's channel and in its
    // fader, with the refresh timer left inactive.
    EXPECT_EQ(level(9, "gobo"), from);
    EXPECT_EQ(faders().fader(gobo).myValue(), from);
    EXPECT_EQ(faders().refreshTimerActive, 0);
}

} // namespace
} // namespace brillor::test
