#pragma once
// The matrix editor's GIF panel: the animated-picture library as thumbnails (gifListView), the
// drop instructions (Label4) and the line naming the files a listing left out. A click splits
// the animation into frames and previews them.

#include "ui/effects/PictureLibraryPanel.h"

namespace brillor {

class frmGif : public PictureLibraryPanel {
    Q_OBJECT
public:
    frmGif(MatrixEditorModel& model, QWidget* parent = nullptr);

    PictureLibraryList* gifListView;
    QLabel* Label4;
};

} // namespace brillor
