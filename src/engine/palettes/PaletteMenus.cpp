/*
 * Builds the item lists of the palette window's pop-up menus and runs the item chosen. The two
 * meet in the item's control name: the lists hand it out, and trigger takes it back, refuses it if
 * the user mode disables it, and dispatches it to a command. The commands act on whatever
 * PresetPresses reports as the last menu press, so that press has to be registered before trigger
 * is called. Work on windows goes out through PaletteMenuPort, while rereading tabs and buttons
 * goes through the controller. Deleting a file follows one path: ask, move to the trash, then
 * refresh the tab.
 */
#include "engine/palettes/PaletteMenus.h"

#include "engine/core/FileHelpers.h"
#include "engine/core/Trash.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/palettes/PaletteController.h"
#include "engine/palettes/PaletteFolders.h"
#include "engine/show/ShowContext.h"
#include "engine/show/clsPalettePreset.h"

#include <map>

namespace brillor {

// Each name here must also be known to trigger, either in its command table or in one of its
// direct comparisons; otherwise choosing the item does nothing and answers false. Items without a
// third value stay enabled in every user mode.
std::vector<PaletteMenuItem> PaletteMenus::items(PaletteMenu menu, UserMode mode)
{
    switch (menu) {
    case PaletteMenu::Preset:
        return {{"clkDeletePreset", "Delete Preset", userModeAllows(mode, UserCommand::DeletePreset)},
                {"clkPresetCurrentLook", "Update / Save Preset USING Current Look"},
                {"clkChangePresetrepresetation", "Change/Edit  Preset Representation"},
                {"clkCreateButtonFromPreset", "Create Button From This Preset"},
                {"clkMovePresetPosition", "Move Preset Position"},
                {"clkResetPresetPositions", "Reset Preset Button Positions"},
                {"clkRegenPresets", "Auto Regenerate All Presets from Fixture Profile Information"},
                {"updateSequences", "Re-Create all assigned Sequences With updated Palete Preset information"}};
    case PaletteMenu::Groups:
        return {{"clkDeleteGroup", "Delete Group", userModeAllows(mode, UserCommand::PalettesDeleteGroup)},
                {"clkRenameGroup", "Rename Group"},
                {"clkCreateGroupFromSelectedFixtures", "Create Group From Selected Fixtures"}};
    case PaletteMenu::Shapes: return {{"clkDeleteShapeShortcut", "Delete Shape Shortcut"}};
    case PaletteMenu::Rgb:
        return {{"clkDeleteRGBProfile", "Delete RGB Profile"},
                {"clkEditRGBProfile", "Edit RGB Profile"},
                {"clkViewMatrix", "Gondi Matrix"},
                {"clkShowRGBEditor", "View RGD Editor"}};
    case PaletteMenu::Video: return {{"clkDeleteVideoPreset", "Delete Video Preset"}};
    case PaletteMenu::Tab: return {{"clkRenameTab", "Rename Tab"}};
    // Other kinds get an empty list; the fixture list is filled by fixtureListItems because it
    // depends on the show.
    default: return {};
    }
}

std::vector<PaletteMenuItem> PaletteMenus::fixtureListItems(const ShowState& show)
{
    // The heading takes index 0, so a fixture's index in the list equals its number in the show,
    // which counts from 1. The heading shares the fixtures' control name, and as element 0 it
    // selects none.
    std::vector<PaletteMenuItem> list{{"clkFixture", "Fixture List"}};
    // Both bounds are needed: with fixtureCount 3 but a vector of size 3, whose last index is 2,
    // only fixtures 1 and 2 are listed.
    for (int32_t k = 1; k <= show.fixtureCount && static_cast<std::size_t>(k) < show.fixtures.size(); ++k)
        list.push_back({"clkFixture", show.fixtures[static_cast<std::size_t>(k)].fixtureNames});
    return list;
}

PaletteMenu PaletteMenus::backgroundMenu(int32_t button, double y, double windowHeight, bool liveTab,
                                         bool movingPreset)
{
    // The right press is settled first, so a preset being moved blocks only the fixture list and
    // not the groups menu.
    if (button == 2)
        return liveTab ? PaletteMenu::None : PaletteMenu::GroupSelect;
    // The limit itself is outside: in a window 500 high, y = 400 gives no menu and y = 401 gives
    // the fixture list. Written as a negated comparison, it also turns away a y that is not a
    // number.
    if (button != 1 || movingPreset || liveTab || !(y > 0.8 * windowHeight))
        return PaletteMenu::None;
    return PaletteMenu::FixtureList;
}

// Asked anew on each call instead of being kept, so a change of user mode counts from the next
// menu or command.
UserMode PaletteMenus::mode() const { return palettes_.services().ctx.mainState.mode(); }

bool PaletteMenus::trigger(const std::string& name, int32_t element)
{
    // Holds the commands that take no argument and have a method of their own; the rest are
    // compared by name below.
    static const std::map<std::string, void (PaletteMenus::*)()> commands{
        {"clkDeletePreset", &PaletteMenus::clkDeletePreset},
        {"clkPresetCurrentLook", &PaletteMenus::clkPresetCurrentLook},
        {"clkChangePresetrepresetation", &PaletteMenus::clkChangePresetrepresetation},
        {"clkCreateButtonFromPreset", &PaletteMenus::clkCreateButtonFromPreset},
        {"clkRegenPresets", &PaletteMenus::clkRegenPresets},
        {"updateSequences", &PaletteMenus::clkUpdateSequences},
        {"clkDeleteGroup", &PaletteMenus::clkDeleteGroup},
        {"clkRenameGroup", &PaletteMenus::clkRenameGroup},
        {"clkCreateGroupFromSelectedFixtures", &PaletteMenus::clkCreateGroupFromSelectedFixtures},
        {"clkDeleteShapeShortcut", &PaletteMenus::clkDeleteShapeShortcut},
        {"clkDeleteRGBProfile", &PaletteMenus::clkDeleteRGBProfile},
        {"clkEditRGBProfile", &PaletteMenus::clkEditRGBProfile},
        {"clkDeleteVideoPreset", &PaletteMenus::clkDeleteVideoPreset},
    };
    // Only these two menus have items that depend on the user mode. If an item of another menu
    // becomes mode-dependent, its menu must join this list, or trigger would still run it while it
    // shows as disabled.
    for (PaletteMenu m : {PaletteMenu::Preset, PaletteMenu::Groups})
        for (const PaletteMenuItem& item : items(m, mode()))
            if (item.name == name && !item.enabled)
                return false;
    if (name == "clkFixture") {
        clkFixture(element);
        return true;
    }
    if (name == "clkMovePresetPosition") {
        palettes_.startPresetMove(presses_.menuPresetIndex());
        return true;
    }
    if (name == "clkResetPresetPositions") {
        palettes_.resetPresetPositions();
        return true;
    }
    if (name == "clkRenameTab") {
        // Whoever opens a tab menu has to set tabMenuTab first; until then it names the Joystick
        // tab.
        palettes_.renameTab(tabMenuTab);
        return true;
    }
    if (name == "clkViewMatrix") {
        commands_.openTool(std::string("matrix"));
        return true;
    }
    if (name == "clkShowRGBEditor") {
        commands_.openTool(std::string("rgb-editor"));
        return true;
    }
    const auto it = commands.find(name);
    if (it == commands.end())
        return false;
    (this->*(it->second))();
    return true;
}

bool PaletteMenus::askDelete(const std::string& what, const std::filesystem::path& file)
{
    // Only an explicit Yes lets the delete go on; any other answer counts as a refusal. The
    // question shows the file's name without its extension.
    return palettes_.services().ctx.prompter.message("Delete " + what + " \"" + file.stem().string() + "\"?",
                                                      MessageButtons::YesNo,
                                                      MessageIcon::Question) == MessageAnswer::Yes;
}

bool PaletteMenus::trash(const std::filesystem::path& file)
{
    // An empty path never reaches the trash: it becomes an error text and is reported like a
    // refused delete. An empty error text means success.
    std::string error = file.empty() ? std::string("No file to delete.") : std::string();
    if (error.empty())
        error = trash_.deleteToRecycleBin(file);
    if (error.empty())
        return true;
    palettes_.services().ctx.prompter.message("Could not move " + file.filename().string() + " to the trash: " +
                                              error);
    return false;
}

void PaletteMenus::clkDeletePreset()
{
    // Repeats the check made in trigger because this method is public and can be called directly.
    if (!userModeAllows(mode(), UserCommand::DeletePreset))
        return;
    const std::filesystem::path file = presses_.menuPresetFile();
    if (!askDelete("the preset", file))
        return;
    trash(file);
    // The result of the trash is not needed here: the buttons are read again from what is there,
    // so a file that stayed keeps its button. On the Movements tab those buttons are shape
    // shortcuts, not presets.
    if (palettes_.isTabActive(PaletteTabButton::Movements))
        palettes_.ports().effectTabs->readInShapeShortcuts();
    else
        palettes_.readInPalettePresets();
    palettes_.changed.raise();
}

void PaletteMenus::clkPresetCurrentLook()
{
    commands_.updatePreset(palettes_.myPaletteCls().currentTypeName, presses_.menuPresetFile().stem().string());
}

void PaletteMenus::clkChangePresetrepresetation()
{
    std::string name = presses_.menuPresetFile().stem().string();
    // Copied before the preset is executed, so the edit goes to the palette that was current when
    // the command began.
    const std::string type = palettes_.myPaletteCls().currentTypeName;
    palettes_.ports().presets.executePreset(name, -1, false);
    commands_.editRepresentation(type, presses_.menuPresetFile().stem().string());
}

void PaletteMenus::clkCreateButtonFromPreset()
{
    PaletteServices& s = palettes_.services();
    PlaybackOperations* pb = s.playbacks;
    if (!pb)
        return;
    // Playback 1 takes the button's look: a sequence programmed there is not lost unasked.
    if (pb->getMaxSteps(1) > 0 &&
        s.ctx.prompter.message("Playback 1 holds a sequence. Clear it and record this preset into it?",
                               MessageButtons::YesNo, MessageIcon::Question) != MessageAnswer::Yes)
        return;
    // The order matters: the old steps are cleared before the preset is pressed and recorded, and
    // the save comes last so that it finds the new recording.
    s.ctx.show.currentPlayback = 1;
    pb->clearSequenceInChaser(1);
    presses_.labelPress(presses_.menuPresetIndex(), 1, 0);
    pb->pressRecord(1, true);
    commands_.saveSequence(1);
}

void PaletteMenus::clkRegenPresets() { commands_.regenerate(); }
void PaletteMenus::clkUpdateSequences() { commands_.updateSequences(); }

void PaletteMenus::clkDeleteGroup()
{
    if (!userModeAllows(mode(), UserCommand::PalettesDeleteGroup))
        return;
    // The pressed button's index serves as the group number; the Groups tab is clicked only once
    // the command has returned.
    commands_.deleteGroup(presses_.menuPresetIndex());
    palettes_.clickTab(PaletteTabButton::Groups);
}

void PaletteMenus::clkRenameGroup()
{
    commands_.renameGroup(presses_.menuPresetIndex());
    palettes_.clickTab(PaletteTabButton::Groups);
}

void PaletteMenus::clkCreateGroupFromSelectedFixtures()
{
    commands_.createGroup();
    palettes_.clickTab(PaletteTabButton::Groups);
}

void PaletteMenus::clkDeleteShapeShortcut()
{
    const std::filesystem::path file = presses_.menuPresetFile();
    if (!askDelete("the shape shortcut", file))
        return;
    trash(file);
    palettes_.ports().effectTabs->readInShapeShortcuts();
}

void PaletteMenus::clkDeleteRGBProfile()
{
    // The button's own file: its caption shows the name trimmed, its file's name may not be.
    const std::filesystem::path file = palettes_.ports().effectTabs->rgbProfileFile(presses_.menuPresetIndex());
    // A button without a profile file ends here silently, before any question is asked.
    if (file.empty())
        return;
    if (!askDelete("the RGB profile", file))
        return;
    trash(file);
    palettes_.ports().effectTabs->readInRGBEffects();
}

void PaletteMenus::clkEditRGBProfile()
{
    const std::filesystem::path file = palettes_.ports().effectTabs->rgbProfileFile(presses_.menuPresetIndex());
    // The profile is opened before the editor window. Without an existing file the editor still
    // opens, which lets createNew use this command for the Rgb tab.
    if (!file.empty() && fileExists(file))
        palettes_.ports().effectTabs->openRgbProfile(file);
    commands_.openTool(std::string("rgb-editor"));
}

void PaletteMenus::clkDeleteVideoPreset()
{
    const std::filesystem::path file = presses_.menuPresetFile();
    if (!askDelete("the media file", file))
        return;
    // The thumbnail goes only with its media file.
    if (trash(file)) {
        const ShowContext& ctx = palettes_.services().ctx;
        // The thumbnail shares the media file's stem: for clip.mp4 it is VideoThumbnails/clip.bmp
        // under the Misc3 folder.
        const std::filesystem::path folder =
            PaletteFolders(ctx.programFolder, ctx.show.currentConfigurationFile).folder("Misc3");
        if (!folder.empty()) {
            std::error_code ec;
            // With the error code passed in, a thumbnail that is missing or cannot be removed
            // neither throws nor interrupts the command.
            std::filesystem::remove(folder / "VideoThumbnails" / (file.stem().string() + ".bmp"), ec);
        }
    }
    palettes_.clickTab(PaletteTabButton::Video);
}

void PaletteMenus::clkFixture(int32_t k) { commands_.selectFixtureAlone(k); }

void PaletteMenus::createNew(PaletteTabButton tab)
{
    switch (tab) {
    case PaletteTabButton::Groups: clkCreateGroupFromSelectedFixtures(); break;
    case PaletteTabButton::Rgb: clkEditRGBProfile(); break;
    case PaletteTabButton::Movements:
    case PaletteTabButton::Video:
    case PaletteTabButton::Live: break; // their tabs bring these
    // The tabs not named above share this branch. The palette type comes from the current type
    // name, except on the Joystick tab, where it is fixed.
    default: {
        // Add Preset: the window for the open palette (Position from the Joystick tab).
        const std::string type = tab == PaletteTabButton::Joystick ? std::string("Position")
                                                                   : palettes_.myPaletteCls().currentTypeName;
        commands_.addPreset(type, static_cast<int32_t>(palettes_.buttons().size()));
        break;
    }
    }
}

} // namespace brillor
