#pragma once
// The matrix editor's GIF panel: the animated-picture library as thumbnails (gifListView), the
// drop instructions (Label4) and the line naming the files a listing left out. A click splits
// the animation into frames and previews them.

#include <QWidget>

#include <functional>

class QLabel;

namespace brillor {

class MatrixEditorModel;
class PictureLibraryList;

class frmGif : public QWidget {
    Q_OBJECT
public:
    frmGif(MatrixEditorModel& model, QWidget* parent = nullptr);
    // Shows the listing when it changed.
    void sync();
    // After a command: the editor window shows the model again.
    std::function<void()> changed;

    PictureLibraryList* gifListView;
    QLabel* Label4;
    QLabel* lblLibraryStatus;

private:
    MatrixEditorModel& model_;
    int shownListing_ = -1;
};

} // namespace brillor
