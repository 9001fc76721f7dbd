// The "Control Palette" in the running program on the demo show: shown at start-up on the
// Color tab, following the stage's selection, reopened from Tools ▸ Palettes, its smoke
// names, and a pick on the colour picker colouring a par.
#include "../app/TestApp.h"

#include "app/PaletteAdjustWiring.h"
#include "app/PaletteWindowWiring.h"
#include "app/PalettesMenuWiring.h"
#include "app/ShellFrame.h"
#include "engine/core/IniFile.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/palettes/PresetButton.h"
#include "engine/palettes/PaletteController.h"
#include "engine/patch/PropertyLookup.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskSelection.h"
#include "engine/shell/TopBar.h"
#include "engine/show/clsEvent.h"
#include "ui/core/Twips.h"
#include "ui/core/WindowFactories.h"
#include "ui/palettes/ColorPickerView.h"
#include "ui/palettes/PaletteAdjustViews.h"
#include "ui/palettes/PalettesMenu.h"
#include "ui/palettes/PresetButtonView.h"
#include "ui/palettes/frmPalettes.h"
#include "ui/patch/StageViewWindow.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>

#include <functional>
#include <set>

namespace brillor::test {
namespace {

class PaletteWindowAppTest : public DemoApp {
protected:
    // Start-up ends in playback mode; the palette window belongs to the programming screen.
    void SetUp() override
    {
        DemoApp::SetUp();
        ASSERT_NE(window(), nullptr);
        EXPECT_FALSE(window()->isVisible());
        app->topBar().programmingMode();
    }
    // As the operator does it: a fresh selection on the stage, then the mouse released.
    void select(std::initializer_list<int32_t> fixtures)
    {
        clickEmptyStage(app->stage());
        for (int32_t f : fixtures)
            app->stage().selectIcon(f, true);
        app->stage().Form_MouseUp(1, 0, 0, 0);
    }
    frmPalettes* window() { return app->paletteWindow().window(); }
    std::vector<std::string> shownPresets()
    {
        std::vector<std::string> names;
        for (const auto& [i, b] : window()->model().buttons()) {
            PresetButtonView* view = window()->presetButton(i);
            if (i > 0 && view && view->isVisibleTo(window()))
                names.push_back(view->toolTip().toStdString());
        }
        return names;
    }
    int32_t level(int32_t fixture, const char* role)
    {
        const int32_t channel = returnAChannelNumberForAChannelName(app->context().show, role, fixture);
        EXPECT_GT(channel, 0) << role;
        return app->context().show.dmxLevels[static_cast<std::size_t>(channel)];
    }
};

TEST_F(PaletteWindowAppTest, ProgrammingModeShowsTheColorTabUnderTheTopBar)
{
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(window()->windowTitle(), QStringLiteral("Control Palette"));
    EXPECT_EQ(window()->tabButton(PaletteTabButton::Color)->property("themeColour").toInt(), 255);
    EXPECT_EQ(window()->tabButton(PaletteTabButton::Gobo)->property("themeColour").toInt(), 4210752);
    EXPECT_EQ(window()->parentWidget()->y(), 0);
    EXPECT_TRUE(window()->colorPicker()->isVisibleTo(window()));
}

TEST_F(PaletteWindowAppTest, TheColorTabFollowsTheStageSelectionAndAPickColoursThePar)
{
    // The demo's colour wheel presets (generated from the head's profile) apply to the head.
    select({9});
    EXPECT_THAT(shownPresets(), ::testing::IsSupersetOf({"Blue", "Red"}));
    select({5});
    EXPECT_TRUE(shownPresets().empty());
    EXPECT_EQ(window()->release()->property("themeColour").toInt(), 4194304);

    // A pure red point of the painted chart.
    ColorPickerView* picker = window()->colorPicker();
    const QImage& image = picker->image();
    QPoint red(-1, -1);
    for (int y = 0; y < image.height() && red.x() < 0; ++y)
        for (int x = 0; x < image.width() - 3; ++x)
            if (image.pixel(x, y) == qRgb(255, 0, 0)) {
                red = QPoint(x, y);
                break;
            }
    ASSERT_GE(red.x(), 0);
    QTest::mousePress(picker, Qt::LeftButton, Qt::NoModifier, red);
    QTest::mouseRelease(picker, Qt::LeftButton, Qt::NoModifier, red);
    EXPECT_EQ(level(5, "red"), 255);
    EXPECT_EQ(level(5, "green"), 0);
    EXPECT_EQ(level(5, "blue"), 0);
    EXPECT_EQ(level(6, "red"), 0);
}

TEST_F(PaletteWindowAppTest, ClosedItComesBackFromToolsPalettesOnTheColorTab)
{
    window()->tabButton(PaletteTabButton::Gobo)->click();
    EXPECT_TRUE(window()->model().isTabActive(PaletteTabButton::Gobo));
    window()->parentWidget()->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(window(), nullptr);
    PalettesMenu& menu = app->palettesMenu().menu();
    menu.rebuild();
    ASSERT_FALSE(menu.actions().isEmpty());
    QAction* first = menu.actions().first();
    EXPECT_EQ(first->text(), QStringLiteral("Control Palette"));
    first->trigger();
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->model().isTabActive(PaletteTabButton::Color));
}

// The presets the current step of the current playback holds are outlined in cyan while
// the program is in programming mode; in playback mode the outlines are left alone, so the
// buttons a fresh read of the tab makes stay grey.
TEST_F(PaletteWindowAppTest, TheCurrentStepsPresetsAreOutlinedOnlyInProgrammingMode)
{
    select({9});
    ASSERT_NE(app->windows().open("playback"), nullptr); // the demo's colour chase, current
    PlaybackOperations& ops = app->context().playbackOperations;
    const int32_t playback = app->context().show.currentPlayback;
    ASSERT_GT(playback, 0);
    // "Red" recorded in the step the playback shows.
    const SharedEventCollection events = ops.getMyEventCollection(playback);
    ASSERT_NE(events, nullptr);
    clsEvent red;
    red.eventType = "Color";
    red.eventName = "Red";
    red.eventStepNumber = ops.returnCurrentStep(playback);
    events->push_back(red);
    const std::set<std::string> shownHeld{"Red"};
    auto outlined = [&] {
        std::set<std::string> names;
        for (const auto& [i, b] : window()->model().buttons())
            if (i > 0 && b.borderColour == kOutlineCyan)
                names.insert(window()->presetButton(i)->toolTip().toStdString());
        return names;
    };
    const struct {
        const char* mode;
        std::function<void()> enter;
        bool outlines;
    } modes[] = {
        {"programming", [&] { app->topBar().programmingMode(); }, true},
        {"playback", [&] { app->topBar().playbackMode(); }, false},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        m.enter();
        window()->tabButton(PaletteTabButton::Gobo)->click();
        window()->tabButton(PaletteTabButton::Color)->click();
        ASSERT_THAT(shownPresets(), ::testing::Contains("Red"));
        EXPECT_EQ(outlined(), m.outlines ? shownHeld : std::set<std::string>{});
    }
}

TEST_F(PaletteWindowAppTest, SmokeNamesShowTheDemoPresetsOfTheMovingHead)
{
    ASSERT_NE(app->windows().open("palette-gobo"), nullptr);
    EXPECT_TRUE(window()->model().isTabActive(PaletteTabButton::Gobo));
    EXPECT_THAT(shownPresets(), ::testing::Contains("Gobo 2"));
    EXPECT_THAT(shownPresets(), ::testing::Not(::testing::Contains("Red")));
    ASSERT_NE(app->windows().open("palette"), nullptr);
    EXPECT_THAT(shownPresets(), ::testing::IsSupersetOf({"Blue", "Red"}));
}

TEST_F(PaletteWindowAppTest, APresetMovedWithItsMenuKeepsItsPlace)
{
    select({9});
    int32_t red = -1;
    for (const auto& [i, b] : window()->model().buttons())
        if (b.presetName == "Red")
            red = i;
    ASSERT_GT(red, 0);
    PresetButtonView* view = window()->presetButton(red);
    ASSERT_NE(view, nullptr);
    // The operator picks "Move Preset Position" in the button's menu.
    bool offered = false;
    app->paletteAdjust().views()->choice = [&offered](QMenu& menu) -> QAction* {
        QAction* move = menu.findChild<QAction*>(QStringLiteral("clkMovePresetPosition"));
        offered = move != nullptr;
        return move;
    };
    QTest::mousePress(view, Qt::RightButton);
    ASSERT_TRUE(offered);
    // Buttons let the pointer through to the window while one is moved.
    EXPECT_TRUE(view->testAttribute(Qt::WA_TransparentForMouseEvents));
    const QPoint at(twipsToPixels(2900), twipsToPixels(3000));
    QTest::mouseMove(window(), at);
    QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(window()->model().movingPresetIndex(), 0);
    const auto ini = home.path() / "Palettes" / "Demo" / "Color" / "presetPageSetting.ini";
    EXPECT_EQ(readIniString(ini, "Red", "x", ""), "3024");
    EXPECT_EQ(readIniString(ini, "Red", "y", ""), "2880");
    EXPECT_EQ(window()->presetButton(red)->button().label.left, 2880);
}

TEST_F(PaletteWindowAppTest, TypedCharactersGoToTheStagesCommandLineAndReleasesToTheStage)
{
    QTest::keyClick(window(), Qt::Key_5);
    EXPECT_TRUE(app->stageWindow()->commandLine()->text().endsWith(QStringLiteral("5")));
    // A released key goes on to the stage: Page Down steps through the fixtures as the wing does.
    EXPECT_FALSE(app->context().mainState.brillorControlWing);
    QTest::keyRelease(window(), Qt::Key_PageDown);
    EXPECT_TRUE(app->context().mainState.brillorControlWing);
}

} // namespace
} // namespace brillor::test

namespace brillor::test {
namespace {

// A new monitor layout puts the window back under the top bar, at the left edge.
TEST_F(PaletteWindowAppTest, ANewMonitorLayoutPutsTheWindowUnderTheTopBar)
{
    QWidget* frame = window()->parentWidget();
    frame->move(120, 80);
    ASSERT_TRUE(app->shell().onChangeTODualView);
    app->shell().onChangeTODualView();
    EXPECT_EQ(frame->pos(), QPoint(0, 0));
    EXPECT_TRUE(window()->model().isTabActive(PaletteTabButton::Color));
}

} // namespace
} // namespace brillor::test
