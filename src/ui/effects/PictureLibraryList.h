#pragma once
// A picture library's list: 50 x 50 thumbnails captioned with the file names, files dropped
// from the desktop reported by their paths, and a pop-up menu on the right button with the
// library's one command.

#include "engine/effects/PictureLibrary.h"

#include <QListWidget>

#include <filesystem>
#include <functional>
#include <vector>

class QAction;
class QMenu;

namespace brillor {

class PictureLibraryList : public QListWidget {
    Q_OBJECT
public:
    // menuName and command: "ImageMenu" / "Delete File" or "GifMenu" / "Delete Gif".
    PictureLibraryList(const char* name, const char* menuName, const char* command, QWidget* parent = nullptr);

    // The entries as items in order, each with its picture reduced to a 50 x 50 thumbnail.
    void showEntries(const std::vector<LibraryEntry>& entries);

signals:
    // The local files of a drop, in the order dropped.
    void dropped(const std::vector<std::filesystem::path>& files);
    // The menu's command on the selected item (its row, -1 when none).
    void command(int row);

public:

    QMenu* menu() const { return menu_; }
    QAction* commandAction() const { return action_; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QMenu* menu_;
    QAction* action_;
};

} // namespace brillor
