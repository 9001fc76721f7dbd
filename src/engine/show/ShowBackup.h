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
    bool keptOldBackup = false;        // the show file or zel.ini failed: old backup kept
    // Entries of the show that point outside their folder: skipped, for the error log.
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
// copy goes to a sibling temporary folder first and replaces the old backup only when the
// show file and zel.ini were copied.
BackupReport newBackUpConfiguration(const BackupSource& source, const std::filesystem::path& folder,
                                     const BackupProgress& progress = {});

// A folder may be restored when its parent is BrillorBackup, TarvenDMXBackup or
// GondiBackup right under the drive root.
bool isRestorableFolder(const std::filesystem::path& folder, const std::filesystem::path& driveRoot);

struct RestoreReport {
    std::optional<std::string> error;      // the message to show
    std::optional<std::filesystem::path> showToLoad; // Configurations\<name>.ACF when present
};
// Copies the backup folder's contents over the program folder. The show's Sequences and
// Palettes folders are staged beside and swapped in only after every copy succeeded, so a
// failure keeps the current ones.
RestoreReport restoreShow(const std::filesystem::path& programFolder, const std::filesystem::path& backup,
                          const BackupProgress& progress = {});

} // namespace brillor
