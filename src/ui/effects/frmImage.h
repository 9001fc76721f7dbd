#pragma once
// The matrix editor's Image panel: the still-picture library as thumbnails (ListView1), the
// drop instructions and the line naming the files a listing left out. A click makes the
// picture the picture effect's source and previews it.

#include <QWidget>

#include <functional>

class QLabel;

namespace brillor {

class MatrixEditorModel;
class PictureLibraryList;

class frmImage : public QWidget {
    Q_OBJECT
public:
    frmImage(MatrixEditorModel& model, QWidget* parent = nullptr);
    // Shows the listing when it changed.
    void sync();
    // After a command: the editor window shows the model again.
    std::function<void()> changed;

    PictureLibraryList* ListView1;
    QLabel* lblDragDropInstructions;
    QLabel* lblLibraryStatus;

private:
    MatrixEditorModel& model_;
    int shownListing_ = -1;
};

} // namespace brillor
