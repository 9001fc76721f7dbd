#pragma once
// One fixture's tile on the stage: its place in the window (twips), what it shows (number
// and name, picture, colour patch, gobo, intensity) and its marks (selection, highlight,
// control-wing highlight, solo). Plain state: the stage window paints it, the stage view
// model and the simulation change it. `revision` grows with every change that shows, so
// the window repaints only the tiles that changed.

#include <cstdint>
#include <filesystem>
#include <string>

namespace brillor {

// One part of a tile, relative to the tile's top-left corner, in twips.
struct TilePart {
    double left = 0, top = 0, width = 0, height = 0;
    int32_t fontSize = 0; // points; 0 for parts without text
};

struct TileLayout {
    bool compact = false; // factor 0.5 or less: colour, intensity and name only
    double width = 0, height = 0;
    TilePart shape, picture, colour, gobo, intensity, name;
};

class FixtureIcon {
public:
    // Where the tile lies in the window, in twips.
    int32_t Left = 0, Top = 0, Width = 1275, Height = 960;
    bool Visible = false;

    std::string myFixtureName;
    std::string caption; // "3-Spot"
    bool hasDimmer = false;
    bool isMoving = false;
    std::filesystem::path picture; // fixture-type picture, empty for the default

    // Selection under the control wing: while the wing is on and some tile is wing
    // highlighted, only the highlighted tile reports its selection.
    bool isSelected(bool wingOn) const;
    void setSelected(bool selected, bool anyHighlighted);
    bool isNewSelected(bool wingOn) const { return wingOn && selectedFlag_; }
    bool storedSelection() const { return selectedFlag_; }
    bool isWingHighLight() const { return wingHighlight_; }
    void setWingHighLight(bool on);
    void setIsAnyHighLight(bool on) { anyHighlight_ = on; }
    void setHighlightMode(bool on, bool anyHighlighted);
    bool getHighLight() const { return highlighted_; }
    void setSoloMode(bool on);
    bool soloMode() const { return solo_; }

    void setFixtureName(const std::string& name, const std::string& number);
    void setBackcolor(int32_t colour);
    int32_t nameBackColor() const { return nameBack_; }
    void placeInMatrixPixelMode();
    bool matrixPixelMode() const { return matrixPixel_; }

    // Live output.
    void setShutterState(bool open);
    void changeColor(int32_t colour);
    int32_t GetColor() const { return shownColor_; }
    // An empty or missing path clears the gobo.
    void changeGobo(const std::filesystem::path& path, bool exists);
    void changeDimmerValue(int32_t level);
    bool shutterOpen() const { return shutterOpen_; }
    bool goboShown() const { return shutterOpen_ && !gobo_.empty(); }
    const std::filesystem::path& gobo() const { return gobo_; }
    int32_t dimmerLevel() const { return dimmerLevel_; }
    // The intensity read-out: "50%".
    std::string intensityText() const;

    // Border colour (a Windows colour number) showing the last mark set.
    int32_t borderColor() const { return border_; }

    // Icon size factor (the size slider / 100); resizes Width and Height.
    void changesize(double x, double y);
    double sizeFactor() const { return xSize_; }
    // Each part's rectangle and font at factors x, y.
    static TileLayout tileLayout(double x, double y);

    uint64_t revision = 0;

private:
    void touch() { ++revision; }
    bool selectedFlag_ = false;
    bool wingHighlight_ = false;
    bool anyHighlight_ = false;
    bool highlighted_ = false;
    bool solo_ = false;
    bool matrixPixel_ = false;
    bool shutterOpen_ = true;
    int32_t nameBack_ = 0x0080FF; // orange
    int32_t shownColor_ = 0xFFFFFF;
    int32_t dimmerLevel_ = 0;
    int32_t border_ = 0;
    std::filesystem::path gobo_;
    double xSize_ = 1.0, ySize_ = 1.0;
};

} // namespace brillor
