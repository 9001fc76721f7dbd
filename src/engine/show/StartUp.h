#pragma once
// The program's start: the ordered steps that bring a fresh process to a running desk
// (settings read, start-up show loaded, playback windows created, user mode applied,
// tool windows shown, USB interfaces opened, timers running). Windows and devices are
// reached through the services below; the steps themselves are engine rules.

#include "engine/show/ProgramVersion.h"

#include <filesystem>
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
    SettingsFailed,  // a setting did not convert: zel.ini set aside
    ShowFailed,      // the start-up show failed: zel.ini set aside, windows closed
    HardwareFailed,  // opening the USB interfaces failed: windows closed
};

inline constexpr const char* kAnotherInstanceMessage =
    "Another instance of Brillor is Already running, please close it first to open this program.";
// The two failures that set zel.ini aside name the copy the operator's settings went to
// (setAside: its file name; empty when the move failed, with the reason in moveError).
std::string settingsFailureMessage(const std::string& setAside, const std::string& moveError = {});
std::string showFailureMessage(const std::string& setAside, const std::string& moveError = {});
inline constexpr const char* kHardwareFailureMessage =
    "Hardware Please check USB to DMX Interface And Cable. Try Unpluging and then Re-Pluging the USB Interface";

StartUpResult StartUp(ShowContext& ctx, const StartUpServices& services, const ProgramVersion& version);

// Where setAsideSettingsFile put zel.ini: to is empty when there was nothing to move or
// the move failed (error says why).
struct SetAside {
    std::filesystem::path to;
    std::string error;
};

// Moves zel.ini aside, so the next start runs on defaults and the operator's settings are
// still there to look at. Every copy keeps its own name: zel.ini.bad, then zel.ini.bad.1,
// zel.ini.bad.2 and so on; an older copy is never replaced.
SetAside setAsideSettingsFile(const ShowContext& ctx);

} // namespace brillor
