#pragma once
// The output tick's matrix preview in the running program: the pixel-matrix editor of the
// palette window's module, looked up on every call. While that module is not made (or once
// it has begun to go) the preview is not visible and paints nothing.

#include "engine/output/MatrixPreview.h"

#include <memory>

namespace brillor {

class PaletteWindows;

class MatrixPreviewLink final : public MatrixPreview {
public:
    explicit MatrixPreviewLink(const std::unique_ptr<PaletteWindows>& paletteWindows)
        : paletteWindows_(paletteWindows)
    {
    }

    bool isVisible() const override;
    std::string myMatrixName() const override;
    void drawMatrix(int32_t x, int32_t y, int32_t colour, int32_t step) override;

private:
    MatrixPreview* editor() const;

    const std::unique_ptr<PaletteWindows>& paletteWindows_;
};

} // namespace brillor
