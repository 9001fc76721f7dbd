// Presses in the running program on the demo show: a left press on a Gobo preset of the
// moving head sets its gobo live with an undo point and "UNDO" takes it back; the slider,
// the wheels and the preset menu as the operator meets them; the smoke name.
#include "../app/TestApp.h"

#include "app/PaletteAdjustWiring.h"
#include "app/PaletteWindowWiring.h"
#include "app/PresetWindows.h"
#include "engine/palettes/AddPresetModel.h"
#include "engine/palettes/EncoderWheels.h"
#include "engine/palettes/PaletteController.h"
#include "engine/patch/PropertyLookup.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskSelection.h"
#include "engine/shell/TopBar.h"
#include "ui/core/Twips.h"
#include "ui/core/WindowFactories.h"
#include "ui/palettes/ColorPickerView.h"
#include "ui/palettes/EncoderWheelView.h"
#include "ui/palettes/PaletteAdjustViews.h"
#include "ui/palettes/PresetButtonView.h"
#include "ui/palettes/frmPalettes.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gmock/gmock.h>

namespace brillor::test {
namespace {

// The tests drive the real palette widgets with mouse and key events and read the outcome back
// from three places: the show's DMX levels, the wheel model and the texts on the widgets. SetUp
// leaves fixture 9 selected and the Gobo tab open, so a pressed preset acts on that head. A preset
// is found by its name in the window's model, and its index there leads to the button that takes
// the press. Menus are answered through the choice hook of the views, which must be set before the
// press that opens the menu.
class PaletteAdjustAppTest : public DemoApp {
protected:
    void SetUp() override
    {
        DemoApp::SetUp();
        // Start-up ends in playback mode with the palette window hidden, so programming mode comes
        // first and brings the window up for the clicks below.
        app->topBar().programmingMode();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null window.
        ASSERT_NE(window(), nullptr);
        clickEmptyStage(app->stage());
        app->stage().selectIcon(9, true);
        // The mouse release ends the selection as it does for the operator, before the Gobo tab is
        // opened for the chosen head.
        app->stage().Form_MouseUp(1, 0, 0, 0);
        window()->tabButton(PaletteTabButton::Gobo)->click();
    }
    frmPalettes* window() { return app->paletteWindow().window(); }
    PaletteAdjustViews& views() { return *app->paletteAdjust().views(); }
    // Goes through the model instead of the widgets: index 0 and buttons that are not shown are
    // passed over. The result is null when the open tab has no such preset, so callers assert on
    // it before pressing.
    PresetButtonView* preset(const std::string& name)
    {
        for (const auto& [i, b] : window()->model().buttons())
            if (i > 0 && b.shown && b.presetName == name)
                return window()->presetButton(i);
        return nullptr;
    }
    // Looks the channel up again on each call and reads the live level. A missing channel is
    // reported with EXPECT because ASSERT does not compile in a function that returns a value.
    int32_t gobo()
    {
        const int32_t channel = returnAChannelNumberForAChannelName(app->context().show, "gobo", 9);
        EXPECT_GT(channel, 0);
        return app->context().show.dmxLevels[static_cast<std::size_t>(channel)];
    }
};

TEST_F(PaletteAdjustAppTest, ALeftPressSetsTheGoboWithAnUndoPointAndUndoTakesItBack)
{
    PresetButtonView* button = preset("Gobo 2");
    ASSERT_NE(button, nullptr);
    // The current playback holds a step to go back to.
    const int32_t current = app->context().show.currentPlayback;
    app->context().playbackOperations.pressRecord(current, true);
    // Read after the recording, so the comparison below covers the press alone.
    const int32_t before = gobo();
    // Press and release are sent apart: the checks in between prove that the gobo, the undo count
    // and the slider already change while the button is held.
    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_NE(gobo(), before);
    EXPECT_EQ(window()->btnReleaseToInit()->text(), QStringLiteral("UNDO:1"));
    EXPECT_TRUE(views().vsldrAdjust()->isVisibleTo(window()));
    EXPECT_EQ(views().lblPercentage()->text().right(1), QStringLiteral("%"));
    QTest::mouseRelease(button, Qt::LeftButton);
    // The wheels carry the Gobo roles and the head's level.
    EXPECT_TRUE(views().wheel(0)->isVisibleTo(window()));
    EXPECT_EQ(app->paletteAdjust().wheels().channelName(0), "gobo");
    // The tag is the level as text, so it is compared with the level just read and not with a
    // fixed number.
    EXPECT_EQ(app->paletteAdjust().wheels().tag(0), std::to_string(gobo()));

    // The same button counts the undo points in its caption, going from UNDO:1 back to UNDO:0 as
    // the click takes the only one.
    window()->btnReleaseToInit()->click();
    EXPECT_EQ(gobo(), before);
    EXPECT_EQ(window()->btnReleaseToInit()->text(), QStringLiteral("UNDO:0"));
}

TEST_F(PaletteAdjustAppTest, AnotherTabPutsTheSliderAway)
{
    PresetButtonView* button = preset("Gobo 2");
    ASSERT_NE(button, nullptr);
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
    // The slider outlives the release of the preset. Asserting that here keeps the checks after
    // the tab change from passing on a slider that never opened.
    ASSERT_TRUE(views().vsldrAdjust()->isVisibleTo(window()));
    window()->tabButton(PaletteTabButton::Movements)->click();
    EXPECT_FALSE(views().vsldrAdjust()->isVisibleTo(window()));
    EXPECT_FALSE(views().lblPercentage()->isVisibleTo(window()));
    EXPECT_FALSE(views().lblPropertyName()->isVisibleTo(window()));
}

TEST_F(PaletteAdjustAppTest, TheWheelsFollowAColourPickedOnTheColourTab)
{
    // Replaces the head chosen in SetUp by two pars before the Color tab is opened.
    clickEmptyStage(app->stage());
    app->stage().selectIcon(5, true);
    app->stage().selectIcon(6, true);
    app->stage().Form_MouseUp(1, 0, 0, 0);
    window()->tabButton(PaletteTabButton::Color)->click();
    ColorPickerView* picker = window()->colorPicker();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->isVisibleTo(window()));
    // A point a third across and half way down the picker. No exact colour is expected from it,
    // since the wheels are checked against whatever levels the pick produced.
    const QPoint at(picker->width() / 3, picker->height() / 2);
    QTest::mousePress(picker, Qt::LeftButton, {}, at);
    QTest::mouseRelease(picker, Qt::LeftButton, {}, at);
    const ShowState& show = app->context().show;
    // Holds the show by reference, so each call sees the present level. Only fixture 6, the last
    // one selected, is read.
    const auto level = [&show](const char* role) {
        return show.dmxLevels[static_cast<std::size_t>(returnAChannelNumberForAChannelName(show, role, 6))];
    };
    // Without this a pick that did nothing would pass, because three wheels at "0" agree with
    // three levels of 0.
    ASSERT_GT(level("red") + level("green") + level("blue"), 0) << "the pick reached the pars";
    EncoderWheels& wheels = app->paletteAdjust().wheels();
    EXPECT_EQ(wheels.tag(0), std::to_string(level("red")));
    EXPECT_EQ(wheels.tag(1), std::to_string(level("green")));
    EXPECT_EQ(wheels.tag(2), std::to_string(level("blue")));
}

TEST_F(PaletteAdjustAppTest, TheSliderReappliesThePresetAndItsReleaseClosesIt)
{
    PresetButtonView* button = preset("Gobo 2");
    ASSERT_NE(button, nullptr);
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
    QSlider* slider = views().vsldrAdjust();
    ASSERT_TRUE(slider->isVisibleTo(window()));
    // Setting the value in code makes the slider emit its change signal, which applies the preset
    // again. Qt emits nothing when the value stays the same.
    slider->setValue(slider->maximum());
    EXPECT_EQ(gobo(), slider->maximum());
    EXPECT_EQ(views().lblPercentage()->text(), QStringLiteral("100%"));
    // A value set in code never counts as a drag, so the signal that ends one is emitted by hand.
    emit slider->sliderReleased();
    EXPECT_FALSE(slider->isVisibleTo(window()));
}

TEST_F(PaletteAdjustAppTest, ARightPressPopsThePresetMenuAndAppliesNothing)
{
    PresetButtonView* button = preset("Gobo 2");
    ASSERT_NE(button, nullptr);
    const int32_t before = gobo();
    QStringList items;
    // Stands for the operator's choice in the popped menu: it gets the menu and returns the picked
    // action, or null for a menu left without a choice. Here it only notes the entries.
    views().choice = [&items](QMenu& menu) -> QAction* {
        for (QAction* a : menu.actions())
            items << a->text();
        return nullptr;
    };
    QTest::mousePress(button, Qt::RightButton);
    EXPECT_EQ(gobo(), before);
    // Joining the entries with a bar checks in one go that the two are neighbours and in this
    // order.
    EXPECT_THAT(items.join(QStringLiteral("|")).toStdString(),
                ::testing::HasSubstr("Delete Preset|Update / Save Preset USING Current Look"));
    ASSERT_NE(views().lastMenu(), nullptr);
    EXPECT_EQ(views().lastMenu()->objectName(), QStringLiteral("clkPresetMenuButton"));
}

TEST_F(PaletteAdjustAppTest, TheSmokeNameShowsTheSliderUnderTheFirstPreset)
{
    // No preset has been pressed since SetUp, so the slider checked below can only come from
    // opening this name.
    ASSERT_NE(app->windows().open("palette-adjust"), nullptr);
    EXPECT_TRUE(window()->model().isTabActive(PaletteTabButton::Gobo));
    EXPECT_TRUE(views().vsldrAdjust()->isVisibleTo(window()));
    EXPECT_EQ(views().wheel(0)->isVisibleTo(window()), true);
    EXPECT_EQ(app->paletteAdjust().wheels().caption(0), "gobo");
}

TEST_F(PaletteAdjustAppTest, ALowPressOnTheBackgroundListsTheFixturesAndPicksOneAlone)
{
    QString picked;
    views().choice = [&picked](QMenu& menu) -> QAction* {
        const QList<QAction*> items = menu.actions();
        // Entry 3 is read below, so a shorter menu is left without a choice.
        if (items.size() < 4)
            return nullptr;
        picked = items[3]->text();
        return items[3];
    };
    // High up: nothing pops.
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, QPoint(window()->width() - 30, 200));
    EXPECT_TRUE(picked.isEmpty());
    // The model's height is in twips and is turned into pixels before the point nine tenths down
    // is taken: a window 400 pixels high gives 360.
    const int lowest = twipsToPixels(window()->model().height()) * 9 / 10;
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, QPoint(window()->width() / 2, lowest));
    ASSERT_NE(views().lastMenu(), nullptr);
    // The list is one longer than the number of fixtures, and fixture 3 stands at position 3.
    EXPECT_EQ(views().lastMenu()->actions().size(), app->context().show.fixtureCount + 1);
    EXPECT_EQ(picked.toStdString(), app->context().show.fixtures[3].fixtureNames);
    EXPECT_TRUE(app->stage().isSelected(3));
    // Fixture 9 was selected in SetUp, so this shows that the pick replaces the selection and does
    // not add to it.
    EXPECT_FALSE(app->stage().isSelected(9));
}

TEST_F(PaletteAdjustAppTest, ATypedWheelValueIsClampedAndSetsTheGobo)
{
    PresetButtonView* button = preset("Gobo 2");
    ASSERT_NE(button, nullptr);
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
    QTest::mouseDClick(views().wheel(0), Qt::LeftButton);
    QLineEdit* entry = views().txtDirectWheelValue();
    ASSERT_TRUE(entry->isVisibleTo(window()));
    // The typed digits must replace the number already in the field and not be inserted beside it.
    entry->selectAll();
    QTest::keyClicks(entry, QStringLiteral("300"));
    QTest::keyClick(entry, Qt::Key_Return);
    // 300 is above the DMX range and ends as 255, both on the channel and on the wheel's tag.
    EXPECT_EQ(gobo(), 255);
    EXPECT_EQ(app->paletteAdjust().wheels().tag(0), "255");
    EXPECT_FALSE(entry->isVisibleTo(window()));
}

TEST_F(PaletteAdjustAppTest, UpdateSaveFromThePresetMenuTicksTheStoredChannel)
{
    PresetButtonView* button = preset("Gobo 2");
    ASSERT_NE(button, nullptr);
    // Picks the entry by its object name, which does not depend on the wording of the menu.
    views().choice = [](QMenu& menu) { return menu.findChild<QAction*>(QStringLiteral("clkPresetCurrentLook")); };
    QTest::mousePress(button, Qt::RightButton);
    // The choice is carried out inside the press, so the window is there without running the event
    // loop.
    ASSERT_NE(app->presetWindows().addPresetWindow(), nullptr);
    std::vector<std::string> ticked;
    for (const AddPresetModel::Box& box : app->presetWindows().addModel().boxes())
        if (box.ticked)
            ticked.push_back(box.caption);
    EXPECT_THAT(ticked, ::testing::Contains(::testing::HasSubstr("gobo")));
}

} // namespace
} // namespace brillor::test
