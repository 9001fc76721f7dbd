#pragma once
// A window's controls following its size: the design place, size and font of each control
// that takes part (its tag is exactly "Size") are recorded once while the window still has
// its design size, and every resize places them again from that record, scaled by the
// window's height and width factors. Fonts of labels and text boxes scale only while the
// window is at least as high as designed (rounded down, kept when 3 points or less); a
// combo box keeps its height, which follows its font. Places are twips, recorded in 32
// bits (a window across two monitors is wider than 32767 twips). Rescaling before
// anything was recorded does nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brillor {

enum class ControlKind { Label, TextBox, ComboBox, Other };

// One control of a window as the window lists it.
struct ControlGeometry {
    std::string tag;
    std::string name;
    int32_t tabIndex = 0;
    double left = 0, top = 0, width = 0, height = 0; // twips
    float fontSize = 0;                             // points
    ControlKind kind = ControlKind::Other;
};

struct ControlLocation {
    int32_t tabIndex = 0;
    std::string controlName;
    int32_t left = 0, top = 0, width = 0, height = 0;
    float fontSize = 0; // labels and text boxes only, else 0
    bool operator==(const ControlLocation&) const = default;
};

// Where a recorded control goes; height or font none: it keeps its own.
struct ControlPlacement {
    double left = 0, top = 0, width = 0;
    std::optional<double> height;
    std::optional<int32_t> fontSize;
};

class ControlLocations {
public:
    static constexpr const char* kTag = "Size";

    std::vector<ControlLocation> locations;
    int32_t designHeight = 0;
    int32_t designWidth = 0;
    double verticalFactor = 0;
    double horizontalFactor = 0;

    // Records the controls tagged "Size" and the window's design size. A second call
    // starts again; one that finds no control keeps the old record.
    void GetLocation(const std::vector<ControlGeometry>& controls, double windowWidth, double windowHeight);
    bool recorded() const { return designHeight > 0 && designWidth > 0 && !locations.empty(); }

    // The factors for the window's size and the place of each recorded entry (in the
    // order of locations); empty when nothing is recorded.
    std::vector<ControlPlacement> ResizeControls(double windowWidth, double windowHeight);
    // Every entry at a percentage of its design values (fonts and combo heights too).
    std::vector<ControlPlacement> ResizeControlsToPercentage(float percentage);

    // size x verticalFactor rounded down while the window is at least as high as
    // designed, else 0; SetFontSize is the same for 8 points.
    int32_t SetFontSizeNew(float size) const;
    int32_t SetFontSize() const { return SetFontSizeNew(8); }
    // The vertical factor (not the horizontal one, as callers have always read it).
    double getXSize() const { return verticalFactor; }
    double getYSize() const { return horizontalFactor; }

private:
    std::vector<ControlKind> kinds_;
};

} // namespace brillor
