/*
 * Hands the GIF names, captions and library kind to PictureLibraryPanel, then keeps the base's
 * list and label pointers under its own names.
 */
#include "ui/effects/frmGif.h"

#include "engine/effects/MatrixEditorModel.h"

namespace brillor {

frmGif::frmGif(MatrixEditorModel& model, QWidget* parent)
    : PictureLibraryPanel(model, {"frmGif", "gifListView", "GifMenu", "Delete Gif", "Label4", kGifInstructions},
                          Library::Gifs, parent),
      gifListView(list_), Label4(instructions_)
{
}

} // namespace brillor
