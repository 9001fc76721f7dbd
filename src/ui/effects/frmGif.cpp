#include "ui/effects/frmGif.h"

#include "engine/effects/MatrixEditorModel.h"

namespace brillor {

frmGif::frmGif(MatrixEditorModel& model, QWidget* parent)
    : PictureLibraryPanel(model, {"frmGif", "gifListView", "GifMenu", "Delete Gif", "Label4", kGifInstructions},
                          {[&model]() -> const std::vector<LibraryEntry>& { return model.pictures.gifItems(); },
                           [&model](int row) { model.pictures.clickGif(row); },
                           [&model](const std::vector<std::filesystem::path>& files) { model.pictures.dropGifs(files); },
                           [&model](int row) { model.pictures.deleteGif(row); }},
                          parent),
      gifListView(list_), Label4(instructions_)
{
}

} // namespace brillor
