#pragma once
// The program's start: the ordered steps that bring a fresh process to a running desk
// (settings read, start-up show loaded, playback windows created, user mode applied,
// tool windows shown, USB interfaces opened, timers running). Windows and devices are
// reached through the services below; the steps themselves are engine rules.

#include "engine/show/ProgramVersion.h"

#include <string>

namespace brillor {

class ShowContext;
class InstanceLock;
class ShowStore;
class MainWindowService;
class ProgrammingWindowService;
class SplashService;
class StageViewService;
class PaletteWindowService;
class PlaybackRegistryService;
class UserModeControls;
class TopBarService;
class ShapeLibraryService;
class UsbInterfacesService;
class ButtonPagesService;

struct StartUpServices {
    InstanceLock& instance;
    ShowStore& shows;
    MainWindowService& mainWindow;
    ProgrammingWindowService& programming;
    SplashService& splash;
    StageViewService& stage;
    PaletteWindowService& palettes;
    PlaybackRegistryService& playbacks;
    UserModeControls& userModeControls;
    TopBarService& topBar;
    ShapeLibraryService& shapes;
    UsbInterfacesService& usb;
    ButtonPagesService& buttonPages;
};

enum class StartUpResult {
    Running,         // the desk runs
    AnotherInstance, // another instance runs: end at once
    SettingsFailed,  // a setting did not convert: zel.ini set aside, the program stays up
    ShowFailed,      // the start-up show failed: zel.ini set aside, windows closed
    HardwareFailed,  // opening the USB interfaces failed: windows closed
};

inline constexpr const char* kAnotherInstanceMessage =
    "Another instance of Brillor is Already running, please close it first to open this program.";
inline constexpr const char* kSettingsFailureMessage =
    "There was an error loading your settings, The zel.ini has been renamed to zel.ini.bad. "
    "Try starting application again. ";
inline constexpr const char* kShowFailureMessage =
    "zel.ini file renamed to zel.ini.bad. There was an error loading your default configuration file. "
    "Try to start application again. ";
inline constexpr const char* kHardwareFailureMessage =
    "Hardware Please check USB to DMX Interface And Cable. Try Unpluging and then Re-Pluging the USB Interface";

StartUpResult StartUp(ShowContext& ctx, const StartUpServices& services, const ProgramVersion& version);

// Moves zel.ini aside to zel.ini.bad (replacing an older one), so the next start runs
// on defaults and the operator's settings are still there to look at. Returns false when
// there was nothing to move or the move failed.
bool setAsideSettingsFile(const ShowContext& ctx);

} // namespace brillor
