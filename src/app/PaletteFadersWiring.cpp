/*
 * Connects the palette window's Faders tab to the fader model, its property picker and the stage.
 * The fader objects call back here when they are rebuilt or changed, and the calls go on to the
 * palette window if it is loaded. Reading in the faders takes the current width from the palette
 * model first. The install part registers two demo windows, one for the tab and one with a fader's
 * properties opened.
 */
#include "PaletteFadersWiring.h"

#include "PalettesMenuWiring.h"
#include "PatchDialogs.h"

#include "engine/Context.h"
#include "engine/palettes/PaletteController.h"
#include "engine/palettes/PropertyPicker.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/DeskSelection.h"
#include "ui/core/WindowFactories.h"
#include "ui/palettes/PaletteWindowView.h"
#include "ui/palettes/frmAddPreset.h"
#include "ui/palettes/frmPalettes.h"
#include "ui/palettes/frmProperties.h"

#include <chrono>

namespace brillor {

PaletteFadersWiring::PaletteFadersWiring(PaletteFadersParts parts)
    : p_(std::move(parts)), faders_(p_.presets.services(), *this), commands_(p_.presets.services(), *this),
      picker_(p_.window)
{
    // The steady clock does not jump when the system time is changed, so differences between two
    // readings hold. Its start point is arbitrary, so a single reading is no time of day.
    faders_.nowMs = [] {
        using namespace std::chrono;
        return static_cast<int64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    };
}

void PaletteFadersWiring::undoPoint() { p_.model.undoPoint(); }

void PaletteFadersWiring::updateColorMixerChannels() { faders_.updateColorMixerChannels(); }

void PaletteFadersWiring::fadersRebuilt()
{
    // A rebuild needs the faders placed again, while fadersChanged gets by with a repaint. Both do
    // nothing while no palette window is loaded.
    if (frmPalettes* w = p_.window.window())
        w->placeFaders();
}

void PaletteFadersWiring::fadersChanged()
{
    if (frmPalettes* w = p_.window.window())
        w->repaintFaders();
}

void PaletteFadersWiring::openChannelProperties(int32_t channel) { p_.patchDialogs.openChannelProperties(channel, false); }

void PaletteFadersWiring::enableChannel(const std::string& channelName)
{
    // The getter may be unset or return null, and a hidden preset window is left alone, so a fader
    // moved without that window showing ticks nothing.
    frmAddPreset* add = p_.addPresetWindow ? p_.addPresetWindow() : nullptr;
    if (add && add->isVisible())
        add->enableChannel(channelName);
}

void PaletteFadersWiring::pickerClosed() { picker_.hide(); }

void PaletteFadersWiring::stageMouseUp() { p_.stage.Form_MouseUp(1, 0, 0, 0); }

void PaletteFadersWiring::readInFadersForCurrentFixture(bool noLoad)
{
    // The width goes in before the read, so that the read does not work with one left from an
    // earlier window size.
    faders_.windowWidth = p_.model.width();
    faders_.readInFadersForCurrentFixture(noLoad);
}

// Below the fader, in the palette window's place on the screen.
void PaletteFadersWiring::showPicker(PropertyPicker& picker) { picker_.show(picker); }

void PaletteFadersWiring::install(WindowFactories& windows)
{
    // The demo's moving head and a par selected, then the tab shown.
    auto openFaders = [this]() -> frmPalettes* {
        clickEmptyStage(p_.stage);
        // One test covers both icons: a show with 9 fixtures also has number 5. With 8 or fewer
        // neither is selected.
        if (p_.ctx.show.fixtureCount >= 9) {
            p_.stage.selectIcon(9, true);
            p_.stage.selectIcon(5, true);
        }
        frmPalettes* w = p_.window.showPalettes();
        p_.model.clickTab(PaletteTabButton::Faders);
        return w;
    };
    windows.add("palette-faders", [openFaders] { return openFaders()->parentWidget(); });
    windows.add("fader-properties", [this, openFaders]() -> QWidget* {
        frmPalettes* w = openFaders();
        // Faders count from 1, so the last index equals count(). The first gobo fader of fixture 9
        // is clicked and the search stops.
        for (int32_t i = 1; i <= faders_.count(); ++i) {
            ChannelFader& f = faders_.fader(i);
            if (f.channelName == "gobo" && f.myFixtureNumber == 9) {
                f.propertyClick();
                break;
            }
        }
        // If no such fader was found, the picker may have no window, and the palette window is
        // returned in its place.
        return picker_.window() ? static_cast<QWidget*>(picker_.window()) : w->parentWidget();
    });
}

} // namespace brillor
