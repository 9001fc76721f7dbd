#include "engine/core/FileHelpers.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/Prompter.h"

#include <algorithm>
#include <cctype>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <stdio.h> // renameat2
#include <sys/stat.h>
#include <unistd.h>

namespace brillor {

namespace fs = std::filesystem;

bool isDirectory(const fs::path& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool fileExists(const fs::path& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

int16_t copyFolderFiles(const fs::path& source, const fs::path& target, Prompter& prompter)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        const std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.' || !it->is_regular_file(typeError))
            continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());

    int16_t count = 0;
    for (const auto& name : names) {
        // Through the one save routine, so a link at the target name is replaced, not followed.
        std::string error;
        try {
            error = writeFileAtomically(target / name, readWholeFile(source / name));
        } catch (const FormatError& e) {
            error = e.what();
        }
        if (!error.empty()) {
            prompter.message("Error copying file " + name, MessageButtons::Ok);
            continue;
        }
        if (count < INT16_MAX)
            ++count;
    }
    return count;
}

int SaveCalls::createNew(const fs::path& path, mode_t mode)
{
    // O_EXCL with O_CREAT refuses a name that exists, a link included, so nothing already
    // there is ever written through; O_NOFOLLOW says the same for the last part.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

ssize_t SaveCalls::write(int fd, const char* data, std::size_t size) { return ::write(fd, data, size); }
int SaveCalls::setMode(int fd, mode_t mode) { return ::fchmod(fd, mode); }
int SaveCalls::sync(int fd) { return ::fsync(fd); }
int SaveCalls::close(int fd) { return ::close(fd); }
int SaveCalls::rename(const fs::path& from, const fs::path& to) { return ::rename(from.c_str(), to.c_str()); }
// A file, or a folder once it is empty.
int SaveCalls::remove(const fs::path& path) { return std::remove(path.c_str()); }

int SaveCalls::renameNoReplace(const fs::path& from, const fs::path& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    // A file system without the flag: a second name that cannot replace anything, then
    // the first name goes.
    if (::link(from.c_str(), to.c_str()) != 0)
        return -1;
    return ::unlink(from.c_str());
}

int SaveCalls::exchange(const fs::path& first, const fs::path& second)
{
    return ::renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE);
}

int SaveCalls::syncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    int result = ::fsync(fd);
    // Some file systems cannot sync a folder at all; there is nothing more to be done there.
    if (result != 0 && errno == EINVAL)
        result = 0;
    const int err = errno;
    ::close(fd);
    errno = err;
    return result;
}

namespace {

std::atomic<SaveCalls*> replacedSaveCalls{nullptr};

// A name beside the file that no other file has yet: hidden, so a temporary file left by a
// killed program stays out of the program's lists.
fs::path temporaryName(const fs::path& path, std::mt19937& random)
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof(kLetters) - 2);
    std::string name = "." + path.filename().string() + ".";
    for (int i = 0; i < 6; ++i)
        name.push_back(kLetters[pick(random)]);
    return path.parent_path() / (name + ".tmp");
}

std::string failure(const char* what, const fs::path& path, int err)
{
    return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

} // namespace

SaveCalls& currentSaveCalls()
{
    static SaveCalls system;
    SaveCalls* replaced = replacedSaveCalls.load();
    return replaced ? *replaced : system;
}

UseSaveCalls::UseSaveCalls(SaveCalls& calls) : previous_(replacedSaveCalls.exchange(&calls)) {}
UseSaveCalls::~UseSaveCalls() { replacedSaveCalls.store(previous_); }

std::string writeFileAtomically(const fs::path& path, std::string_view bytes)
{
    return writeFileAtomically(path, bytes, currentSaveCalls());
}

namespace {

fs::path folderOf(const fs::path& path) { return path.parent_path().empty() ? fs::path(".") : path.parent_path(); }

// Every step of an atomic save but the folder's sync; the file's own sync only with syncFile.
std::string replaceDurably(const fs::path& path, std::string_view bytes, SaveCalls& calls, bool syncFile = true)
{
    if (path.filename().empty())
        return failure("cannot write", path, EISDIR);

    // The old file's permissions carry over; a new file is created as any other, under the umask.
    struct stat old {};
    const bool replacing = ::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    const mode_t createMode = replacing ? S_IRUSR | S_IWUSR : 0666;

    std::mt19937 random{std::random_device{}()};
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = temporaryName(path, random);
        fd = calls.createNew(temp, createMode);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return failure("cannot write", path, errno);

    auto abandon = [&](const char* what, int err, bool open) {
        if (open)
            calls.close(fd);
        calls.remove(temp);
        return failure(what, path, err);
    };

    if (replacing && calls.setMode(fd, old.st_mode & 07777) != 0)
        return abandon("cannot write", errno, true);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = calls.write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return abandon("cannot write", n < 0 ? errno : EIO, true);
        done += static_cast<std::size_t>(n);
    }
    // The data must be on the disk before the name points at it, or a power cut after the
    // rename can leave an empty file under the old name.
    if (syncFile && calls.sync(fd) != 0)
        return abandon("cannot write", errno, true);
    // A failed close has released the descriptor all the same.
    if (calls.close(fd) != 0)
        return abandon("cannot write", errno, false);
    if (calls.rename(temp, path) != 0)
        return abandon("cannot replace", errno, false);
    return {};
}

} // namespace

std::string writeFileAtomically(const fs::path& path, std::string_view bytes, SaveCalls& calls)
{
    if (std::string error = replaceDurably(path, bytes, calls); !error.empty())
        return error;
    // Until the folder is synced, a power cut can bring the old file back.
    if (calls.syncFolder(folderOf(path)) != 0)
        return failure("cannot make durable", path, errno);
    return {};
}

std::string replaceFileUnsynced(const fs::path& path, std::string_view bytes, SaveCalls& calls)
{
    return replaceDurably(path, bytes, calls, false);
}

std::string AtomicFileBatch::write(const fs::path& path, std::string_view bytes)
{
    std::string error = replaceDurably(path, bytes, calls_, syncEachFile_);
    if (error.empty() && std::find(folders_.begin(), folders_.end(), folderOf(path)) == folders_.end())
        folders_.push_back(folderOf(path));
    return error;
}

std::string AtomicFileBatch::finish()
{
    std::string error;
    for (const fs::path& folder : folders_)
        if (calls_.syncFolder(folder) != 0 && error.empty())
            error = failure("cannot make durable", folder, errno);
    folders_.clear();
    return error;
}

std::vector<fs::path> removeStaleSaveTemporaries(const fs::path& folder)
{
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_symlink(typeError) || !it->is_regular_file(typeError))
            continue;
        if (isSaveTemporaryName(it->path().filename().string()))
            found.push_back(it->path());
    }
    std::vector<fs::path> removed;
    for (const fs::path& path : found)
        if (fs::remove(path, ec))
            removed.push_back(path);
    return removed;
}

std::string readRegularFile(const fs::path& path)
{
    // O_NOFOLLOW: a link in the last place is refused by the open itself, so nothing can
    // change what is read between a check and the open. O_NONBLOCK: a pipe does not hang.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        if (err == ELOOP)
            throw FormatError(path.string() + " is a link, not a file");
        throw FormatError(failure("cannot read", path, err));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        throw FormatError(failure("cannot read", path, errno));
    if (!S_ISREG(info.st_mode))
        throw FormatError(path.string() + " is not an ordinary file");
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw FormatError(failure("cannot read", path, errno));
        if (n == 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

} // namespace brillor
