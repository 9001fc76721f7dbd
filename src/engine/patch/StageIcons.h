#pragma once
// What the patch reads and writes of the stage view's icons: the name each icon holds
// (the fixture analyses find a fixture's first channel through it) and where the icons of
// the current view lie (the patch places new icons after the last one).

#include <cstdint>
#include <optional>
#include <string>

namespace brillor {

// An icon shown in the current view, in stage units (twips).
struct StageTile {
    int32_t left = 0;
    int32_t top = 0;
};

class StageIcons {
public:
    virtual ~StageIcons() = default;
    // Icons 1..iconCount() exist.
    virtual int32_t iconCount() const = 0;
    // The name last given to the icon of the fixture; empty when it has no icon.
    virtual std::string myFixtureName(int32_t fixture) const = 0;
    // Names the icon of the fixture, creating it when missing.
    virtual void setFixtureName(int32_t fixture, const std::string& name) = 0;
    // Shows or hides the icon of the fixture (an icon made by setFixtureName starts hidden).
    virtual void setIconVisible(int32_t fixture, bool visible) = 0;
    // The icon of the fixture when it is shown in the current view.
    virtual std::optional<StageTile> visibleTile(int32_t fixture) const = 0;
};

} // namespace brillor
