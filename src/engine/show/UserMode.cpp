/*
 * Turns the stored mode text into a UserMode and back, and decides which commands a mode permits.
 * Both text functions fall back to Programmer/User, so an unrecognised text still gives a usable
 * mode. userModeAllows decides a few commands itself and leaves the rest to saveMenuEnabled, which
 * is also the value changeUserMode hands to the windows, so single commands and switched controls
 * follow one rule.
 */
#include "engine/show/UserMode.h"

namespace brillor {

UserMode userModeFromText(std::string_view text)
{
    // The comparison is exact, including letter case: "user only" matches neither text and becomes
    // ProgrammerUser.
    if (text == "User Only")
        return UserMode::UserOnly;
    if (text == "Playback Only")
        return UserMode::PlaybackOnly;
    return UserMode::ProgrammerUser;
}

std::string_view userModeText(UserMode mode)
{
    switch (mode) {
    case UserMode::UserOnly: return "User Only";
    case UserMode::PlaybackOnly: return "Playback Only";
    // Leaves the switch to share the final return, which also answers a value outside the
    // enumeration.
    case UserMode::ProgrammerUser: break;
    }
    return kDefaultUserMode;
}

bool saveMenuEnabled(UserMode mode) { return mode == UserMode::ProgrammerUser; }

bool userModeAllows(UserMode mode, UserCommand command)
{
    switch (command) {
    case UserCommand::ProgrammingModeButton:
    case UserCommand::ButtonGroupMenu:
        return mode != UserMode::PlaybackOnly;
    case UserCommand::DragFixtureIcons:
        return mode != UserMode::UserOnly;
    case UserCommand::SaveQuestionsAtQuit:
    case UserCommand::EditButtonPagesByMouse:
        return mode == UserMode::ProgrammerUser;
    // A command added to the enumeration without its own case lands here and is allowed in
    // Programmer/User alone.
    default:
        return saveMenuEnabled(mode);
    }
}

const std::vector<SwitchedControl>& saveMenuControls()
{
    using C = UserCommand;
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // Control names repeat between windows (clkDeleteGroup is in two), so a control is identified
    // by window and name together.
    static const std::vector<SwitchedControl> table = {
        {C::SaveSequenceAsButton, "Main", "cmdSaveChanges", "Save Sequence As Button"},
        {C::UpdateSequence, "Main", "cmdUpdateCurrentSequence", "Update"},
        {C::SaveMulti, "Main", "cmdSaveMulti", "Save Multi"},
        {C::NewPlayback, "Main", "cmdCreateNew(0)", "NEW Playback"},
        {C::RemoveFixture, "Main", "removefixture", "Remove Currently Selected Fixture(s)"},
        {C::RemoveMatrix, "Main", "clkDeleteMatrix", "Remove This MATRIX"},
        {C::TopTools, "frmTop", "cmdTop(1)", "Tools"},
        {C::TopNew, "frmTop", "cmdTop(2)", "New"},
        {C::TopLoad, "frmTop", "cmdTop(3)", "Load"},
        {C::TopSave, "frmTop", "cmdTop(4)", "Save"},
        {C::TopPatch, "frmTop", "cmdTop(5)", "Patch"},
        {C::TopBackUp, "frmTop", "cmdTop(7)", "BackUp"},
        {C::ButtonWizard, "frmTop", "cmdButtonWizard", "Button Wizard"},
        {C::GroupButtons, "frmTop", "cmdCreateButtonGroup", "Group Buttons"},
        {C::ResetPage, "frmTop", "cmdResetPage", "Reset Page"},
        {C::DefaultButtonMode, "frmTop", "cmdButtonMode", "Default Mode"},
        {C::DeleteView, "frmTop", "clkDeleterLayer", "Delete View"},
        {C::PagesDeleteGroup, "frmSequenceShortcuts", "clkDeleteGroup", "Delete Group"},
        {C::DeletePage, "frmSequenceShortcuts", "clkDeletePage", "Delete Page"},
        {C::DeleteButton, "frmSequenceShortcuts", "clkDeleteShortcut", "Delete Button"},
        {C::PalettesDeleteGroup, "frmPalettes", "clkDeleteGroup", "Delete Group"},
        {C::DeletePreset, "frmPalettes", "clkDeletePreset", "Delete Preset"},
        {C::FogSliders, "frmFogControl", "fogController1.lockControl", ""},
    };
    return table;
}

} // namespace brillor
