#pragma once
// The pixel-matrix editor's live preview, repainted cell by cell on every tick while shown.

#include <cstdint>
#include <string>

namespace brillor {

class MatrixPreview {
public:
    virtual ~MatrixPreview() = default;
    virtual bool isVisible() const = 0;
    virtual std::string myMatrixName() const = 0;
    // Paints the 0-based cell (x, y) in a Windows colour number; nothing when step is 0.
    virtual void drawMatrix(int32_t x, int32_t y, int32_t colour, int32_t step) = 0;
};

} // namespace brillor
