#include "PaletteWindowsHooks.h"

#include "JoystickTabWiring.h"
#include "PaletteAdjustWiring.h"
#include "PaletteEffectTabsWiring.h"
#include "PaletteFadersWiring.h"
#include "PaletteTabsWiring.h"
#include "PaletteWindowWiring.h"
#include "PaletteWindows.h"
#include "PaletteWingWiring.h"
#include "PalettesMenuWiring.h"
#include "PresetWindows.h"
#include "ProgrammingTools.h"

#include "engine/patch/StageView.h"
#include "engine/shell/TopBar.h"

namespace brillor {

PaletteWindows* PaletteWindowsHooks::windows() const
{
    PaletteWindows* windows = modules_.paletteWindows.get();
    return windows && windows->up() ? windows : nullptr;
}

void PaletteWindowsHooks::openColourTab()
{
    if (PaletteWindows* w = windows())
        w->paletteWindow().openColourTab();
}

void PaletteWindowsHooks::refreshButtons()
{
    if (PaletteWindows* w = windows())
        w->paletteWindow().refreshButtons();
}

void PaletteWindowsHooks::createPalettes()
{
    if (PresetWindows* presets = modules_.tools ? modules_.tools->presetWindowsIfOpen() : nullptr)
        presets->createPalettes();
}

bool PaletteWindowsHooks::liveMode() const
{
    PaletteWindows* w = windows();
    return w && w->paletteTabs().live().liveMode();
}

void PaletteWindowsHooks::showWindow()
{
    if (PaletteWindows* w = windows())
        w->paletteWindow().showPalettes();
}

bool PaletteWindowsHooks::wheelToControls(int32_t keys, int32_t rotation)
{
    PaletteWindows* w = windows();
    return w && w->paletteWindow().wheelToControls(keys, rotation);
}

std::optional<int32_t> PaletteWindowsHooks::askColour(int32_t initial)
{
    PaletteWindows* w = windows();
    return w ? w->paletteWindow().askColour(initial) : std::nullopt;
}

bool PaletteWindowsHooks::isSelected(int32_t fixture) const { return stage_.isSelected(fixture); }

bool PaletteWindowsHooks::programmingMode() const { return topBar_.programingMode; }

void PaletteWindowsHooks::executePreset(std::string& name, int32_t overRideValue, bool addWhiteAmber)
{
    if (windows() && modules_.tools)
        modules_.tools->palettesMenu().executePreset(name, overRideValue, addWhiteAmber);
}

void PaletteWindowsHooks::regeneratePalettes()
{
    PresetWindows* presets = modules_.tools ? modules_.tools->presetWindowsIfOpen() : nullptr;
    if (presets)
        presets->regenerateMissingPalettes();
}

void PaletteWindowsHooks::hideOffsetEditor()
{
    if (PaletteWindows* w = windows())
        w->paletteAdjust().hideOffsetEditor();
}

void PaletteWindowsHooks::assignEncoderWheelChannels()
{
    if (PaletteWindows* w = windows())
        w->paletteAdjust().assignEncoderWheelChannels();
}

void PaletteWindowsHooks::setWheelValuesFromValuemem()
{
    if (PaletteWindows* w = windows())
        w->paletteAdjust().setWheelValuesFromValuemem();
}

void PaletteWindowsHooks::showEncoderWheels(bool shown)
{
    if (PaletteWindows* w = windows())
        w->paletteAdjust().showEncoderWheels(shown);
}

void PaletteWindowsHooks::turnMidiDisplay(int32_t note)
{
    if (PaletteWindows* w = windows())
        w->paletteWing().turnMidiDisplay(note);
}

void PaletteWindowsHooks::showActiveWheels(const std::string& mode)
{
    if (PaletteWindows* w = windows())
        w->paletteWing().showActiveWheels(mode);
}

void PaletteWindowsHooks::wingFaderBankLit()
{
    if (PaletteWindows* w = windows())
        w->paletteWing().wingFaderBankLit();
}

void PaletteWindowsHooks::numberWingFaders()
{
    if (PaletteWindows* w = windows())
        w->paletteWing().numberWingFaders();
}

void PaletteWindowsHooks::readInFadersForCurrentFixture(bool noLoad)
{
    if (PaletteWindows* w = windows())
        w->paletteFaders().readInFadersForCurrentFixture(noLoad);
}

void PaletteWindowsHooks::fadersFollow(bool firstTime)
{
    if (PaletteWindows* w = windows())
        w->paletteFaders().fadersFollow(firstTime);
}

void PaletteWindowsHooks::wheelToFaders(int32_t rotation)
{
    if (PaletteWindows* w = windows())
        w->paletteFaders().wheelToFaders(rotation);
}

FadersTab* PaletteWindowsHooks::fadersTab()
{
    PaletteWindows* w = windows();
    return w ? w->paletteFaders().fadersTab() : nullptr;
}

FixtureCommands* PaletteWindowsHooks::fixtureCommands()
{
    PaletteWindows* w = windows();
    return w ? w->paletteFaders().fixtureCommands() : nullptr;
}

void PaletteWindowsHooks::openJoystickTab()
{
    if (PaletteWindows* w = windows())
        w->joystickTab().openJoystickTab();
}

void PaletteWindowsHooks::joystickFollow(bool loadTheIcons)
{
    if (PaletteWindows* w = windows())
        w->joystickTab().joystickFollow(loadTheIcons);
}

void PaletteWindowsHooks::setShapeSpeed(int32_t speed)
{
    if (PaletteWindows* w = windows())
        w->joystickTab().setShapeSpeed(speed);
}

void PaletteWindowsHooks::loadShapeDataFromPreset(const clsEvent& event)
{
    if (PaletteWindows* w = windows())
        w->joystickTab().loadShapeDataFromPreset(event);
}

bool PaletteWindowsHooks::groupChecked(int32_t group) const
{
    PaletteWindows* w = windows();
    return w && w->paletteTabs().groupChecked(group);
}

void PaletteWindowsHooks::setGroupCommand()
{
    if (PaletteWindows* w = windows())
        w->paletteTabs().setGroupCommand();
}

void PaletteWindowsHooks::readInLivePlaybacks()
{
    if (PaletteWindows* w = windows())
        w->paletteTabs().readInLivePlaybacks();
}

void PaletteWindowsHooks::pressLiveSwitch()
{
    if (PaletteWindows* w = windows())
        w->paletteTabs().pressLiveSwitch();
}

void PaletteWindowsHooks::clearLivePreset(int32_t index)
{
    if (PaletteWindows* w = windows())
        w->paletteTabs().clearLivePreset(index);
}

void PaletteWindowsHooks::readInShapeShortcuts()
{
    if (PaletteWindows* w = windows())
        w->paletteEffectTabs().readInShapeShortcuts();
}

void PaletteWindowsHooks::readInRGBEffects()
{
    if (PaletteWindows* w = windows())
        w->paletteEffectTabs().readInRGBEffects();
}

std::string PaletteWindowsHooks::rgbProfileName(int32_t index) const
{
    PaletteWindows* w = windows();
    return w ? w->paletteEffectTabs().rgbProfileName(index) : std::string();
}

void PaletteWindowsHooks::openRgbProfile(const std::filesystem::path& profile)
{
    if (PaletteWindows* w = windows())
        w->paletteEffectTabs().openRgbProfile(profile);
}

void PaletteWindowsHooks::openMediaTab()
{
    if (PaletteWindows* w = windows())
        w->paletteEffectTabs().openMediaTab();
}

void PaletteWindowsHooks::runShapeShortcut(int32_t index, bool append)
{
    if (PaletteWindows* w = windows())
        w->paletteEffectTabs().runShapeShortcut(index, append);
}

void PaletteWindowsHooks::runRGBEffect(int32_t index)
{
    if (PaletteWindows* w = windows())
        w->paletteEffectTabs().runRGBEffect(index);
}

void PaletteWindowsHooks::mediaPress(int32_t index, bool picture)
{
    if (PaletteWindows* w = windows())
        w->paletteEffectTabs().mediaPress(index, picture);
}

std::filesystem::path PaletteWindowsHooks::shapeFile(int32_t index) const
{
    PaletteWindows* w = windows();
    return w ? w->paletteEffectTabs().shapeFile(index) : std::filesystem::path();
}

std::filesystem::path PaletteWindowsHooks::mediaFile(int32_t index) const
{
    PaletteWindows* w = windows();
    return w ? w->paletteEffectTabs().mediaFile(index) : std::filesystem::path();
}

void PaletteWindowsHooks::openMovementEffectTool()
{
    if (PaletteWindows* w = windows())
        w->paletteEffectTabs().openMovementEffectTool();
}

void PaletteWindowsHooks::copyInMediaFiles()
{
    if (PaletteWindows* w = windows())
        w->paletteEffectTabs().copyInMediaFiles();
}

void PaletteWindowsHooks::openMatrixEditor()
{
    if (PaletteWindows* w = windows())
        w->paletteEffectTabs().openMatrixEditor();
}

void PaletteWindowsHooks::hideMatrixEditor()
{
    if (PaletteWindows* w = windows())
        w->paletteEffectTabs().hideMatrixEditor();
}

} // namespace brillor
