#pragma once
// One fixture's tile on the stage: its place in the window (twips), what it shows (number
// and name, picture, colour patch, gobo, intensity) and its marks (selection, highlight,
// control-wing highlight, solo). Plain state: the stage window paints it, the stage view
// model and the simulation change it. `revision` grows with every change that shows, so
// the window repaints only the tiles that changed.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace brillor {

// One part of a tile, relative to the tile's top-left corner, in twips.
struct TilePart {
    double left = 0, top = 0, width = 0, height = 0;
    int32_t fontSize = 0; // points; 0 for parts without text
};

// The design geometry of one tagged part of a tile, recorded when the tile is made.
struct ControlLayoutEntry {
    std::string controlName;
    int16_t left = 0, top = 0, width = 0, height = 0; // twips
    float fontSize = 0;                               // labels only; 0 otherwise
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
    // Stored on the tile for the stage window; nothing reads them back.
    int32_t mySize = 0;
    int32_t BackColor = 0;
    int16_t iHeight = 0, iWidth = 0;
    // The outline's size in twips after the last rescale.
    int32_t theWidth = 1245, theHeigth = 915;
    // The design geometry of the tile's parts (outline, picture, colour patch, gobo,
    // intensity, name), rebuilt by GetLocationFixtureIcon.
    std::vector<ControlLayoutEntry> controlLayout;

    FixtureIcon();

    // Selection under the control wing: while the wing is on and some tile is wing
    // highlighted, only the highlighted tile reports its selection.
    bool isSelected(bool wingOn) const;
    void setSelected(bool selected, bool anyHighlighted);
    bool isNewSelected(bool wingOn) const { return wingOn && selectedFlag_; }
    bool isWingHighLight() const { return wingHighlightFlag; }
    void setWingHighLight(bool on);
    void setIsAnyHighLight(bool on) { isAnyHighLight = on; }
    void setHighlightMode(bool on, bool anyHighlighted);
    bool getHighLight() const { return isHighLighted; }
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
    // The gobo picture a range of the tile's gobo channel last resolved its text to, so that
    // a level moving within one range does not look the file up again; null when that text
    // was not resolved since the tile's pictures were last (re)loaded. `range` tells the
    // channel and the range slot apart.
    struct GoboLookup {
        int32_t range = 0;
        std::string text;
        std::filesystem::path file; // empty when the picture is missing
    };
    const GoboLookup* rememberedGobo(int32_t range, const std::string& text) const;
    void rememberGobo(int32_t range, const std::string& text, const std::filesystem::path& file);
    // A re-patch, a profile edit or a new program folder: resolve every gobo text again.
    void forgetGobos() { goboLookups_.clear(); }
    bool shutterOpen() const { return shutterOpen_; }
    bool goboShown() const { return shutterOpen_ && !goboPicturePath.empty(); }
    const std::filesystem::path& gobo() const { return goboPicturePath; }
    int32_t dimmerLevel() const { return dimmerLevel_; }
    // The intensity read-out: "50%".
    std::string intensityText() const;

    // Border colour (a Windows colour number) showing the last mark set.
    int32_t borderColor() const { return border_; }

    // Icon size factor (the size slider / 100); resizes Width and Height. A matrix pixel
    // keeps its size.
    void changesize(double x, double y);
    // The rescale itself: nothing when the factor is unchanged.
    void ResizeControlsOnFixtureIcon(double x, double y);
    void GetLocationFixtureIcon();
    // A design font size scaled by the tile's factor (halves to even); 0 below factor 1.
    int16_t SetFontSizeNew(float designSize) const;
    int16_t SetFontSize() const { return SetFontSizeNew(8.0f); }
    double sizeFactor() const { return x_size; }
    // Each part's rectangle and font at factors x, y.
    static TileLayout tileLayout(double x, double y);

    uint64_t revision = 0;

private:
    void touch() { ++revision; }
    bool selectedFlag_ = false;
    bool wingHighlightFlag = false;
    bool isAnyHighLight = false;
    bool isHighLighted = false;
    bool solo_ = false;
    bool matrixPixel_ = false;
    bool shutterOpen_ = true;
    int32_t nameBack_ = 0x0080FF; // orange
    int32_t shownColor_ = 0xFFFFFF;
    int32_t dimmerLevel_ = 0;
    int32_t border_ = 0;
    std::filesystem::path goboPicturePath;
    std::vector<GoboLookup> goboLookups_; // one per gobo range met
    double x_size = 1.0, y_size = 1.0;
};

} // namespace brillor
