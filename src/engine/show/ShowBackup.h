#pragma once
// Copies of the loaded show and the settings: the quick backup into the program folder's
// Backup folder, the drive backup into BrillorBackup at a drive's root, and the restore of
// a drive backup. Each returns a report of what was not copied instead of showing it; the
// caller shows report.message(). They touch only the files named in their source, so they
// may run off the main thread.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brillor {

class ShowContext;

inline constexpr const char* kBackupFolderName = "BrillorBackup";
inline constexpr const char* kQuickBackupSuccess = "Backup was successful.  Refer to help file to restore back ups.";
inline constexpr const char* kDriveBackupSuccess = "Backup was successful.";
inline constexpr const char* kQuickBackupError = "Error during back up process. ";
inline constexpr const char* kDriveBackupStepError = "Not Fully Backed Up Trying to continue Backup: Source:";
inline constexpr const char* kRestoreError = "Error Finding Backup Files : Restore : ";
inline constexpr const char* kNoShowToBackUp = "No show is loaded, so there is nothing to back up.";

// What a backup reads, taken from the show on the main thread.
struct BackupSource {
    std::filesystem::path programFolder;
    std::string showFile;                         // currentConfigurationFile, no folder
    std::vector<std::string> masterShortcutFiles; // relative to Sequences, '\' separated
    std::vector<std::string> dmxPilotFiles;       // file names in Configurations
    static BackupSource of(const ShowContext& ctx);
    std::string showName() const; // the show file's name without extension
};

struct BackupReport {
    bool refused = false;             // nothing was tried (no show)
    std::string refusal;
    std::vector<std::string> failures; // one line per step that did not copy
    bool keptOldBackup = false;        // a copy failed: the new backup was dropped, the old one kept
    // For the error log: entries of the show that point outside their folder (skipped), and
    // what a swap cut short earlier left and was put right.
    std::vector<std::string> skipped;
    std::string successText;
    bool succeeded() const { return !refused && failures.empty(); }
    // The text to show the operator.
    std::string message() const;
};

// Reports progress texts ("Backing up Palettes Files Please Wait..."), possibly from
// another thread.
using BackupProgress = std::function<void(const std::string&)>;

BackupReport backUpConfiguration(const BackupSource& source);
// Backs the show up below folder (normally a drive's root) into BrillorBackup\<show>. The
// copy is built beside the old backup and replaces it only when every file there was
// copied (a folder the show does not have is reported but does not count); otherwise the
// old backup stays and the report lists what failed. Links are not copied: they count as
// failures.
BackupReport newBackUpConfiguration(const BackupSource& source, const std::filesystem::path& folder,
                                     const BackupProgress& progress = {});

// A backup folder's name must be a usable show name (not blank, not only dots, no control
// characters or separators) and none of the names a swap works with ("….new~", "….old~").
bool isBackupFolderName(const std::string& name);

// A folder may be restored when its parent is BrillorBackup, TarvenDMXBackup or
// GondiBackup right under the drive root and its name is a backup folder's.
bool isRestorableFolder(const std::filesystem::path& folder, const std::filesystem::path& driveRoot);

struct RestoreReport {
    std::optional<std::string> error;      // the message to show
    std::optional<std::filesystem::path> showToLoad; // Configurations\<name>.ACF when present
    std::vector<std::string> log;          // lines for the error log (leftovers of swaps)
    // Restored, but an old copy could not be removed and stays beside its place: what to
    // tell the operator. Empty when nothing stays.
    std::string leftBehind;
};
// Copies the backup's zel.ini, Sequences\<name>, Configurations\<name>.ACF, Palettes\<name>,
// Shapes, RGB, Images\RGB and Images\Fixture Icons into the program folder. Each is built
// complete beside its place first and all are swapped in only once every one is built, so a
// failure changes nothing. Ordinary files only: a link anywhere in those parts of the
// backup refuses the restore.
RestoreReport restoreShow(const std::filesystem::path& programFolder, const std::filesystem::path& backup,
                          const BackupProgress& progress = {});

} // namespace brillor
