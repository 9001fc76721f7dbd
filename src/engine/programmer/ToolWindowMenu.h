#pragma once
// The desk's tools menu "Advanced" and its other openers of tool windows: which items it
// holds and which window (by its name in the registry of window factories) each opens, the
// scheduler's place on the screen, and the list of loaded playbacks that the menu
// refreshes when it opens.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace brillor {

class PlaybackRegistry;

struct ToolWindowItem {
    const char* submenu;
    const char* caption;
    const char* objectName;
    const char* window; // name in the registry of window factories
};

namespace toolwindows {
inline constexpr const char* kDmxMonitor = "dmx-monitor";
inline constexpr const char* kDmxConfiguration = "dmx-configuration";
inline constexpr const char* kPatchList = "patch-list";
inline constexpr const char* kRgbEditor = "rgb-editor";
inline constexpr const char* kMatrix = "matrix";
inline constexpr const char* kFxTool = "fx-tool";
inline constexpr const char* kScheduler = "scheduler-window";
inline constexpr const char* kVisualizer = "visualizer";
inline constexpr const char* kProfileEditor = "profile-editor";
inline constexpr const char* kPresetData = "preset-data";
} // namespace toolwindows

// The shown items of "Advanced", in menu order.
inline constexpr std::array<ToolWindowItem, 7> kToolWindowItems{{
    {"Dmx View", "Dmx Output Window", "clkViewDmxOutWindow", toolwindows::kDmxMonitor},
    {"Dmx View", "DMX Channel Configuration", "dmxChannelConfigurationClick", toolwindows::kDmxConfiguration},
    {"Dmx View", "Patch List", "clkPatchList", toolwindows::kPatchList},
    {"RGB and Matrix", "L.E.D. / RGB Editor", "clkRGBEditor", toolwindows::kRgbEditor},
    {"RGB and Matrix", "Gondi Matrix ", "clkViewGondiPixel", toolwindows::kMatrix},
    {"Advanced Tools", "Advanced FX Tool", "shapegenmenu", toolwindows::kFxTool},
    {"Advanced Tools", "TimeLine Button Scheduler", "schedulerclick", toolwindows::kScheduler},
}};

// A rectangle in whole twips, as the menus place their windows (a stored window placement
// is a TwipsRect, in fractional twips).
struct WholeTwipsRect {
    int32_t left = 0, top = 0, width = 0, height = 0;
    bool operator==(const WholeTwipsRect&) const = default;
};

// Where the scheduler opens: under the sequence-button window, from the desk's left
// edge, the screen's width less 100 twips wide and 0.23 of its height high; raised as far
// as needed to stay on the screen.
WholeTwipsRect schedulerPlace(const WholeTwipsRect& screen, const WholeTwipsRect& sequenceButtons, const WholeTwipsRect& desk);

// The captions of the visible playback windows, one per playback number (a number met
// again is passed over), in list order.
std::vector<std::string> loadedPlaybackCaptions(const PlaybackRegistry& registry);

} // namespace brillor
