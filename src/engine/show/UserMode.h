#pragma once
// The user-mode lock: which commands each mode allows. "Programmer/User" allows
// everything; "User Only" bars saving, deleting and editing; "Playback Only" also keeps
// the operator out of the programming screens. A stored text that names no mode is the
// default mode everywhere, so start-up, quit and the windows never disagree about it.

#include <string>
#include <string_view>
#include <vector>

namespace brillor {

enum class UserMode { ProgrammerUser, UserOnly, PlaybackOnly };

inline constexpr std::string_view kDefaultUserMode = "Programmer/User";
inline constexpr std::string_view kDefaultPassword = "lanterns";

UserMode userModeFromText(std::string_view text); // unknown text: ProgrammerUser
std::string_view userModeText(UserMode mode);

enum class UserCommand {
    // Programming window.
    SaveSequenceAsButton,
    UpdateSequence,
    SaveMulti,
    NewPlayback,
    RemoveFixture,
    RemoveMatrix,
    // Top bar.
    TopTools,
    TopNew,
    TopLoad,
    TopSave,
    TopPatch,
    TopBackUp,
    ButtonWizard,
    GroupButtons,
    ResetPage,
    DefaultButtonMode,
    DeleteView,
    // Button pages.
    PagesDeleteGroup,
    DeletePage,
    DeleteButton,
    // Palette window.
    PalettesDeleteGroup,
    DeletePreset,
    // Fog control: frequency, duration and fan-speed sliders.
    FogSliders,
    // Behaviours that other windows test against the mode.
    ProgrammingModeButton,
    SaveQuestionsAtQuit,
    DragFixtureIcons,
    EditButtonPagesByMouse, // bottom-tools and size toggles, moving buttons and groups
    ButtonGroupMenu,        // right click on the page
    // The 3D view's layout editing: typed places, label and arrow nudges, object inserts
    // and deletes (the view options stay free).
    Edit3dLayout,
};

bool userModeAllows(UserMode mode, UserCommand command);

// The argument of disableSaveMenu for the mode: true allows the saving, deleting and
// editing commands, false bars them.
bool saveMenuEnabled(UserMode mode);

// The controls that disableSaveMenu switches, by window, control name and caption.
struct SwitchedControl {
    UserCommand command;
    const char* window;
    const char* control;
    const char* caption;
};
const std::vector<SwitchedControl>& saveMenuControls();

} // namespace brillor
