#pragma once
// The palette window's sixteen tab buttons in two rows of eight, in TabIndex order: their
// control names, captions, designed left edges (the Tag, twips at the designed width), the
// palette type name each tab stands for and the type it gives the preset engine.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace brillor {

enum class PaletteTabButton {
    Color, Gobo, Shutter, Beam, Function, Rotation, Speed, Position,
    Groups, Movements, Rgb, Faders, Joystick, Matrix, Video, Live
};

struct PaletteTabInfo {
    PaletteTabButton tab;
    std::string_view name;        // control name ("cmdColor")
    std::string_view caption;     // built-in caption
    int32_t tabIndex;             // 0..7 first row, 8..15 second
    int32_t tag;                  // left edge in twips at the designed width
    std::string_view paletteType; // activePaletteType while the tab is open
    std::string_view engineType;  // handed to the preset engine; empty: none
    int32_t wingNote;             // the control-wing LED of a property tab; -1 for the others
};

inline constexpr std::array<PaletteTabInfo, 16> kPaletteTabs{{
    {PaletteTabButton::Color, "cmdColor", "Color", 0, 195, "Color", "Color", 16},
    {PaletteTabButton::Gobo, "cmdGobo", "Gobo", 1, 1155, "Gobo", "Gobo", 17},
    {PaletteTabButton::Shutter, "cmdShutter", "Shutter", 2, 2085, "Shutter", "Shutter", 18},
    {PaletteTabButton::Beam, "cmdBeam", "Beam...", 3, 3015, "Beam", "Beam", 19},
    {PaletteTabButton::Function, "cmdFunction", "Function", 4, 3960, "Function", "Function", 20},
    {PaletteTabButton::Rotation, "cmdRotation", "Rotation", 5, 4905, "Rotation", "Rotation", 21},
    {PaletteTabButton::Speed, "cmdSpeed", "Speed", 6, 5850, "Speed", "Speed", 22},
    {PaletteTabButton::Position, "cmdPosition", "Position", 7, 6795, "Position", "Position", 23},
    {PaletteTabButton::Groups, "cmdGroups", "Groups", 8, 195, "Groups", "Groups", -1},
    {PaletteTabButton::Movements, "cmdMovements", "M FX", 9, 1155, "m-fx", "ShapeShortCuts", -1},
    {PaletteTabButton::Rgb, "cmdRGB", "RGB FX", 10, 2085, "rgb-fx", "RGBProfiles", -1},
    {PaletteTabButton::Faders, "cmdUser", "Faders", 11, 3015, "Faders", "Faders", -1},
    {PaletteTabButton::Joystick, "cmdMisc1", "Joystick", 12, 3960, "Joystick Shape", "Position", -1},
    {PaletteTabButton::Matrix, "cmdMisc2", "Matrix", 13, 4905, "Matrix", "", -1},
    {PaletteTabButton::Video, "cmdMisc3", "Media", 14, 5850, "Video", "Video", -1},
    {PaletteTabButton::Live, "cmdMisc4", "LIVE!", 15, 6795, "Live", "Live", -1},
}};

constexpr const PaletteTabInfo& paletteTabInfo(PaletteTabButton tab) { return kPaletteTabs[static_cast<std::size_t>(tab)]; }

// The eight tabs whose buttons are the presets of a palette folder.
constexpr bool isPropertyTab(PaletteTabButton tab) { return paletteTabInfo(tab).tabIndex < 8; }

// The tab of a control name ("cmdMisc1"); none for another name.
constexpr std::optional<PaletteTabButton> paletteTabNamed(std::string_view name)
{
    for (const PaletteTabInfo& info : kPaletteTabs)
        if (info.name == name)
            return info.tab;
    return std::nullopt;
}

// Theme colours the tab buttons are drawn in.
inline constexpr int32_t kTabActiveColour = 255;
inline constexpr int32_t kTabInactiveColour = 4210752;

} // namespace brillor
