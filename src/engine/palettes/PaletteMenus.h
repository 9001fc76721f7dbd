#pragma once
// The pop-up menus of the palette window: per kind of button (preset, group, shape, RGB
// effect, media), for the Joystick and Matrix tab buttons, and the two of the background
// (the fixture list on a left press low in the window, the groups menu on a right press);
// their items, which items the user mode leaves enabled, and what each item does to the
// button last pressed. Deletes ask first and go to the trash; a delete the trash refused is
// reported and leaves everything that belongs to the file in place.

#include "engine/palettes/PresetPresses.h"
#include "engine/show/UserMode.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace brillor {

class PaletteController;
class ShowState;
class Trash;

// What the palette window's menus run in the windows around it.
class PaletteMenuPort {
public:
    virtual ~PaletteMenuPort() = default;
    // Preset windows: the add window for a palette type (with the number of the tab's
    // buttons), the update window on a preset, its representation edited.
    virtual void addPreset(const std::string& type, int32_t presetButtons) = 0;
    virtual void updatePreset(const std::string& type, const std::string& preset) = 0;
    virtual void editRepresentation(const std::string& type, const std::string& preset) = 0;
    virtual void regenerate() = 0;
    virtual void updateSequences() = 0;
    // Playback 1's sequence saved as a button.
    virtual void saveSequence(int32_t playback) = 0;
    // Groups.
    virtual void deleteGroup(int32_t group) = 0;
    virtual void renameGroup(int32_t group) = 0;
    virtual void createGroup() = 0;
    // Tool windows by name ("rgb-editor", "matrix").
    virtual void openTool(const std::string& name) = 0;
    // Fixture k alone selected (0: none).
    virtual void selectFixtureAlone(int32_t fixture) = 0;
};

struct PaletteMenuItem {
    std::string name;    // the control name ("clkDeletePreset")
    std::string caption; // as shown
    bool enabled = true;
    bool operator==(const PaletteMenuItem&) const = default;
};

class PaletteMenus {
public:
    // The items of a menu under the user mode. The fixture list's items come from the show.
    static std::vector<PaletteMenuItem> items(PaletteMenu menu, UserMode mode);
    static std::vector<PaletteMenuItem> fixtureListItems(const ShowState& show);
    // The menu a press on the window's background pops: the groups menu on a right press
    // (not on the LIVE! tab); the fixture list on a left press in the lowest fifth.
    static PaletteMenu backgroundMenu(int32_t button, double y, double windowHeight, bool liveTab, bool movingPreset);

    // What the commands reach beyond the window's model, its presses and its tabs' parts
    // (the effect tabs' libraries come through the model's ports); the trash takes deletes.
    PaletteMenus(PaletteController& palettes, PresetPresses& presses, PaletteMenuPort& commands, Trash& trash)
        : palettes_(palettes), presses_(presses), commands_(commands), trash_(trash)
    {
    }

    // Runs the item of that control name for the button last pressed (fixture items:
    // "clkFixture" with its number). False for an item that is disabled or unknown.
    bool trigger(const std::string& name, int32_t element = 0);
    // The tab a tab menu was opened on (for "Rename Tab").
    PaletteTabButton tabMenuTab = PaletteTabButton::Joystick;

    // The commands.
    void clkDeletePreset();
    void clkPresetCurrentLook();
    void clkChangePresetrepresetation();
    void clkCreateButtonFromPreset();
    void clkRegenPresets();
    void clkUpdateSequences();
    void clkDeleteGroup();
    void clkRenameGroup();
    void clkCreateGroupFromSelectedFixtures();
    void clkDeleteShapeShortcut();
    void clkDeleteRGBProfile();
    void clkEditRGBProfile();
    void clkDeleteVideoPreset();
    void clkFixture(int32_t k);
    // The create-new button of a tab (Create New on the property tabs: Add Preset).
    void createNew(PaletteTabButton tab);

private:
    UserMode mode() const;
    bool askDelete(const std::string& what, const std::filesystem::path& file);
    // Moves the file to the trash; false (reported) when it stayed.
    bool trash(const std::filesystem::path& file);

    PaletteController& palettes_;
    PresetPresses& presses_;
    PaletteMenuPort& commands_;
    Trash& trash_;
};

} // namespace brillor
