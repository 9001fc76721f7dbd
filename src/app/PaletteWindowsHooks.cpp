#include "PaletteWindowsHooks.h"

#include "JoystickTabWiring.h"
#include "PaletteAdjustWiring.h"
#include "PaletteEffectTabsWiring.h"
#include "PaletteFadersWiring.h"
#include "PaletteTabsWiring.h"
#include "PaletteWindowWiring.h"
#include "PaletteWingWiring.h"

#include "engine/patch/StageView.h"
#include "engine/shell/TopBar.h"

namespace brillor {

void PaletteWindowsHooks::openColourTab()
{
    if (PaletteWindowsPort* w = parts())
        w->paletteWindow().openColourTab();
}

void PaletteWindowsHooks::refreshButtons()
{
    if (PaletteWindowsPort* w = parts())
        w->paletteWindow().refreshButtons();
}

void PaletteWindowsHooks::createPalettes()
{
    if (PalettePresetWindowsPort* p = presets.get())
        p->createPalettes();
}

bool PaletteWindowsHooks::liveMode() const
{
    PaletteWindowsPort* w = parts();
    return w && w->paletteTabs().live().liveMode();
}

void PaletteWindowsHooks::showWindow()
{
    if (PaletteWindowsPort* w = parts())
        w->paletteWindow().showPalettes();
}

bool PaletteWindowsHooks::wheelToControls(int32_t keys, int32_t rotation)
{
    PaletteWindowsPort* w = parts();
    return w && w->paletteWindow().wheelToControls(keys, rotation);
}

std::optional<int32_t> PaletteWindowsHooks::askColour(int32_t initial)
{
    PaletteWindowsPort* w = parts();
    return w ? w->paletteWindow().askColour(initial) : std::nullopt;
}

bool PaletteWindowsHooks::isSelected(int32_t fixture) const { return stage_.isSelected(fixture); }

bool PaletteWindowsHooks::programmingMode() const { return topBar_.programingMode; }

void PaletteWindowsHooks::executePreset(std::string& name, int32_t overRideValue, bool addWhiteAmber)
{
    if (PalettePresetWindowsPort* p = presets.get())
        p->executePreset(name, overRideValue, addWhiteAmber);
}

void PaletteWindowsHooks::regeneratePalettes()
{
    if (PalettePresetWindowsPort* p = presets.get())
        p->regeneratePalettes();
}

void PaletteWindowsHooks::hideOffsetEditor()
{
    if (PaletteWindowsPort* w = parts())
        w->paletteAdjust().hideOffsetEditor();
}

void PaletteWindowsHooks::assignEncoderWheelChannels()
{
    if (PaletteWindowsPort* w = parts())
        w->paletteAdjust().assignEncoderWheelChannels();
}

void PaletteWindowsHooks::setWheelValuesFromValuemem()
{
    if (PaletteWindowsPort* w = parts())
        w->paletteAdjust().setWheelValuesFromValuemem();
}

void PaletteWindowsHooks::showEncoderWheels(bool shown)
{
    if (PaletteWindowsPort* w = parts())
        w->paletteAdjust().showEncoderWheels(shown);
}

void PaletteWindowsHooks::turnMidiDisplay(int32_t note)
{
    if (PaletteWindowsPort* w = parts())
        w->paletteWing().turnMidiDisplay(note);
}

void PaletteWindowsHooks::showActiveWheels(const std::string& mode)
{
    if (PaletteWindowsPort* w = parts())
        w->paletteWing().showActiveWheels(mode);
}

void PaletteWindowsHooks::wingFaderBankLit()
{
    if (PaletteWindowsPort* w = parts())
        w->paletteWing().wingFaderBankLit();
}

void PaletteWindowsHooks::numberWingFaders()
{
    if (PaletteWindowsPort* w = parts())
        w->paletteWing().numberWingFaders();
}

void PaletteWindowsHooks::readInFadersForCurrentFixture(bool noLoad)
{
    if (PaletteWindowsPort* w = parts())
        w->paletteFaders().readInFadersForCurrentFixture(noLoad);
}

void PaletteWindowsHooks::fadersFollow(bool firstTime)
{
    if (PaletteWindowsPort* w = parts())
        w->paletteFaders().fadersFollow(firstTime);
}

void PaletteWindowsHooks::wheelToFaders(int32_t rotation)
{
    if (PaletteWindowsPort* w = parts())
        w->paletteFaders().wheelToFaders(rotation);
}

FadersTab* PaletteWindowsHooks::fadersTab()
{
    PaletteWindowsPort* w = parts();
    return w ? w->paletteFaders().fadersTab() : nullptr;
}

FixtureCommands* PaletteWindowsHooks::fixtureCommands()
{
    PaletteWindowsPort* w = parts();
    return w ? w->paletteFaders().fixtureCommands() : nullptr;
}

void PaletteWindowsHooks::openJoystickTab()
{
    if (PaletteWindowsPort* w = parts())
        w->joystickTab().openJoystickTab();
}

void PaletteWindowsHooks::joystickFollow(bool loadTheIcons)
{
    if (PaletteWindowsPort* w = parts())
        w->joystickTab().joystickFollow(loadTheIcons);
}

void PaletteWindowsHooks::setShapeSpeed(int32_t speed)
{
    if (PaletteWindowsPort* w = parts())
        w->joystickTab().setShapeSpeed(speed);
}

void PaletteWindowsHooks::loadShapeDataFromPreset(const clsEvent& event)
{
    if (PaletteWindowsPort* w = parts())
        w->joystickTab().loadShapeDataFromPreset(event);
}

bool PaletteWindowsHooks::groupChecked(int32_t group) const
{
    PaletteWindowsPort* w = parts();
    return w && w->paletteTabs().groupChecked(group);
}

void PaletteWindowsHooks::setGroupCommand()
{
    if (PaletteWindowsPort* w = parts())
        w->paletteTabs().setGroupCommand();
}

void PaletteWindowsHooks::readInLivePlaybacks()
{
    if (PaletteWindowsPort* w = parts())
        w->paletteTabs().readInLivePlaybacks();
}

void PaletteWindowsHooks::pressLiveSwitch()
{
    if (PaletteWindowsPort* w = parts())
        w->paletteTabs().pressLiveSwitch();
}

void PaletteWindowsHooks::clearLivePreset(int32_t index)
{
    if (PaletteWindowsPort* w = parts())
        w->paletteTabs().clearLivePreset(index);
}

void PaletteWindowsHooks::readInShapeShortcuts()
{
    if (PaletteWindowsPort* w = parts())
        w->paletteEffectTabs().readInShapeShortcuts();
}

void PaletteWindowsHooks::readInRGBEffects()
{
    if (PaletteWindowsPort* w = parts())
        w->paletteEffectTabs().readInRGBEffects();
}

std::string PaletteWindowsHooks::rgbProfileName(int32_t index) const
{
    PaletteWindowsPort* w = parts();
    return w ? w->paletteEffectTabs().rgbProfileName(index) : std::string();
}

void PaletteWindowsHooks::openRgbProfile(const std::filesystem::path& profile)
{
    if (PaletteWindowsPort* w = parts())
        w->paletteEffectTabs().openRgbProfile(profile);
}

void PaletteWindowsHooks::openMediaTab()
{
    if (PaletteWindowsPort* w = parts())
        w->paletteEffectTabs().openMediaTab();
}

void PaletteWindowsHooks::runShapeShortcut(int32_t index, bool append)
{
    if (PaletteWindowsPort* w = parts())
        w->paletteEffectTabs().runShapeShortcut(index, append);
}

void PaletteWindowsHooks::runRGBEffect(int32_t index)
{
    if (PaletteWindowsPort* w = parts())
        w->paletteEffectTabs().runRGBEffect(index);
}

void PaletteWindowsHooks::mediaPress(int32_t index, bool picture)
{
    if (PaletteWindowsPort* w = parts())
        w->paletteEffectTabs().mediaPress(index, picture);
}

std::filesystem::path PaletteWindowsHooks::shapeFile(int32_t index) const
{
    PaletteWindowsPort* w = parts();
    return w ? w->paletteEffectTabs().shapeFile(index) : std::filesystem::path();
}

std::filesystem::path PaletteWindowsHooks::mediaFile(int32_t index) const
{
    PaletteWindowsPort* w = parts();
    return w ? w->paletteEffectTabs().mediaFile(index) : std::filesystem::path();
}

void PaletteWindowsHooks::openMovementEffectTool()
{
    if (PaletteWindowsPort* w = parts())
        w->paletteEffectTabs().openMovementEffectTool();
}

void PaletteWindowsHooks::copyInMediaFiles()
{
    if (PaletteWindowsPort* w = parts())
        w->paletteEffectTabs().copyInMediaFiles();
}

void PaletteWindowsHooks::openMatrixEditor()
{
    if (PaletteWindowsPort* w = parts())
        w->paletteEffectTabs().openMatrixEditor();
}

void PaletteWindowsHooks::hideMatrixEditor()
{
    if (PaletteWindowsPort* w = parts())
        w->paletteEffectTabs().hideMatrixEditor();
}

} // namespace brillor
