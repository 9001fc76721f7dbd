#pragma once
// A picture library's panel in the matrix editor: the library as thumbnails, the drop
// instructions and the line naming the files a listing left out. The Image and GIF panels
// differ only in their names and in what a click, a drop and a delete do.

#include "engine/effects/PictureLibrary.h"

#include <QWidget>

#include <filesystem>
#include <vector>

class QLabel;

namespace brillor {

class MatrixEditorModel;
class PictureLibraryList;

class PictureLibraryPanel : public QWidget {
    Q_OBJECT
public:
    struct Names {
        const char* panel;
        const char* list;
        const char* menu;
        const char* deleteCaption;
        const char* instructionsName;
        const char* instructions;
    };
    // Which of the model's libraries the panel shows and works on.
    enum class Library { Images, Gifs };
    PictureLibraryPanel(MatrixEditorModel& model, const Names& names, Library library, QWidget* parent);
    // Shows the listing when it changed.
    void sync();

    QLabel* lblLibraryStatus;

signals:
    // After a command: the editor window shows the model again.
    void changed();

protected:
    PictureLibraryList* list_;
    QLabel* instructions_;

private:
    void after();
    const std::vector<LibraryEntry>& entries() const;
    void click(int row);
    void drop(const std::vector<std::filesystem::path>& files);
    void remove(int row);

    MatrixEditorModel& model_;
    Library library_;
    int shownListing_ = -1;
};

} // namespace brillor
