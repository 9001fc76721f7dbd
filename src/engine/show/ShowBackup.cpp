#include "engine/show/ShowBackup.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/FileHelpers.h"
#include "engine/core/StoredPath.h"
#include "engine/show/ShowContext.h"

#include <exception>
#include <set>
#include <system_error>

namespace brillor {
namespace fs = std::filesystem;

BackupSource BackupSource::of(const ShowContext& ctx)
{
    return {ctx.programFolder, ctx.show.currentConfigurationFile, ctx.show.masterShortcutFiles,
            ctx.show.dmxPilotFiles};
}

std::string BackupSource::showName() const { return fs::path(showFile).stem().string(); }

std::string BackupReport::message() const
{
    if (refused)
        return refusal;
    if (failures.empty())
        return successText;
    std::string text = keptOldBackup ? "The backup failed; the earlier backup was kept.\n"
                                     : "The backup is not complete. These were not copied:\n";
    for (const std::string& f : failures)
        text += "\n" + f;
    return text;
}

namespace {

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
    try {
        if (!fs::is_regular_file(from))
            return "File not found: " + from.string();
        std::error_code ec;
        fs::create_directories(to.parent_path(), ec);
        return writeFileAtomically(to, readWholeFile(from));
    } catch (const std::exception& e) {
        return e.what();
    }
}

// Copies a folder's files and subfolders into another, overwriting; entries whose path
// relative to from is in skip stay out. Stops at the first failure and answers it.
std::string copyTree(const fs::path& from, const fs::path& to, const std::set<fs::path>& skip = {})
{
    std::error_code ec;
    if (!fs::is_directory(from, ec))
        return "Folder not found: " + from.string();
    fs::create_directories(to, ec);
    if (ec)
        return ec.message() + ": " + to.string();
    for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path relative = it->path().lexically_relative(from);
        if (skip.count(relative)) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_directory(ec)) {
            fs::create_directories(to / relative, ec);
            if (ec)
                return ec.message() + ": " + (to / relative).string();
        } else if (std::string error = copyFile(it->path(), to / relative); !error.empty()) {
            return error;
        }
    }
    return ec ? ec.message() + ": " + from.string() : std::string{};
}

void removeAll(const fs::path& folder)
{
    std::error_code ec;
    fs::remove_all(folder, ec);
}

// Puts staged in place of target; the old target goes only once staged is there.
std::string swapIn(const fs::path& staged, const fs::path& target)
{
    std::error_code ec;
    const fs::path old = target.string() + ".old~";
    removeAll(old);
    const bool hadOld = fs::exists(target, ec);
    if (hadOld) {
        fs::rename(target, old, ec);
        if (ec)
            return ec.message() + ": " + target.string();
    }
    fs::rename(staged, target, ec);
    if (ec) {
        std::error_code back;
        if (hadOld)
            fs::rename(old, target, back);
        return ec.message() + ": " + target.string();
    }
    removeAll(old);
    return {};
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
                report.skipped.push_back(std::string(folder) + " entry \"" + entry +
                                         "\" lies outside its folder; not backed up.");
                continue;
            }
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
        if (progress)
            progress(text);
    };
    const std::string show = source.showName();
    const fs::path root = folder / kBackupFolderName;
    const fs::path target = root / show;
    const fs::path staging = root / (show + ".partial~");
    const fs::path& program = source.programFolder;
    std::string lastSource;

    const auto fail = [&](const fs::path& path, const std::string& error) {
        report.failures.push_back(std::string(kDriveBackupStepError) + lastSource + "  Path:" + path.string() + " " +
                                  error);
    };
    const auto copyFileStep = [&](const fs::path& from, const fs::path& to) {
        lastSource = from.string();
        const std::string error = copyFile(from, to);
        if (!error.empty())
            fail(to, error);
        return error.empty();
    };
    const auto copyTreeStep = [&](const fs::path& from, const fs::path& to) {
        lastSource = from.string();
        if (const std::string error = copyTree(from, to); !error.empty())
            fail(to, error);
    };

    say("Working....... Please Wait.");
    std::error_code ec;
    fs::create_directories(root, ec);
    say(" Deleting Existing Backup Please Wait...");
    removeAll(staging);
    fs::create_directories(staging, ec);
    if (ec) {
        fail(staging, ec.message());
        report.keptOldBackup = true;
        return report;
    }
    bool coreCopied = copyFileStep(program / "zel.ini", staging / "zel.ini");
    say("Backing up Sequence files Please Wait...");
    copyTreeStep(program / "Sequences" / show, staging / "Sequences" / show);
    coreCopied = copyFileStep(program / "Configurations" / (show + ".ACF"),
                              staging / "Configurations" / (show + ".ACF")) &&
                 coreCopied;
    say("Backing up Palettes Files Please Wait...");
    copyTreeStep(program / "Palettes" / show, staging / "Palettes" / show);
    copyTreeStep(program / "Shapes", staging / "Shapes");
    copyTreeStep(program / "RGB", staging / "RGB");
    say("Backing up Images Files Please Wait...");
    copyTreeStep(program / "Images" / "RGB", staging / "Images" / "RGB");
    copyTreeStep(program / "Images" / "Fixture Icons", staging / "Images" / "Fixture Icons");

    if (!coreCopied) {
        report.keptOldBackup = true;
        removeAll(staging);
        return report;
    }
    if (const std::string error = swapIn(staging, target); !error.empty()) {
        fail(target, error);
        report.keptOldBackup = true;
        removeAll(staging);
    }
    return report;
}

bool isRestorableFolder(const fs::path& folder, const fs::path& driveRoot)
{
    const fs::path clean = folder.lexically_normal();
    const fs::path shown = clean.has_filename() ? clean : clean.parent_path();
    const fs::path parent = shown.parent_path();
    const std::string parentName = parent.filename().string();
    if (shown.filename().empty() || shown == parent)
        return false;
    if (parentName != "BrillorBackup" && parentName != "TarvenDMXBackup" && parentName != "GondiBackup")
        return false;
    const fs::path root = driveRoot.lexically_normal();
    const fs::path rootClean = root.has_filename() ? root : root.parent_path();
    return parent.parent_path() == rootClean;
}

RestoreReport restoreShow(const fs::path& programFolder, const fs::path& backup, const BackupProgress& progress)
{
    RestoreReport report;
    if (progress)
        progress("Working....... Please Wait.");
    const std::string name = backup.filename().string();
    std::error_code ec;
    if (name.empty() || !fs::is_directory(backup, ec)) {
        report.error = std::string(kRestoreError) + "Folder not found: " + backup.string();
        return report;
    }
    // The show's own folders are replaced as a whole, so they are copied beside first.
    const fs::path showFolders[] = {fs::path("Sequences") / name, fs::path("Palettes") / name};
    std::vector<std::pair<fs::path, fs::path>> staged; // staged copy, final place
    const auto dropStaged = [&] {
        for (const auto& s : staged)
            removeAll(s.first);
    };
    for (const fs::path& sub : showFolders) {
        if (!fs::is_directory(backup / sub, ec))
            continue;
        const fs::path stage = programFolder / (sub.string() + ".restore~");
        removeAll(stage);
        staged.emplace_back(stage, programFolder / sub);
        if (const std::string error = copyTree(backup / sub, stage); !error.empty()) {
            dropStaged();
            report.error = kRestoreError + error;
            return report;
        }
    }
    if (const std::string error = copyTree(backup, programFolder, {showFolders[0], showFolders[1]}); !error.empty()) {
        dropStaged();
        report.error = kRestoreError + error;
        return report;
    }
    for (const auto& [stage, target] : staged)
        if (const std::string error = swapIn(stage, target); !error.empty()) {
            dropStaged();
            report.error = kRestoreError + error;
            return report;
        }
    const fs::path showFile = programFolder / "Configurations" / (name + ".ACF");
    if (fs::is_regular_file(showFile, ec))
        report.showToLoad = showFile;
    return report;
}

} // namespace brillor
