/*
 * Takes a snapshot of the tagged controls in whole twips and computes scaled placements from it.
 * GetLocation fills locations and kinds_ side by side, and ResizeControls derives both factors
 * from the design size before it scales the entries. Because results start from the snapshot and
 * not from the previous placement, rounding errors do not add up over repeated resizes.
 */
#include "engine/core/ControlLocations.h"

#include "engine/core/VbNumbers.h"

#include <cmath>

namespace brillor {

void ControlLocations::GetLocation(const std::vector<ControlGeometry>& controls, double windowWidth,
                                   double windowHeight)
{
    std::vector<ControlLocation> found;
    std::vector<ControlKind> kinds;
    for (const ControlGeometry& c : controls) {
        if (c.tag != kTag)
            continue;
        ControlLocation l;
        l.tabIndex = c.tabIndex;
        l.controlName = c.name;
        l.left = roundHalfEven(c.left);
        l.top = roundHalfEven(c.top);
        l.width = roundHalfEven(c.width);
        l.height = roundHalfEven(c.height);
        l.fontSize = c.kind == ControlKind::Label || c.kind == ControlKind::TextBox ? c.fontSize : 0.0f;
        found.push_back(std::move(l));
        kinds.push_back(c.kind);
    }
    if (!found.empty()) {
        // Both lists are replaced together so that kinds_[i] goes on describing locations[i].
        locations = std::move(found);
        kinds_ = std::move(kinds);
    }
    designHeight = roundHalfEven(windowHeight);
    designWidth = roundHalfEven(windowWidth);
}

// At a factor of 1.5 a size of 8.25 gives 12.375 and so 12; at 0.9 the result is 0, which
// ResizeControls takes as no new font.
int32_t ControlLocations::SetFontSizeNew(float size) const
{
    if (std::floor(verticalFactor) < 1)
        return 0;
    return static_cast<int32_t>(std::floor(static_cast<double>(size) * verticalFactor));
}

std::vector<ControlPlacement> ControlLocations::ResizeControls(double windowWidth, double windowHeight)
{
    // Rules out a zero design size before the divisions below.
    if (!recorded())
        return {};
    verticalFactor = windowHeight / designHeight;
    horizontalFactor = windowWidth / designWidth;
    std::vector<ControlPlacement> out;
    out.reserve(locations.size());
    for (std::size_t i = 0; i < locations.size(); ++i) {
        const ControlLocation& l = locations[i];
        // locations is public and can be longer than kinds_; an entry without a kind is scaled as
        // Other.
        const ControlKind kind = i < kinds_.size() ? kinds_[i] : ControlKind::Other;
        ControlPlacement p;
        p.left = l.left * horizontalFactor;
        p.width = l.width * horizontalFactor;
        if (kind != ControlKind::ComboBox)
            p.height = l.height * verticalFactor;
        p.top = l.top * verticalFactor;
        if (kind == ControlKind::Label || kind == ControlKind::TextBox) {
            const int32_t s = SetFontSizeNew(l.fontSize);
            if (s > 3)
                p.fontSize = s;
        }
        out.push_back(p);
    }
    return out;
}

std::vector<ControlPlacement> ControlLocations::ResizeControlsToPercentage(float percentage)
{
    // Needs no design size: 150 sets both factors to 1.5.
    verticalFactor = horizontalFactor = percentage / 100.0;
    std::vector<ControlPlacement> out;
    out.reserve(locations.size());
    for (const ControlLocation& l : locations)
        out.push_back({l.left * horizontalFactor, l.top * verticalFactor, l.width * horizontalFactor,
                       l.height * verticalFactor, std::nullopt});
    return out;
}

} // namespace brillor
