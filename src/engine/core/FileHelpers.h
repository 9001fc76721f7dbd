#pragma once
// File-system chores: tests for folders and files, copying a folder's files, and the one
// atomic write every save of the operator's work goes through.

#include "engine/core/ReservedNames.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace brillor {

class Prompter;

// True when the path exists and is a folder; false otherwise and on any failure.
bool isDirectory(const std::filesystem::path& path);

// True for an existing file (empty files included); false for folders and on any failure.
bool fileExists(const std::filesystem::path& path);

// Copies every ordinary file of source (no folders, no hidden files) into target, replacing
// files of the same name, in name order. Each file that cannot be copied is reported with
// the message "Error copying file <name>" and the copy goes on. Returns how many were copied.
int16_t copyFolderFiles(const std::filesystem::path& source, const std::filesystem::path& target,
                        Prompter& prompter);

// The system calls of a save, one per step, so tests can record their order and make any
// step fail. Each returns what the system call returns (-1 with errno set on failure). The
// defaults are the operating system's.
class SaveCalls {
public:
    virtual ~SaveCalls() = default;
    // Creates path for writing; fails when anything (a link included) is already there.
    virtual int createNew(const std::filesystem::path& path, mode_t mode);
    virtual ssize_t write(int fd, const char* data, std::size_t size);
    virtual int setMode(int fd, mode_t mode);
    virtual int sync(int fd);
    virtual int close(int fd);
    virtual int rename(const std::filesystem::path& from, const std::filesystem::path& to);
    // Swaps two existing names in one step (files or folders); fails where the file system
    // cannot do that.
    virtual int exchange(const std::filesystem::path& first, const std::filesystem::path& second);
    // Makes the folder's entries (a rename into it) durable.
    virtual int syncFolder(const std::filesystem::path& folder);
    virtual int remove(const std::filesystem::path& path);
    // Renames like rename, but fails with EEXIST when anything (a link included) is at to.
    virtual int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);
};

// The calls writeFileAtomically(path, bytes) makes: the system's, unless a test has put
// others in place with UseSaveCalls.
SaveCalls& currentSaveCalls();

// Puts calls in place of the system's for as long as it lives.
class UseSaveCalls {
public:
    explicit UseSaveCalls(SaveCalls& calls);
    ~UseSaveCalls();
    UseSaveCalls(const UseSaveCalls&) = delete;
    UseSaveCalls& operator=(const UseSaveCalls&) = delete;

private:
    SaveCalls* previous_;
};

// Writes bytes to a new temporary file of a unique name beside path, makes it durable and
// renames it over path, then makes the folder durable, so a crash or failure at any step
// leaves the old file whole. Nothing already at a temporary name (a link, a stale file) is
// followed or changed. The file keeps the old file's permissions; a new file gets the usual
// ones under the umask. The temporary file is removed on every failure. Returns an error
// text, empty on success.
std::string writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);
std::string writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, SaveCalls& calls);

// Replaces path whole, as writeFileAtomically does (a temporary file beside it, then a
// rename, so a reader never sees half a file), but without waiting for the disk: for state
// that is written again on every press (which buttons run), where a power cut may bring back
// an older version and the press must not wait on a flush. Returns an error text, empty on
// success.
std::string replaceFileUnsynced(const std::filesystem::path& path, std::string_view bytes,
                                SaveCalls& calls = currentSaveCalls());

// Saves many files as writeFileAtomically saves each, except that each folder is made durable
// once, when the batch finishes, rather than after every file: every file's bytes are on the
// disk before its name points at them, so a power cut before finish() can bring back a
// file's old version but never leave a half-written one.
//
// Files that are drawn again from others whenever needed (the shape pictures) may skip the
// sync of each file's bytes: each still appears whole under its name, through a temporary
// file and a rename, and the folders are made durable at the end; only a power cut can then
// leave such a file short, to be drawn again.
class AtomicFileBatch {
public:
    enum class Files { OperatorsWork, Rebuildable };
    explicit AtomicFileBatch(SaveCalls& calls = currentSaveCalls(), Files files = Files::OperatorsWork)
        : calls_(calls), syncEachFile_(files == Files::OperatorsWork)
    {
    }
    explicit AtomicFileBatch(Files files) : AtomicFileBatch(currentSaveCalls(), files) {}
    ~AtomicFileBatch() { finish(); }
    AtomicFileBatch(const AtomicFileBatch&) = delete;
    AtomicFileBatch& operator=(const AtomicFileBatch&) = delete;
    // Returns an error text, empty on success.
    std::string write(const std::filesystem::path& path, std::string_view bytes);
    // Makes the folders written into durable; the first failure's text, empty on success.
    std::string finish();

private:
    SaveCalls& calls_;
    bool syncEachFile_;
    std::vector<std::filesystem::path> folders_;
};

// Removes, in folder and every folder below it (links are not followed), the temporary files
// that saves cut short left behind (see isSaveTemporaryName). Answers the files removed. Only for a folder no save is
// running in (at start-up, under the instance lock).
std::vector<std::filesystem::path> removeStaleSaveTemporaries(const std::filesystem::path& folder);

// Reads a file that must be an ordinary file: a link (even to a file) or anything else is
// refused with FormatError, whose text names the path and the reason.
std::string readRegularFile(const std::filesystem::path& path);

} // namespace brillor
