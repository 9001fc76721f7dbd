/*
 * Hands the still-picture names, captions and library kind to PictureLibraryPanel, then keeps the
 * list and label pointers the base constructor has set up.
 */
#include "ui/effects/frmImage.h"

#include "engine/effects/MatrixEditorModel.h"

namespace brillor {

frmImage::frmImage(MatrixEditorModel& model, QWidget* parent)
    : PictureLibraryPanel(model,
                          {"frmImage", "ListView1", "ImageMenu", "Delete File", "lblDragDropInstructions",
                           kImageInstructions},
                          Library::Images, parent),
      ListView1(list_), lblDragDropInstructions(instructions_)
{
}

} // namespace brillor
