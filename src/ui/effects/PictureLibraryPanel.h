#pragma once
// A picture library's panel in the matrix editor: the library as thumbnails, the drop
// instructions and the line naming the files a listing left out. The Image and GIF panels
// differ only in their names and in what a click, a drop and a delete do.

#include "engine/effects/PictureLibrary.h"

#include <QWidget>

#include <filesystem>
#include <functional>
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
    struct Actions {
        std::function<const std::vector<LibraryEntry>&()> entries;
        std::function<void(int)> click;
        std::function<void(const std::vector<std::filesystem::path>&)> drop;
        std::function<void(int)> remove;
    };
    PictureLibraryPanel(MatrixEditorModel& model, const Names& names, Actions actions, QWidget* parent);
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

    MatrixEditorModel& model_;
    Actions actions_;
    int shownListing_ = -1;
};

} // namespace brillor
