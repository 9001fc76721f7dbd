/*
 * Makes the two kinds of backup and restores the drive kind. The quick backup copies straight into
 * its target folder and stops at once if the show file or zel.ini fails. The drive backup and the
 * restore instead build staged copies through StagedSwap: stage names the place to build in, then
 * either discard drops the work or commit puts it in place and finish clears up. Before staging,
 * both deal with swaps that were cut short earlier. Problems are gathered as texts in the returned
 * report, and nothing here talks to the operator except through the progress callback.
 */
#include "engine/show/ShowBackup.h"

#include "engine/core/StagedSwap.h"
#include "engine/core/StoredPath.h"
#include "engine/core/TreeCopy.h"
#include "engine/show/ShowContext.h"
#include "engine/show/ProgramFolderTidy.h"
#include "engine/show/ShowFileName.h"

#include <system_error>

namespace brillor {
namespace fs = std::filesystem;

BackupSource BackupSource::of(const ShowContext& ctx)
{
    // The values follow the order of BackupSource's fields, so reordering those fields means
    // changing this line too.
    return {ctx.programFolder, ctx.show.currentConfigurationFile, ctx.show.masterShortcutFiles,
            ctx.show.dmxPilotFiles};
}

std::string BackupSource::showName() const { return fs::path(showFile).stem().string(); }

std::string BackupReport::message() const
{
    if (refused)
        return refusal;
    // Entries in skipped do not count here: a backup that only skipped entries still shows its
    // success text.
    if (failures.empty())
        return successText;
    std::string text = keptOldBackup
                           ? "The backup failed and was not kept; an earlier backup stays as it was. Not copied:\n"
                           : "The backup is not complete. These were not copied:\n";
    for (const std::string& f : failures)
        text += "\n" + f;
    return text;
}

namespace {

// Strips spaces at both ends but no tabs; a text of nothing but spaces becomes empty, which
// copyEntries passes over.
std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Copies one file through a temporary file beside the target. Answers an error text,
// empty on success.
std::string copyFile(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    // Tests the link itself, so only a name with nothing at all behind it is called not found; a
    // dangling link goes on to copyRegularFile.
    if (!fs::exists(fs::symlink_status(from, ec)))
        return "File not found: " + from.string();
    return copyRegularFile(from, to);
}

bool isFolder(const fs::path& path)
{
    std::error_code ec;
    // A link to a folder answers false, because symlink_status does not follow it.
    return fs::is_directory(fs::symlink_status(path, ec));
}

// The first part of relative below base that is a link, or nothing: a backup's files are
// read only through its own folders.
std::optional<fs::path> linkOnTheWay(const fs::path& base, const fs::path& relative)
{
    // The base itself is not tested, so restoreShow checks the backup folder separately. For
    // "Images/RGB" the walk tests "Images" and then "Images/RGB", which catches a link at either
    // level.
    fs::path walked = base;
    for (const fs::path& part : relative) {
        walked /= part;
        std::error_code ec;
        if (fs::is_symlink(fs::symlink_status(walked, ec)))
            return walked;
    }
    return std::nullopt;
}

// The folders at a drive's root that hold backups.
bool isBackupRootName(const std::string& name)
{
    return name == "BrillorBackup" || name == "TarvenDMXBackup" || name == "GondiBackup";
}

} // namespace

BackupReport backUpConfiguration(const BackupSource& source)
{
    BackupReport report;
    report.successText = kQuickBackupSuccess;
    if (source.showFile.empty()) {
        report.refused = true;
        report.refusal = kNoShowToBackUp;
        return report;
    }
    // A show file "Tour.ACF" is backed up under Backup/Tour in the program folder.
    const fs::path target = source.programFolder / "Backup" / source.showName();
    std::error_code ec;
    fs::create_directories(target / "Sequences", ec);
    fs::create_directories(target / "Configurations", ec);

    // The show file and zel.ini first: without them the backup is worth nothing.
    const std::pair<fs::path, fs::path> core[] = {
        {source.programFolder / "Configurations" / source.showFile, target / "Configurations" / source.showFile},
        {source.programFolder / "zel.ini", target / "zel.ini"},
    };
    for (const auto& [from, to] : core)
        if (std::string error = copyFile(from, to); !error.empty()) {
            report.failures.push_back(kQuickBackupError + error + " " + from.string());
            // Stops at the first of the two that fails, so the listed sequences and pilot files
            // are not attempted.
            return report;
        }

    const auto copyEntries = [&](const std::vector<std::string>& entries, const char* folder) {
        const fs::path base = source.programFolder / folder;
        for (const std::string& raw : entries) {
            const std::string entry = trimmed(raw);
            if (entry.empty())
                continue;
            const fs::path from = resolveStoredPath(base, entry);
            if (from.empty()) {
                // Goes to skipped rather than failures, so one such entry does not turn the whole
                // backup into a failed one.
                report.skipped.push_back(std::string(folder) + " entry \"" + entry +
                                         "\" lies outside its folder; not backed up.");
                continue;
            }
            // The path relative to base keeps sub-folders, so files of the same name from
            // different pages do not overwrite one another.
            const fs::path to = target / folder / from.lexically_relative(base);
            if (std::string error = copyFile(from, to); !error.empty())
                report.failures.push_back(std::string(folder) + "\\" + entry + ": " + error);
        }
    };
    copyEntries(source.masterShortcutFiles, "Sequences");
    copyEntries(source.dmxPilotFiles, "Configurations");
    return report;
}

BackupReport newBackUpConfiguration(const BackupSource& source, const fs::path& folder, const BackupProgress& progress)
{
    BackupReport report;
    report.successText = kDriveBackupSuccess;
    if (source.showFile.empty()) {
        report.refused = true;
        report.refusal = kNoShowToBackUp;
        return report;
    }
    const auto say = [&](const char* text) {
        // Calling an empty std::function throws, and the progress argument is empty by default.
        if (progress)
            progress(text);
    };
    const std::string show = source.showName();
    const fs::path root = folder / kBackupFolderName;
    const fs::path target = root / show;
    const fs::path& program = source.programFolder;
    // The source that fail quotes in its text; the copy steps set it before they report.
    std::string lastSource;
    bool copyFailed = false; // a file that is there was not copied: the new backup is not kept

    const auto fail = [&](const fs::path& path, const std::string& error) {
        report.failures.push_back(std::string(kDriveBackupStepError) + lastSource + "  Path:" + path.string() + " " +
                                  error);
    };
    const auto copyFileStep = [&](const fs::path& from, const fs::path& to) {
        lastSource = from.string();
        const std::string error = copyFile(from, to);
        if (!error.empty()) {
            fail(to, error);
            copyFailed = true;
        }
    };
    // A folder the show does not have is reported, but leaves nothing of it uncopied.
    const auto copyTreeStep = [&](const fs::path& from, const fs::path& to) {
        lastSource = from.string();
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(from, ec))) {
            // Only reported, without setting copyFailed. A show with no Palettes folder therefore
            // still gets its new backup swapped in, yet succeeded() is false and the message lists
            // the missing folder.
            fail(to, "Folder not found: " + from.string());
            return;
        }
        // Goes through the whole list, so the operator sees the separate files that failed and not
        // just the tree's name.
        for (const CopyFailure& f : copyTree(from, to)) {
            lastSource = f.from.string();
            fail(f.to, f.error);
            copyFailed = true;
        }
    };

    say("Working....... Please Wait.");
    std::error_code ec;
    fs::create_directories(root, ec);
    // A backup cut short earlier may have left its old copy aside: put it back first.
    report.skipped = recoverInterruptedSwaps(root);
    say(" Deleting Existing Backup Please Wait...");
    StagedSwap swap;
    const fs::path staging = swap.stage(target);
    fs::create_directories(staging, ec);
    // ec now holds the result of this last call. If the root could not be made, that shows here as
    // well, since the staging folder lies below it.
    if (ec) {
        fail(staging, ec.message());
        report.keptOldBackup = true;
        return report;
    }
    // From here on the steps write only below staging, and a failed step does not stop the later
    // ones, so one run lists all that went wrong.
    copyFileStep(program / "zel.ini", staging / "zel.ini");
    say("Backing up Sequence files Please Wait...");
    copyTreeStep(program / "Sequences" / show, staging / "Sequences" / show);
    copyFileStep(program / "Configurations" / (show + ".ACF"), staging / "Configurations" / (show + ".ACF"));
    say("Backing up Palettes Files Please Wait...");
    copyTreeStep(program / "Palettes" / show, staging / "Palettes" / show);
    copyTreeStep(program / "Shapes", staging / "Shapes");
    copyTreeStep(program / "RGB", staging / "RGB");
    say("Backing up Images Files Please Wait...");
    copyTreeStep(program / "Images" / "RGB", staging / "Images" / "RGB");
    copyTreeStep(program / "Images" / "Fixture Icons", staging / "Images" / "Fixture Icons");

    // Only a complete copy replaces the last backup.
    if (copyFailed) {
        report.keptOldBackup = true;
        swap.discard();
        return report;
    }
    // The commit comes after the last copy; if it fails, the report says that the earlier backup
    // was kept.
    if (const std::string error = swap.commit(); !error.empty()) {
        fail(target, error);
        report.keptOldBackup = true;
        return report;
    }
    // What finish could not clear away concerns the log only, so the new backup still counts as a
    // success.
    for (std::string& line : swap.finish())
        report.skipped.push_back(std::move(line));
    return report;
}

bool isBackupFolderName(const std::string& name)
{
    // Borrows the rule for show file names by adding the extension, since the folder name becomes
    // "<name>.ACF" again on restore.
    return isUsableShowFileName(name + ".ACF");
}

bool isRestorableFolder(const fs::path& folder, const fs::path& driveRoot)
{
    const fs::path clean = folder.lexically_normal();
    // A path ending in a separator has an empty filename. "/media/usb/BrillorBackup/Tour/" is
    // therefore cut to ".../Tour" before its name and parent are read.
    const fs::path shown = clean.has_filename() ? clean : clean.parent_path();
    const fs::path parent = shown.parent_path();
    const std::string parentName = parent.filename().string();
    // A root is its own parent and has no name that could be a show's.
    if (shown.filename().empty() || shown == parent)
        return false;
    if (!isBackupRootName(parentName))
        return false;
    const fs::path root = driveRoot.lexically_normal();
    const fs::path rootClean = root.has_filename() ? root : root.parent_path();
    // The drive root had its trailing separator removed in the same way, because "/media/usb/" and
    // "/media/usb" compare as different paths.
    return parent.parent_path() == rootClean && isBackupFolderName(shown.filename().string());
}

RestoreReport restoreShow(const fs::path& programFolder, const fs::path& backupChosen, const BackupProgress& progress)
{
    RestoreReport report;
    if (progress)
        progress("Working....... Please Wait.");
    const fs::path clean = backupChosen.lexically_normal();
    const fs::path backup = clean.has_filename() ? clean : clean.parent_path();
    const std::string name = backup.filename().string();
    // The name is joined into the program folder's own paths below, so it is checked before
    // anything on disk is touched.
    if (!isBackupFolderName(name)) {
        report.error = std::string(kRestoreError) + "\"" + name + "\" cannot name a show";
        return report;
    }
    // A backup cut short may have left the old copy of this one aside: put it back first.
    if (isBackupRootName(backup.parent_path().filename().string()))
        report.log = recoverInterruptedSwaps(backup.parent_path());
    std::error_code ec;
    // Tested ahead of isFolder, which would also refuse a link but would report it as a missing
    // folder.
    if (fs::is_symlink(fs::symlink_status(backup, ec))) {
        report.error = std::string(kRestoreError) + backup.string() + " is a link, not a folder";
        return report;
    }
    if (!isFolder(backup)) {
        report.error = std::string(kRestoreError) + "Folder not found: " + backup.string();
        return report;
    }

    // What a restore brings back, each part built complete beside its place first. The
    // show's own folders are replaced whole; Shapes, RGB and the pictures keep what the
    // backup lacks, so their staged copies start from the program's own.
    enum class Part { File, Replace, Merge };
    const std::pair<fs::path, Part> parts[] = {
        {"zel.ini", Part::File},
        {fs::path("Sequences") / name, Part::Replace},
        {fs::path("Configurations") / (name + ".ACF"), Part::File},
        {fs::path("Palettes") / name, Part::Replace},
        {"Shapes", Part::Merge},
        {"RGB", Part::Merge},
        {fs::path("Images") / "RGB", Part::Merge},
        {fs::path("Images") / "Fixture Icons", Part::Merge},
    };
    // The parts are swapped together, their journal in the program folder: while an earlier
    // one's stands there, its copies beside them are not to be touched.
    if (unfinishedSwapIn(programFolder)) {
        report.error = "The backup \"" + name + "\" was not restored. " + programFolderSwapRefusal(programFolder);
        return report;
    }
    StagedSwap swap;
    std::vector<std::string> failures;
    const auto note = [&](const std::vector<CopyFailure>& list) {
        for (const CopyFailure& f : list)
            failures.push_back(f.error);
    };
    // A part that fails does not end the loop, so the error text can name the problems of all
    // parts at once. Nothing in the program's own places changes until commit.
    for (const auto& [relative, part] : parts) {
        if (const auto link = linkOnTheWay(backup, relative)) {
            failures.push_back(link->string() + " is a link; not restored");
            continue;
        }
        const fs::path from = backup / relative;
        // A part the backup lacks is no failure: it is never staged, so the program's own stays as
        // it is, even for the parts marked Replace.
        if (!fs::exists(fs::symlink_status(from, ec)))
            continue;
        const fs::path target = programFolder / relative;
        const fs::path staged = swap.stage(target);
        if (part == Part::File) {
            if (std::string error = copyRegularFile(from, staged); !error.empty())
                failures.push_back(error);
            continue;
        }
        // The program's files go in first and the backup's second; the other way round, the
        // program's would be laid over the restored ones. When the program has no such folder,
        // only the backup's files are staged.
        if (part == Part::Merge && isFolder(target))
            note(copyTree(target, staged, TreeLinks::Keep));
        note(copyTree(from, staged));
    }
    // One failure in any part gives up all of them, so settings, show file and sequences cannot
    // end up from different states.
    if (!failures.empty()) {
        swap.discard();
        std::string text = kRestoreError + failures.front();
        for (std::size_t i = 1; i < failures.size(); ++i)
            text += "\n" + failures[i];
        report.error = text;
        return report;
    }
    if (const std::string error = swap.commit(); !error.empty()) {
        report.error = kRestoreError + error;
        return report;
    }
    // By now the restore has taken effect, so leftovers fill leftBehind and the log but leave
    // error unset.
    if (const std::vector<std::string> left = swap.finish(); !left.empty()) {
        report.leftBehind = "The backup \"" + name + "\" was restored, but:";
        for (const std::string& line : left) {
            report.leftBehind += "\n" + line;
            report.log.push_back(line);
        }
        report.leftBehind += "\nThe next start removes what stays.";
    }
    const fs::path showFile = programFolder / "Configurations" / (name + ".ACF");
    // Looks in the program folder, not the backup: if the backup held no show file, one of that
    // name already there is offered for loading.
    if (fs::is_regular_file(showFile, ec))
        report.showToLoad = showFile;
    return report;
}

} // namespace brillor
