/*
 * Lets a test run the palette window's model with one object in place of its eight peers. The
 * model calls a port, the override here looks up the function of the same name in `on`, and runs
 * it with the arguments unchanged. peers() builds the bundle the model takes, with this object in
 * each slot. No state is kept apart from the functions themselves, so a setter and its matching
 * question agree only if the test connects them. Two overrides hand out pointers and have no
 * function behind them.
 */
#pragma once
// Every peer the palette window's model reaches, in one fake: each call goes to the matching
// function of `on` when a test sets it, else does nothing (questions answer false, no colour,
// programming mode on).

#include "engine/palettes/PaletteWindowPorts.h"
#include "support/RunIfSet.h"

#include <functional>
#include <optional>
#include <string>

namespace brillor::test {

// Each base is one slot of PalettePeers. A port added to the model needs a base here, its
// overrides, and one more entry in peers().
struct FakePalettePeers final : PaletteWindowPort,
                                PalettePresetsPort,
                                PaletteWheelsPort,
                                PaletteWingLightsPort,
                                PaletteFadersPort,
                                JoystickTabPort,
                                GroupsLiveTabsPort,
                                PaletteEffectTabsPort {
    // The functions sit in their own struct because a class can't have a data member and a member
    // function with the same name; here `on.showWindow` and `showWindow()` live side by side.
    struct Calls {
        std::function<void()> showWindow;
        std::function<bool(int32_t keys, int32_t rotation)> wheelToControls;
        // Gets the colour the question starts from and returns the chosen one, or nullopt for no
        // choice.
        std::function<std::optional<int32_t>(int32_t initial)> askColour;
        std::function<bool(int32_t fixture)> isSelected;
        // The name comes as a non-const reference, so a handler that assigns to it changes the
        // caller's string.
        std::function<void(std::string& name, int32_t overRideValue, bool addWhiteAmber)> executePreset;
        std::function<bool()> programmingMode;
        std::function<void()> regeneratePalettes;
        std::function<void()> hideOffsetEditor;
        std::function<void()> assignEncoderWheelChannels;
        std::function<void()> setWheelValuesFromValuemem;
        std::function<void(bool shown)> showEncoderWheels;
        std::function<void(int32_t note)> turnMidiDisplay;
        std::function<void(const std::string& mode)> showActiveWheels;
        std::function<void()> wingFaderBankLit;
        std::function<void()> numberWingFaders;
        std::function<void(bool noLoad)> readInFadersForCurrentFixture;
        std::function<void(bool firstTime)> fadersFollow;
        std::function<void(int32_t rotation)> wheelToFaders;
        std::function<void()> openJoystickTab;
        std::function<void(bool loadTheIcons)> joystickFollow;
        std::function<void(int32_t speed)> setShapeSpeed;
        // The event is passed by reference; a test that wants to look at it after the call should
        // copy what it needs.
        std::function<void(const clsEvent& event)> loadShapeDataFromPreset;
        std::function<void(int32_t first, int32_t last)> setShapeStepRange;
        std::function<bool()> shapeEditing;
        std::function<bool(int32_t group)> groupChecked;
        std::function<void()> setGroupCommand;
        std::function<void()> readInLivePlaybacks;
        std::function<void()> pressLiveSwitch;
        std::function<void(int32_t index)> clearLivePreset;
        // Not linked to liveMode below: after setLiveMode(true), liveMode() still answers false
        // unless the test keeps a flag that both functions share.
        std::function<void(bool live)> setLiveMode;
        std::function<bool()> liveMode;
        std::function<void()> readInShapeShortcuts;
        std::function<void()> readInRGBEffects;
        // The three functions that return a file path get only an index, so the test decides which
        // file each index stands for.
        std::function<std::filesystem::path(int32_t index)> rgbProfileFile;
        std::function<void(const std::filesystem::path& profile)> openRgbProfile;
        std::function<void()> openMediaTab;
        std::function<void(int32_t index, bool append)> runShapeShortcut;
        std::function<void(int32_t index)> runRGBEffect;
        std::function<void(int32_t index, bool picture)> mediaPress;
        std::function<std::filesystem::path(int32_t index)> shapeFile;
        std::function<std::filesystem::path(int32_t index)> mediaFile;
        std::function<void()> openMovementEffectTool;
        std::function<void()> copyInMediaFiles;
        std::function<void()> openMatrixEditor;
        std::function<void()> hideMatrixEditor;
    };

    // Has to be written out, because the constructor below would otherwise leave the struct
    // without a default one.
    FakePalettePeers() = default;
    // A short form for tests that care only about the selection. `on` is already built when this
    // body runs, although it is declared last, and its other functions stay unset.
    explicit FakePalettePeers(std::function<bool(int32_t fixture)> selected) { on.isSelected = std::move(selected); }

    // The same object converts to a different base for each slot, so a handler set in `on` is
    // reached whichever peer the model goes through.
    PalettePeers peers() { return PalettePeers{*this, *this, *this, *this, *this, *this, *this, *this}; }

    void showWindow() override { runIfSet(on.showWindow); }
    bool wheelToControls(int32_t keys, int32_t rotation) override
    {
        // With no function the wheel turn counts as not taken, since the answer is false.
        return on.wheelToControls && on.wheelToControls(keys, rotation);
    }
    std::optional<int32_t> askColour(int32_t initial) override
    {
        // The test comes first because calling an empty std::function throws
        // std::bad_function_call; nullopt then stands for no colour.
        return on.askColour ? on.askColour(initial) : std::nullopt;
    }
    bool isSelected(int32_t fixture) const override { return on.isSelected && on.isSelected(fixture); }
    void executePreset(std::string& name, int32_t overRideValue, bool addWhiteAmber) override
    {
        // Passes `name` on as it is, not a copy, so that a handler's change reaches the caller.
        if (on.executePreset)
            on.executePreset(name, overRideValue, addWhiteAmber);
    }
    // The negation makes an unset function answer true; a test for the other mode sets one that
    // returns false.
    bool programmingMode() const override { return !on.programmingMode || on.programmingMode(); }
    void regeneratePalettes() override { runIfSet(on.regeneratePalettes); }
    void hideOffsetEditor() override { runIfSet(on.hideOffsetEditor); }
    void assignEncoderWheelChannels() override { runIfSet(on.assignEncoderWheelChannels); }
    void setWheelValuesFromValuemem() override { runIfSet(on.setWheelValuesFromValuemem); }
    void showEncoderWheels(bool shown) override { runIfSet(on.showEncoderWheels, shown); }
    void turnMidiDisplay(int32_t note) override { runIfSet(on.turnMidiDisplay, note); }
    void showActiveWheels(const std::string& mode) override { runIfSet(on.showActiveWheels, mode); }
    void wingFaderBankLit() override { runIfSet(on.wingFaderBankLit); }
    void numberWingFaders() override { runIfSet(on.numberWingFaders); }
    void readInFadersForCurrentFixture(bool noLoad) override { runIfSet(on.readInFadersForCurrentFixture, noLoad); }
    void fadersFollow(bool firstTime) override { runIfSet(on.fadersFollow, firstTime); }
    void wheelToFaders(int32_t rotation) override { runIfSet(on.wheelToFaders, rotation); }
    // There is no entry in Calls for this or for fixtureCommands(), so a test can't supply either
    // object, and code run against this fake must cope with null.
    FadersTab* fadersTab() override { return nullptr; }
    FixtureCommands* fixtureCommands() override { return nullptr; }
    void openJoystickTab() override { runIfSet(on.openJoystickTab); }
    void joystickFollow(bool loadTheIcons) override { runIfSet(on.joystickFollow, loadTheIcons); }
    void setShapeSpeed(int32_t speed) override { runIfSet(on.setShapeSpeed, speed); }
    void loadShapeDataFromPreset(const clsEvent& event) override { runIfSet(on.loadShapeDataFromPreset, event); }
    // This one can be watched here, while the call of the same name on FakeDeskNeighbours is
    // dropped.
    void setShapeStepRange(int32_t first, int32_t last) override { runIfSet(on.setShapeStepRange, first, last); }
    bool shapeEditing() const override { return on.shapeEditing && on.shapeEditing(); }
    bool groupChecked(int32_t group) const override { return on.groupChecked && on.groupChecked(group); }
    void setGroupCommand() override { runIfSet(on.setGroupCommand); }
    void readInLivePlaybacks() override { runIfSet(on.readInLivePlaybacks); }
    void pressLiveSwitch() override { runIfSet(on.pressLiveSwitch); }
    void clearLivePreset(int32_t index) override { runIfSet(on.clearLivePreset, index); }
    void setLiveMode(bool live) override { runIfSet(on.setLiveMode, live); }
    bool liveMode() const override { return on.liveMode && on.liveMode(); }
    void readInShapeShortcuts() override { runIfSet(on.readInShapeShortcuts); }
    void readInRGBEffects() override { runIfSet(on.readInRGBEffects); }
    std::filesystem::path rgbProfileFile(int32_t index) const override
    {
        // An empty path is the answer when nothing is set; shapeFile() and mediaFile() do the
        // same.
        return on.rgbProfileFile ? on.rgbProfileFile(index) : std::filesystem::path();
    }
    void openRgbProfile(const std::filesystem::path& profile) override { runIfSet(on.openRgbProfile, profile); }
    void openMediaTab() override { runIfSet(on.openMediaTab); }
    void runShapeShortcut(int32_t index, bool append) override { runIfSet(on.runShapeShortcut, index, append); }
    void runRGBEffect(int32_t index) override { runIfSet(on.runRGBEffect, index); }
    void mediaPress(int32_t index, bool picture) override { runIfSet(on.mediaPress, index, picture); }
    std::filesystem::path shapeFile(int32_t index) const override
    {
        return on.shapeFile ? on.shapeFile(index) : std::filesystem::path();
    }
    std::filesystem::path mediaFile(int32_t index) const override
    {
        return on.mediaFile ? on.mediaFile(index) : std::filesystem::path();
    }
    void openMovementEffectTool() override { runIfSet(on.openMovementEffectTool); }
    void copyInMediaFiles() override { runIfSet(on.copyInMediaFiles); }
    void openMatrixEditor() override { runIfSet(on.openMatrixEditor); }
    void hideMatrixEditor() override { runIfSet(on.hideMatrixEditor); }

    // Public and read at each call, so a test can set, replace or clear a function at any moment.
    // Whatever a function captures by reference has to live as long as the model may still call
    // it.
    Calls on;
};

} // namespace brillor::test
