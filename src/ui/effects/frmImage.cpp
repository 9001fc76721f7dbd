#include "ui/effects/frmImage.h"

#include "engine/effects/MatrixEditorModel.h"

namespace brillor {

frmImage::frmImage(MatrixEditorModel& model, QWidget* parent)
    : PictureLibraryPanel(model,
                          {"frmImage", "ListView1", "ImageMenu", "Delete File", "lblDragDropInstructions",
                           kImageInstructions},
                          {[&model]() -> const std::vector<LibraryEntry>& { return model.pictures.imageItems(); },
                           [&model](int row) { model.pictures.clickImage(row); },
                           [&model](const std::vector<std::filesystem::path>& files) { model.pictures.dropImages(files); },
                           [&model](int row) { model.pictures.deleteImage(row); }},
                          parent),
      ListView1(list_), lblDragDropInstructions(instructions_)
{
}

} // namespace brillor
