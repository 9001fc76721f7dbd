#pragma once
// The matrix editor's Image panel: the still-picture library as thumbnails (ListView1), the
// drop instructions and the line naming the files a listing left out. A click makes the
// picture the picture effect's source and previews it.

#include "ui/effects/PictureLibraryPanel.h"

namespace brillor {

class frmImage : public PictureLibraryPanel {
    Q_OBJECT
public:
    frmImage(MatrixEditorModel& model, QWidget* parent = nullptr);

    PictureLibraryList* ListView1;
    QLabel* lblDragDropInstructions;
};

} // namespace brillor
