#pragma once
// "Select Drive for Backup Files Below": a column of drive buttons and a folders-only list.
// In mode "Backup" the operator picks a drive and OK backs the show up into BrillorBackup
// at its root; in mode "Restore" the operator opens a show folder inside a backup folder at
// a drive's root, which turns OK blue, and OK restores it. The copies run off the main
// thread behind the working window; the restored show loads on the main thread.

#include <QDialog>
#include <QString>

#include <functional>
#include <filesystem>
#include <vector>

class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

namespace brillor {

class ShowContext;
class frmWorkingDialog;

struct DriveVolume {
    QString root;    // mount point, the "drive root"
    QString caption; // what its button shows
};
// The mounted volumes, for the drive buttons.
std::vector<DriveVolume> mountedDrives();

class frmDriveDir final : public QDialog {
    Q_OBJECT
public:
    static constexpr int32_t kReadyColour = 0xFF0000;    // blue: a show folder is chosen
    static constexpr int32_t kNotReadyColour = 0x00FF00; // green
    static constexpr int32_t kDriveColour = 0x0000FF;    // red
    static constexpr int32_t kChosenDriveColour = 0x00FF00;

    // myMode: "Backup" or "Restore". loadShow loads a restored show file.
    frmDriveDir(ShowContext& ctx, QString myMode, std::vector<DriveVolume> drives,
                std::function<void(const std::filesystem::path&)> loadShow, QWidget* parent = nullptr);

    const QString& myMode() const { return myMode_; }
    QString folder() const { return folder_; }
    // Shows a folder in the list, as a double click or a drive button does.
    void setFolder(const QString& path);
    void pressDrive(int index);
    bool restoreReady() const { return ready_; }
    QPushButton* okButton() const { return cmdOK_; }

signals:
    // A backup or restore ended: the text shown to the operator.
    void workEnded(const QString& report);

private:
    void driveRootChanged();
    void ok();
    void newBackUpConfiguration(const std::filesystem::path& folder);
    void restoreShow();
    QString driveRootOf(const QString& path) const;

    ShowContext& ctx_;
    QString myMode_;
    std::vector<DriveVolume> drives_;
    std::function<void(const std::filesystem::path&)> loadShow_;
    std::vector<QPushButton*> driveButtons_;
    QFileSystemModel* fsModel_ = nullptr;
    QTreeView* Dir1_ = nullptr;
    QLabel* path_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QString folder_;
    QString driveRoot_;
    bool ready_ = false;
    bool busy_ = false;
};

} // namespace brillor
