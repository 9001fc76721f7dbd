#pragma once
// "Insert .3ds Object From File": a folder list and the .3ds files in the chosen folder
// (any letter case, hidden ones too), three scale boxes, "Select Color" and "Insert
// Current Object". A click on a file shows it red at the room's origin as the preview;
// the insert adds it to the show's objects. Closing the window takes the preview away.

#include <QWidget>

#include <array>
#include <filesystem>

class QFileSystemModel;
class QLineEdit;
class QListView;
class QPushButton;
class QTreeView;

namespace brillor {

class Prompter;
class ThreeDObjects;
class VisualizerHost;

class frmInsertObject : public QWidget {
    Q_OBJECT
public:
    // The prompter chooses the colour and tells; the host says whether the user mode allows
    // the insert.
    frmInsertObject(ThreeDObjects& objects, Prompter& prompter, VisualizerHost& host,
                    std::filesystem::path programFolder, QWidget* parent = nullptr);
    ~frmInsertObject() override;

    QTreeView* dirList() const { return dirs_; }
    QListView* fileList() const { return files_; }
    QLineEdit* txtScale(int k) const { return scales_[static_cast<std::size_t>(k)]; }
    QPushButton* selectColorButton() const { return selectColor_; }
    const std::filesystem::path& selectedModelPath() const { return selectedModelPath_; }
    int32_t chosenColour() const { return colour_; }

    void setFolder(const std::filesystem::path& folder);
    // A click on a file of the list (the preview).
    void fileClicked(const std::filesystem::path& file);
    void cmdSelectColor_Click();
    void CmdInsertCurrentModel_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void scaleChanged(int k);

    ThreeDObjects& objects_;
    Prompter& prompter_;
    VisualizerHost& host_;
    std::filesystem::path programFolder_;
    QFileSystemModel* dirModel_ = nullptr;
    QFileSystemModel* fileModel_ = nullptr;
    QTreeView* dirs_ = nullptr;
    QListView* files_ = nullptr;
    std::array<QLineEdit*, 3> scales_{};
    QPushButton* selectColor_ = nullptr;
    std::filesystem::path selectedModelPath_;
    int32_t colour_ = 0; // black until one is chosen
    bool previewShown_ = false;
};

// "Object Deleted Processing": shown while an object is deleted.
class frmObjectDeleteStatus : public QWidget {
    Q_OBJECT
public:
    explicit frmObjectDeleteStatus(QWidget* parent = nullptr);
};

} // namespace brillor
