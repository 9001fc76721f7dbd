#pragma once
// The Preferences dialog, its DMX timing windows, and the backup windows ("BackUp" and
// the drive window it opens), each made afresh when opened (an open one is closed first)
// and deleted on close, over the main window. A show picked in the drive window's restore
// is loaded. The Tools menu's "Settings" and "BackUp" open them; smoke names: preferences,
// preferences:PAGE, backup, drive-backup, drive-restore.

#include "engine/core/Subscription.h"
#include "engine/show/PreferencesModel.h"

#include <QPointer>
#include <QString>

#include <optional>

namespace brillor {

class Context;
class Options;
class ShowManager;
class WindowFactories;
class VideoWindowService;
class frmBackupRestore;
class frmDriveDir;
class frmPlayBackManager;

class PreferencesDialogs {
public:
    PreferencesDialogs(Context& ctx, PreferencesServices services, VideoWindowService& video, ShowManager& shows,
                       frmPlayBackManager& main);
    ~PreferencesDialogs();
    PreferencesDialogs(const PreferencesDialogs&) = delete;
    PreferencesDialogs& operator=(const PreferencesDialogs&) = delete;

    void install(WindowFactories& windows);

    // Kept above the other windows while the program's windows are.
    Options* openPreferences(std::optional<PreferencesPage> page = std::nullopt);
    frmBackupRestore* openBackupRestore();
    // mode: "Backup" or "Restore".
    frmDriveDir* openDrive(const QString& mode);

private:
    Context& ctx_;
    PreferencesServices services_;
    VideoWindowService& video_;
    ShowManager& shows_;
    frmPlayBackManager& main_;
    QPointer<Options> options_;
    QPointer<frmBackupRestore> backupRestore_;
    QPointer<frmDriveDir> drive_;
    Subscription dmxTimingAsked_; // the settings' DMX timing button
    Subscription settingsEntry_;  // Tools' "Settings…"
    Subscription backupEntry_;    // Tools' "BackUp…"
};

} // namespace brillor
