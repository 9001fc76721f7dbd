// The colour effects in the running program: the RGB editor from Advanced ▸ RGB and Matrix
// writing the demo's "Warm Chase" into playback 1 and saving a copy with its picture, and
// Channel FX from a dimmer fader's property picker chasing the demo's dimmers.
#include "../app/TestApp.h"

#include "app/ColourEffectsWiring.h"
#include "app/PaletteFadersWiring.h"
#include "app/PaletteWindowWiring.h"
#include "engine/palettes/PaletteController.h"
#include "engine/shell/TopBar.h"
#include "ui/palettes/PresetButtonView.h"
#include "ui/palettes/frmPalettes.h"
#include "engine/palettes/FadersTab.h"
#include "engine/palettes/PropertyPicker.h"
#include "engine/patch/PropertyLookup.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskSelection.h"
#include "ui/core/WindowFactories.h"
#include "ui/effects/frmFX.h"
#include "ui/effects/frmRGBEditor.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/programmer/PrefrencesMenu.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <set>

#include <gmock/gmock.h>

namespace brillor::test {
namespace {

constexpr int32_t kFirstPar = 5, kLastPar = 8;

QAction* menuItem(QWidget& window, const char* name) { return window.findChild<QAction*>(QString::fromLatin1(name)); }

TEST_F(DemoApp, RgbEditorFromTheAdvancedMenuChasesWarmChaseAndSavesACopy)
{
    driveOutputByHand();
    ShowState& show = app->context().show;
    PlaybackOperations& ops = app->context().playbackOperations;
    StageView& stage = app->stage();
    clickEmptyStage(stage);
    for (int32_t f = kFirstPar; f <= kLastPar; ++f)
        stage.selectIcon(f, true);
    if (ops.getChaserFlag(1))
        ops.stopLoadedSequence(1);
    show.currentPlayback = 1;

    // The operator opens Advanced: its items follow the windows the program has.
    emit app->advancedMenu().aboutToShow();
    QAction* item = app->advancedMenu().item("clkRGBEditor");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    frmRGBEditor* editor = app->colourEffects().rgbEditorWindow();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->windowTitle(), "L.E.D. / RGB Editor");

    prompter.fileAnswers.push_back((app->colourEffects().editor().rgbFolder() / "Warm Chase.ACP").string());
    menuItem(*editor, "clkLoadRGBProfile")->trigger();
    ASSERT_EQ(editor->lblColor.size(), 3u);
    QTest::mouseClick(editor->cmdCreateChase, Qt::LeftButton);

    EXPECT_EQ(ops.getMaxSteps(1), 6);
    EXPECT_TRUE(ops.getChaserFlag(1));
    // Each par runs the warm colours, one step on from the par before it (phase 1).
    const std::vector<int32_t> greens{0x00, 0x80, 0xC0};
    std::vector<int32_t> firstGreen;
    for (int32_t f = kFirstPar; f <= kLastPar; ++f) {
        const int32_t red = returnAChannelNumberForAChannelName(show, "red", f);
        const int32_t green = returnAChannelNumberForAChannelName(show, "green", f);
        ASSERT_GT(red, 0);
        for (int32_t s = 1; s <= 6; ++s) {
            EXPECT_EQ(ops.sendChaserValueFromPlayback(red, s, 1), 255) << f << " " << s;
            EXPECT_THAT(greens, ::testing::Contains(ops.sendChaserValueFromPlayback(green, s, 1))) << f << " " << s;
        }
        firstGreen.push_back(ops.sendChaserValueFromPlayback(green, 1, 1));
    }
    for (std::size_t i = 1; i < firstGreen.size(); ++i)
        EXPECT_NE(firstGreen[i], firstGreen[i - 1]) << i;

    prompter.fileAnswers.push_back(std::string("Copy"));
    menuItem(*editor, "clkSaveRGBProfile")->trigger();
    EXPECT_EQ(std::filesystem::file_size(home.path() / "RGB" / "Copy.ACP"), 96u);
    EXPECT_TRUE(std::filesystem::exists(home.path() / "images" / "RGB" / "Copy.bmp"));
}

// The palette's RGB FX tab lists the demo's profile with the picture the editor draws for it,
// and a press applies the profile through the editor: the pars chase and the playback records
// an "RGB-fx" event named after the profile.
TEST_F(DemoApp, TheRgbTabAppliesWarmChaseThroughTheEditor)
{
    driveOutputByHand();
    app->topBar().programmingMode();
    PlaybackOperations& ops = app->context().playbackOperations;
    StageView& stage = app->stage();
    clickEmptyStage(stage);
    for (int32_t f = kFirstPar; f <= kLastPar; ++f)
        stage.selectIcon(f, true);
    if (ops.getChaserFlag(1))
        ops.stopLoadedSequence(1);
    app->context().show.currentPlayback = 1;

    frmPalettes* palette = app->paletteWindow().window();
    ASSERT_NE(palette, nullptr);
    palette->tabButton(PaletteTabButton::Rgb)->click();
    const PaletteController& model = palette->model();
    ASSERT_EQ(model.buttons().size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(home.path() / "images" / "RGB" / "Warm Chase.bmp"));
    PresetButtonView* button = palette->presetButton(1);
    ASSERT_NE(button, nullptr);
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);

    EXPECT_GT(ops.getMaxSteps(1), 1);
    const SharedEventCollection events = ops.getMyEventCollection(1);
    ASSERT_TRUE(events);
    EXPECT_TRUE(std::any_of(events->begin(), events->end(), [](const clsEvent& e) {
        return e.eventType == "RGB-fx" && e.eventName == "Warm Chase";
    }));
    EXPECT_TRUE(prompter.messages().empty()) << ::testing::PrintToString(prompter.messages());
}

TEST_F(DemoApp, ChannelFxFromTheDimmerPickerChasesTheDimmers)
{
    driveOutputByHand();
    ShowState& show = app->context().show;
    PlaybackOperations& ops = app->context().playbackOperations;
    app->windows().open("palette-faders");
    StageView& stage = app->stage();
    clickEmptyStage(stage);
    for (int32_t f = 1; f <= 4; ++f)
        stage.selectIcon(f, true);
    if (ops.getChaserFlag(1))
        ops.stopLoadedSequence(1);
    show.currentPlayback = 1;

    FadersTab& faders = app->paletteFaders().faders();
    // The tab takes the new selection as the palette does when the selection changes.
    faders.readInFadersForCurrentFixture(false);
    ChannelFader* dimmer = nullptr;
    for (int32_t i = 1; i <= faders.count(); ++i)
        if (faders.fader(i).channelName == "dimmer")
            dimmer = &faders.fader(i);
    ASSERT_NE(dimmer, nullptr);
    dimmer->propertyClick();
    PropertyPicker& picker = faders.picker();
    int32_t tile = 0;
    for (int32_t i = 1; i <= picker.count(); ++i)
        if (picker.button(i).tag == PropertyPicker::kChannelFx)
            tile = i;
    ASSERT_GT(tile, 0);
    picker.imgProperty_Click(tile);

    frmFX* fx = app->colourEffects().channelFxWindow();
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->isVisible());
    EXPECT_EQ(fx->windowTitle(), "Channel FX");
    EXPECT_EQ(fx->lstChannels->text(), "dimmer");
    QTest::mouseClick(fx->effectButtons[4], Qt::LeftButton); // "Chase"

    EXPECT_TRUE(ops.getChaserFlag(1));
    ASSERT_GE(ops.getMaxSteps(1), 4);
    // Channels 1 to 4: each holds the full level in one step of every four, each in another.
    std::set<int32_t> pulses;
    for (int32_t c = 1; c <= 4; ++c) {
        std::vector<int32_t> v;
        for (int32_t s = 1; s <= 4; ++s)
            v.push_back(ops.sendChaserValueFromPlayback(c, s, 1));
        EXPECT_EQ(std::count(v.begin(), v.end(), 255), 1) << c;
        pulses.insert(static_cast<int32_t>(std::find(v.begin(), v.end(), 255) - v.begin()));
    }
    EXPECT_EQ(pulses.size(), 4u);
    EXPECT_EQ(fx->effectButtons[4]->styleSheet().contains("#000000"), true);
}

} // namespace
} // namespace brillor::test
