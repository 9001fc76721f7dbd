#pragma once
// "Backup and Restore": chooses whether the drive window backs the show up or restores one.

#include <QDialog>

#include <functional>

namespace brillor {

class frmBackupRestore final : public QDialog {
    Q_OBJECT
public:
    // openDrive("Backup" or "Restore") shows the drive window in that mode.
    explicit frmBackupRestore(std::function<void(const QString& mode)> openDrive, QWidget* parent = nullptr);
};

} // namespace brillor
