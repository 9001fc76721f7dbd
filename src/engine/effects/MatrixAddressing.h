#pragma once
// The matrix addressing window "Matrix Addressing": every pixel of one matrix as a box in
// its cell with its number and DMX address, renumbering all pixels from a start corner,
// swapping two pixels by dragging one onto the other, and laying their stage icons out in
// the same grid, 270 stage units apart. Changes go straight into the patch and mark the
// show changed. Pixels are numbered by their order among the matrix's pixels, so a fixture
// of another kind between them leaves no hole.

#include "engine/show/ShowState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brillor {

inline constexpr const char* kLeftToRight = "Left To Right";
inline constexpr const char* kRightToLeft = "Right To Left";
inline constexpr const char* kTopToBottom = "Top To Bottom";
inline constexpr const char* kBottomToTop = "Bottom To Top";
inline constexpr int32_t kMatrixIconPitch = 270;

// What the addressing asks of the program: the stage redraws after the icons or cells
// moved, and a failure is shown to the operator.
class MatrixAddressingPort {
public:
    virtual ~MatrixAddressingPort() = default;
    virtual void layoutChanged() = 0;
    virtual void tell(const std::string& message) = 0;
};

class MatrixAddressing {
public:
    MatrixAddressing(ShowState& show, MatrixAddressingPort& port) : show_(show), port_(port) {}

    void setMatrixName(const std::string& name);
    const std::string& layoutMatrixName() const { return name_; }
    // Grid size (at least 1 x 1) and the pixels, in fixture order.
    bool findMatrixDimension();
    int32_t layoutColumns() const { return columns_; }
    int32_t layoutRows() const { return rows_; }
    const std::vector<int32_t>& pixels() const { return pixels_; }

    // Direction captions and orientation; a caption outside the lists renumbers nothing.
    std::string horizontal = kLeftToRight;
    std::string vertical = kTopToBottom;
    bool verticalFill = false; // "Vertical" rather than "Horizontal"
    void renumberMatrix();
    void buildMatrixLayout();

    // The two lines of a pixel's box: its number and "address:universe".
    static std::string addressLabel(int32_t startChannel);
    int32_t ordinalOf(int32_t fixture) const;

    // Geometry in the picture's pixels.
    void setPictureSize(int32_t width, int32_t height);
    struct Box {
        double left, top, width, height;
    };
    Box cellBox(int32_t column, int32_t row) const; // 0-based
    // Every pixel's box with its number and address, the grid found again first (the patch
    // may have changed under the window). A failure is told and ends the list.
    struct Cell {
        Box box;
        int32_t ordinal;
        std::string address;
    };
    std::vector<Cell> drawMatrixCells();
    // The 0-based cell under a point.
    void cellAt(double x, double y, int32_t& column, int32_t& row) const;
    // Dragging: the pixel picked up at the press swaps cells and icons with the pixel under
    // the release; an empty cell changes nothing.
    void mouseDown(double x, double y);
    void mouseUp(double x, double y);
    int32_t dragFixture() const { return dragFixture_; }
    // Swaps two pixels' cells and stage icons.
    void swapPixels(int32_t a, int32_t b);

private:
    PlacedFixture& fixture(int32_t f) { return show_.fixtures[static_cast<std::size_t>(f)]; }
    void changed();

    ShowState& show_;
    MatrixAddressingPort& port_;
    std::string name_;
    int32_t columns_ = 1, rows_ = 1;
    std::vector<int32_t> pixels_;
    int32_t pictureWidth_ = 400, pictureHeight_ = 300;
    double cellGap_ = 2;
    int32_t dragFixture_ = 0, dragColumn_ = 0, dragRow_ = 0;
};

} // namespace brillor
