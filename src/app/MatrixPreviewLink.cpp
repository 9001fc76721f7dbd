/*
 * Forwards the matrix preview's calls to the palette windows' editor; with no palette windows it
 * answers false or an empty name and drops the drawing.
 */
#include "MatrixPreviewLink.h"

#include "MatrixEditorWiring.h"
#include "PaletteWindows.h"

namespace brillor {

MatrixPreview* MatrixPreviewLink::editor() const
{
    // Reads the owner's pointer through a reference, so nothing may be cached here.
    return paletteWindows_ ? &paletteWindows_->matrixEditor().editor() : nullptr;
}

bool MatrixPreviewLink::isVisible() const
{
    const MatrixPreview* m = editor();
    return m && m->isVisible();
}

std::string MatrixPreviewLink::myMatrixName() const
{
    const MatrixPreview* m = editor();
    return m ? m->myMatrixName() : std::string();
}

void MatrixPreviewLink::drawMatrix(int32_t x, int32_t y, int32_t colour, int32_t step)
{
    if (MatrixPreview* m = editor())
        m->drawMatrix(x, y, colour, step);
}

} // namespace brillor
