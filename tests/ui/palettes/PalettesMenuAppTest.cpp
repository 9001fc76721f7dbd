// Tools ▸ "Palettes" in the running program on the demo show: a preset from the menu and a
// picked colour reach the output, owned by and recorded into the current playback.
#include "../app/TestApp.h"

#include "app/PalettesMenuWiring.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/palettes/PaletteFolders.h"
#include "engine/palettes/UsfFile.h"
#include "engine/playback/SequenceFile.h"
#include "engine/show/PresetEventsFile.h"
#include "engine/show/clsPalettePreset.h"
#include "engine/patch/PropertyLookup.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskSelection.h"
#include "ui/palettes/PalettesMenu.h"

#include <QAction>

namespace brillor::test {
namespace {

// Each test starts from a selection or a stored file, acts through the palettes menu or the
// playback registry, and reads the DMX levels, the channel's owner, the events of the current
// playback or the values of a loaded sequence. The selection has to stand before a preset or a
// colour is applied, because it decides which fixtures are reached. Answers to dialogs are queued
// on the prompter before the call that asks for them.
class PalettesMenuAppTest : public DemoApp {
protected:
    void select(std::initializer_list<int32_t> fixtures)
    {
        clickEmptyStage(app->stage());
        for (int32_t f : fixtures)
            app->stage().selectIcon(f, true);
    }
    // Takes a channel and not a fixture, so callers look the channel up by role first.
    int32_t level(int32_t channel) const
    {
        return app->context().show.dmxLevels[static_cast<std::size_t>(channel)];
    }
    PalettesMenu& menu() { return app->palettesMenu().menu(); }
};

TEST_F(PalettesMenuAppTest, RedFromTheMenuColoursTheSelectedMovingHead)
{
    ShowState& show = app->context().show;
    select({9});
    menu().rebuild();
    QMenu* color = menu().typeMenu(QStringLiteral("Color"));
    ASSERT_NE(color, nullptr);
    QAction* red = nullptr;
    for (QAction* a : color->actions())
        if (a->text() == QStringLiteral("Red"))
            red = a;
    ASSERT_NE(red, nullptr);
    red->trigger();

    const int32_t channel = returnAChannelNumberForAChannelName(show, "color", 9);
    ASSERT_GT(channel, 0);
    // The demo's "Red" stands for the value 10 on the head's color channel, not for a full red
    // level.
    EXPECT_EQ(level(channel), 10);
    EXPECT_EQ(show.channelOwner[static_cast<std::size_t>(channel)], show.currentPlayback);
    const SharedEventCollection events = app->context().playbackOperations.getMyEventCollection(show.currentPlayback);
    ASSERT_TRUE(events);
    const auto it = std::find_if(events->begin(), events->end(), [](const clsEvent& e) { return e.eventName == "Red"; });
    ASSERT_NE(it, events->end());
    // The fixture list is text with a comma after each number, the last one included.
    EXPECT_EQ(it->eventFixtureNumbers(), "9,");
    EXPECT_EQ(it->eventStepNumber, 1);
}

TEST_F(PalettesMenuAppTest, PickedColourTurnsThePars)
{
    ShowState& show = app->context().show;
    select({5, 6, 7, 8});
    // 65280 is 255 times 256, so the low byte, red, is 0, the middle byte, green, is 255 and the
    // high byte, blue, is 0.
    prompter.colourAnswers.push_back(65280);
    menu().pickColour();
    // All four selected pars are checked, so a colour that reached only the first of them would
    // fail.
    for (int32_t f = 5; f <= 8; ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(level(returnAChannelNumberForAChannelName(show, "red", f)), 0);
        EXPECT_EQ(level(returnAChannelNumberForAChannelName(show, "green", f)), 255);
        EXPECT_EQ(level(returnAChannelNumberForAChannelName(show, "blue", f)), 0);
    }
}

TEST_F(PalettesMenuAppTest, ALoadedSequenceTakesItsPositionPresetAsItIsNow)
{
    Context& ctx = app->context();
    ShowState& show = ctx.show;
    const int32_t pan = returnAChannelNumberForAChannelName(show, "pan", 9);
    ASSERT_GT(pan, 0);
    // A sequence saved with "Centre" applied to the moving head in step 1 ...
    SequenceData d;
    d.resize(1, 2);
    d.triggerModeText = "1";
    // The mask counts channels from 0 and the level call counts them from 1, hence the minus one
    // here: a pan on channel 5 has its mask at index 4.
    d.universes[0].mask[static_cast<std::size_t>(pan - 1)] = 255;
    // 50 is the outdated value. Finding it after loading would mean that the sequence kept its own
    // number.
    d.universes[0].level(1, pan) = 50;
    const auto file = home.path() / "Sequences" / "Demo" / "Page 1" / "Centred.ASQ";
    ASSERT_EQ(SequenceFile::write(file, d), "");
    clsPalettePreset saved(ctx.presetEvents);
    clsEvent centre;
    centre.eventType = "Position";
    centre.eventName = "Centre";
    centre.setEventFixtureNumbers("9,");
    centre.eventStepNumber = 1;
    saved.myEventCollection->push_back(centre);
    ASSERT_EQ(saveMyEventCollection(saved, presetEventsPath(file), 2), "");
    // ... then "Centre" rewritten with pan 200.
    PresetFile preset;
    preset.trailer.presetName = "Centre";
    // Writes the preset for the same fixture and channel as the sequence, now with 200 in place of
    // 50.
    preset.records.push_back(PresetChannelRecord{"Head", 9, 200, pan, std::nullopt, "pan"});
    const auto presetFile = PaletteFolders(home.path(), show.currentConfigurationFile).presetFile("Position", "Centre");
    ASSERT_EQ(UsfFile::write(presetFile, preset), "");

    int32_t doc = 5;
    ctx.playbackRegistry.loadSequenceInDoc(doc, file.string(), true, 0, 100);
    // Step 1 carries the event and takes the rewritten 200. Step 2 has no event and keeps its 0,
    // so the preset does not spread over the sequence.
    EXPECT_EQ(ctx.playbackOperations.sendChaserValueFromPlayback(pan, 1, 5), 200);
    EXPECT_EQ(ctx.playbackOperations.sendChaserValueFromPlayback(pan, 2, 5), 0);
}

} // namespace
} // namespace brillor::test
