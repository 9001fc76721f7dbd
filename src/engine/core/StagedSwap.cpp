#include "engine/core/StagedSwap.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brillor {
namespace fs = std::filesystem;

namespace {

fs::path withSuffix(const fs::path& path, const char* suffix) { return fs::path(path.string() + suffix); }

bool present(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// The file number of what the name points at (links not followed); none when nothing is there.
std::optional<ino_t> fileNumber(const fs::path& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return std::nullopt;
    return st.st_ino;
}

std::string systemError(const fs::path& path, int err) { return std::string(std::strerror(err)) + ": " + path.string(); }

// FNV-1a over what any copy of a file or folder keeps: the names, the kinds and the bytes,
// not where it lies on the disk nor its file numbers, times or modes.
class Digest {
public:
    void add(std::string_view bytes)
    {
        for (const char c : bytes)
            addByte(static_cast<unsigned char>(c));
    }
    void addNumber(std::uint64_t n)
    {
        for (int i = 0; i < 8; ++i, n >>= 8)
            addByte(static_cast<unsigned char>(n & 0xFF));
    }
    std::uint64_t value() const { return value_; }

private:
    void addByte(unsigned char c)
    {
        value_ ^= c;
        value_ *= 1099511628211ULL;
    }
    std::uint64_t value_ = 14695981039346656037ULL;
};

bool addFileToDigest(Digest& digest, const fs::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::vector<char> buffer(1 << 16);
    ssize_t got = 0;
    while ((got = ::read(fd, buffer.data(), buffer.size())) > 0 || (got < 0 && errno == EINTR))
        if (got > 0)
            digest.add(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    ::close(fd);
    return got == 0;
}

bool addToDigest(Digest& digest, const fs::path& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return false;
    if (S_ISLNK(st.st_mode)) {
        std::error_code ec;
        const std::string target = fs::read_symlink(path, ec).string();
        if (ec)
            return false;
        digest.add("l");
        digest.addNumber(target.size());
        digest.add(target);
        return true;
    }
    if (S_ISREG(st.st_mode)) {
        digest.add("f");
        digest.addNumber(static_cast<std::uint64_t>(st.st_size));
        return addFileToDigest(digest, path);
    }
    if (!S_ISDIR(st.st_mode))
        return false;
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    if (ec)
        return false;
    std::sort(names.begin(), names.end());
    digest.add("d");
    digest.addNumber(names.size());
    for (const std::string& name : names) {
        digest.addNumber(name.size());
        digest.add(name);
        if (!addToDigest(digest, path / name))
            return false;
    }
    return true;
}

// What the copy at path holds, as one number; none when nothing is there or it cannot be read.
std::optional<std::uint64_t> contentDigest(const fs::path& path)
{
    Digest digest;
    if (!addToDigest(digest, path))
        return std::nullopt;
    return digest.value();
}

// Removes a file or a folder with everything in it, through calls so that a failure can be
// shown. Answers the first failure, empty when nothing stays.
std::string removeTree(SaveCalls& calls, const fs::path& path)
{
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (!fs::exists(status))
        return {};
    if (fs::is_directory(status)) {
        std::vector<fs::path> inside;
        for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
            inside.push_back(it->path());
        if (ec)
            return ec.message() + ": " + path.string();
        for (const fs::path& entry : inside)
            if (std::string error = removeTree(calls, entry); !error.empty())
                return error;
        return calls.remove(path) == 0 ? std::string() : systemError(path, errno);
    }
    return calls.remove(path) == 0 ? std::string() : systemError(path, errno);
}

fs::path folderOf(const fs::path& path) { return path.parent_path().empty() ? fs::path(".") : path.parent_path(); }

// True when path lies in folder (compared part by part, as written).
bool isWithin(const fs::path& path, const fs::path& folder)
{
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p)
        if (p == path.end() || *p != *f)
            return false;
    return true;
}

} // namespace

// The journal of a swap of several targets: which way it goes, and per target its path
// (relative to the journal's folder) and the digest of its new copy. Lengths go before the
// paths, so no character of a name can break a line. The digest, not where the copy lies on
// the disk, tells the new copy from the old one: a program folder copied file by file (to
// another computer, or back from a backup) between a kill and the next start keeps it.
//
// The journals of earlier versions named the file number (inode) of each new copy instead.
// Such a journal is followed only when every new copy is found by its number; a copied
// folder has new numbers, and then every copy stays.
class SwapJournal {
public:
    struct Entry {
        fs::path target;
        std::uint64_t newCopy = 0;
    };
    bool forward = true;
    bool byFileNumber = false; // an earlier version's journal
    std::vector<Entry> entries;

    std::string text() const
    {
        std::string out = std::string(kHeader) + "\n" + (forward ? "in" : "back") + "\n";
        for (const Entry& e : entries) {
            const std::string name = e.target.generic_string();
            out += std::to_string(e.newCopy) + " " + std::to_string(name.size()) + " " + name + "\n";
        }
        return out;
    }

    static std::optional<SwapJournal> read(const fs::path& file)
    {
        std::string bytes;
        try {
            bytes = readRegularFile(file);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        std::istringstream in(bytes);
        std::string line;
        SwapJournal journal;
        if (!std::getline(in, line) || (line != kHeader && line != kFileNumberHeader))
            return std::nullopt;
        journal.byFileNumber = line == kFileNumberHeader;
        if (!std::getline(in, line) || (line != "in" && line != "back"))
            return std::nullopt;
        journal.forward = line == "in";
        for (;;) {
            unsigned long long number = 0;
            std::size_t length = 0;
            if (!(in >> number))
                break;
            if (!(in >> length) || in.get() != ' ')
                return std::nullopt;
            std::string name(length, '\0');
            if (!in.read(name.data(), static_cast<std::streamsize>(length)) || in.get() != '\n')
                return std::nullopt;
            journal.entries.push_back({fs::path(name), static_cast<std::uint64_t>(number)});
        }
        if (!in.eof() || journal.entries.empty())
            return std::nullopt;
        return journal;
    }

    // Whether the copy at path is the new copy the entry names.
    bool isNewCopy(const Entry& e, const fs::path& path) const
    {
        if (byFileNumber) {
            const auto number = fileNumber(path);
            return number && static_cast<std::uint64_t>(*number) == e.newCopy;
        }
        return contentDigest(path) == e.newCopy;
    }

    // Takes every target the one way the journal says: in, or back after a failure. Only
    // when each new copy is found, at its target or beside it, is it known which copy is
    // which; otherwise nothing is moved and the lines say so. Answers whether all is done,
    // with a line per target moved.
    bool finish(const fs::path& folder, SaveCalls& calls, std::vector<std::string>& lines) const
    {
        StagedSwap swap(calls);
        std::vector<bool> isNew;
        std::vector<std::string> lost;
        for (const Entry& e : entries) {
            StagedSwap::Unit unit{withSuffix(folder / e.target, kStagedSuffix), folder / e.target};
            const bool done = isNewCopy(e, unit.target);
            if (!done && !isNewCopy(e, unit.staged))
                lost.push_back(unit.target.string());
            isNew.push_back(done);
            swap.units_.push_back(unit);
        }
        if (!lost.empty()) {
            std::string text = "A swap cut short cannot be finished: the new copy of " + lost.front();
            for (std::size_t i = 1; i < lost.size(); ++i)
                text += ", " + lost[i];
            text += std::string(" is neither in its place nor beside it") +
                    (byFileNumber ? " by the file number an earlier version noted (the folder may have been copied)"
                                  : " (it was changed or removed since)") +
                    ". Every copy stays as it is:";
            const char* separator = " ";
            for (const StagedSwap::Unit& unit : swap.units_)
                for (const fs::path& copy : {unit.target, unit.staged, withSuffix(unit.target, kSetAsideSuffix)})
                    if (present(copy)) {
                        text += separator + ("\"" + copy.string() + "\"");
                        separator = ", ";
                    }
            lines.push_back(text + ". Keep the copies that belong together, then remove the others and \"" +
                            (folder / kSwapJournalName).string() + "\" by hand.");
            swap.units_.clear();
            return false;
        }
        bool whole = true;
        for (std::size_t i = 0; i < swap.units_.size(); ++i) {
            StagedSwap::Unit& unit = swap.units_[i];
            const fs::path aside = withSuffix(unit.target, kSetAsideSuffix);
            std::string error;
            if (forward) {
                if (isNew[i])
                    continue;
                error = swap.swapIn(unit);
                if (error.empty())
                    lines.push_back("Put the new " + unit.target.string() + " in place, which a cut short swap had left beside it.");
            } else {
                if (isNew[i])
                    unit.kind = present(unit.staged) ? StagedSwap::Kind::Exchanged
                                : present(aside)     ? StagedSwap::Kind::SetAside
                                                     : StagedSwap::Kind::Fresh;
                else if (!present(unit.target) && present(aside))
                    unit.kind = StagedSwap::Kind::SetAside; // between its two renames: only the second is undone
                else
                    continue; // the old one is in place, or there never was one
                if (isNew[i])
                    error = swap.putBack(unit);
                else if (calls.rename(aside, unit.target) != 0)
                    error = systemError(unit.target, errno);
                if (error.empty())
                    lines.push_back("Put back the old " + unit.target.string() + ", which a cut short swap had left aside.");
            }
            if (!error.empty()) {
                lines.push_back("Could not finish the swap of " + unit.target.string() + " that was cut short: " + error);
                whole = false;
            }
        }
        swap.units_.clear(); // what stays beside is the tidy's to remove
        return whole;
    }

private:
    static constexpr const char* kHeader = "brillor swap 2";
    static constexpr const char* kFileNumberHeader = "brillor swap";
};

StagedSwap::StagedSwap(SaveCalls& calls) : calls_(calls) {}

StagedSwap::~StagedSwap()
{
    if (committed_)
        finish();
    else
        discard();
}

fs::path StagedSwap::stage(const fs::path& target)
{
    const fs::path staged = withSuffix(target, kStagedSuffix);
    removeTree(calls_, staged);
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    units_.push_back({staged, target, Kind::Fresh});
    return staged;
}

std::string StagedSwap::swapIn(Unit& unit)
{
    if (!present(unit.target)) {
        if (calls_.rename(unit.staged, unit.target) != 0)
            return systemError(unit.target, errno);
        unit.kind = Kind::Fresh;
    } else if (calls_.exchange(unit.staged, unit.target) == 0) {
        unit.kind = Kind::Exchanged; // the old one now goes by the staged name
    } else {
        // No exchange on this file system: the old one steps aside first. A kill between the
        // two renames leaves only "<name>.old~", which recoverInterruptedSwaps puts back.
        const fs::path aside = withSuffix(unit.target, kSetAsideSuffix);
        if (std::string error = removeTree(calls_, aside); !error.empty())
            return "cannot remove " + error;
        if (calls_.rename(unit.target, aside) != 0)
            return systemError(unit.target, errno);
        if (calls_.rename(unit.staged, unit.target) != 0) {
            const int err = errno;
            calls_.rename(aside, unit.target);
            return systemError(unit.target, err);
        }
        unit.kind = Kind::SetAside;
    }
    // A failure here only risks the swap's durability, not the copies: it does not undo it.
    calls_.syncFolder(folderOf(unit.target));
    return {};
}

std::string StagedSwap::putBack(const Unit& unit)
{
    std::string error;
    switch (unit.kind) {
    case Kind::Fresh:
        if (calls_.rename(unit.target, unit.staged) != 0)
            error = systemError(unit.target, errno);
        break;
    case Kind::Exchanged:
        if (calls_.exchange(unit.staged, unit.target) != 0)
            error = systemError(unit.target, errno);
        break;
    case Kind::SetAside:
        if (calls_.rename(unit.target, unit.staged) != 0 ||
            calls_.rename(withSuffix(unit.target, kSetAsideSuffix), unit.target) != 0)
            error = systemError(unit.target, errno);
        break;
    }
    calls_.syncFolder(folderOf(unit.target));
    return error;
}

fs::path StagedSwap::journalPath() const
{
    fs::path folder = folderOf(units_.front().target);
    for (const Unit& unit : units_)
        while (!isWithin(unit.target, folder) && folder.has_relative_path())
            folder = folder.parent_path();
    return (folder.empty() ? fs::path(".") : folder) / kSwapJournalName;
}

std::string StagedSwap::writeJournal(bool forward)
{
    const fs::path file = journalPath();
    SwapJournal journal;
    journal.forward = forward;
    for (std::size_t i = 0; i < units_.size(); ++i)
        journal.entries.push_back({units_[i].target.lexically_relative(file.parent_path()), newCopies_[i]});
    return writeFileAtomically(file, journal.text(), calls_);
}

void StagedSwap::removeJournal()
{
    const fs::path file = journalPath();
    if (calls_.remove(file) != 0 && errno != ENOENT) {
        journalLeft_ = "The swap's journal " + systemError(file, errno) + " could not be removed; the next start removes it.";
        return;
    }
    calls_.syncFolder(file.parent_path());
    journaled_ = false;
}

std::string StagedSwap::commit()
{
    // One target is swapped in one step: it needs no journal.
    journaled_ = units_.size() > 1;
    if (journaled_) {
        newCopies_.clear();
        for (const Unit& unit : units_) {
            const auto digest = contentDigest(unit.staged);
            if (!digest) {
                journaled_ = false;
                discard();
                return "cannot read the new copy " + unit.staged.string();
            }
            newCopies_.push_back(*digest);
        }
        if (present(journalPath())) {
            journaled_ = false;
            discard();
            return "an earlier swap that was cut short is not finished: " + journalPath().string();
        }
        if (std::string error = writeJournal(true); !error.empty()) {
            // A journal that is not whole names nothing: the tidy leaves only a temporary file.
            calls_.remove(journalPath());
            journaled_ = false;
            discard();
            return error;
        }
    }
    for (swapped_ = 0; swapped_ < units_.size(); ++swapped_)
        if (std::string error = swapIn(units_[swapped_]); !error.empty()) {
            // Should this process die while putting back, the next start puts back the rest.
            if (journaled_)
                writeJournal(false);
            while (swapped_ > 0)
                putBack(units_[--swapped_]);
            if (journaled_)
                removeJournal();
            discard();
            return error;
        }
    committed_ = true;
    // Every new copy is in place: from here on the old copies are leftovers.
    if (journaled_)
        removeJournal();
    return {};
}

void StagedSwap::rollback()
{
    if (!committed_)
        return;
    journaled_ = units_.size() > 1 && writeJournal(false).empty();
    while (swapped_ > 0)
        putBack(units_[--swapped_]);
    if (journaled_)
        removeJournal();
    committed_ = false;
    discard();
}

std::vector<std::string> StagedSwap::finish()
{
    std::vector<std::string> left;
    if (committed_) {
        if (!journalLeft_.empty())
            left.push_back(journalLeft_);
        for (const Unit& unit : units_) {
            const fs::path old = unit.kind == Kind::Exchanged  ? unit.staged
                                 : unit.kind == Kind::SetAside ? withSuffix(unit.target, kSetAsideSuffix)
                                                               : fs::path();
            if (old.empty())
                continue;
            if (const std::string error = removeTree(calls_, old); !error.empty())
                left.push_back("The old copy " + old.string() + " could not be removed (" + error + "); it stays beside " +
                               unit.target.string() + ".");
        }
    }
    committed_ = false;
    journalLeft_.clear();
    units_.clear();
    swapped_ = 0;
    return left;
}

void StagedSwap::discard()
{
    if (committed_)
        return;
    for (const Unit& unit : units_)
        removeTree(calls_, unit.staged);
    units_.clear();
    swapped_ = 0;
}

bool isSwapWorkingName(std::string_view name)
{
    const auto endsWith = [&](std::string_view tail) {
        return name.size() >= tail.size() &&
               std::equal(tail.begin(), tail.end(), name.end() - static_cast<std::ptrdiff_t>(tail.size()),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                      std::tolower(static_cast<unsigned char>(b)); });
    };
    return endsWith(kStagedSuffix) || endsWith(kSetAsideSuffix) ||
           (name.size() == std::strlen(kSwapJournalName) && endsWith(kSwapJournalName));
}

bool unfinishedSwapIn(const fs::path& folder) { return present(folder / kSwapJournalName); }

std::vector<std::string> recoverInterruptedSwaps(const fs::path& folder, SaveCalls& calls)
{
    std::vector<std::string> lines;
    const fs::path journalFile = folder / kSwapJournalName;
    if (present(journalFile)) {
        const auto journal = SwapJournal::read(journalFile);
        if (!journal) {
            lines.push_back("The journal " + journalFile.string() +
                            " of a cut short swap cannot be read; it and the copies beside the show stay as they are.");
            return lines;
        }
        if (!journal->finish(folder, calls, lines))
            return lines; // the next start tries again; until then nothing beside is a leftover
        if (calls.remove(journalFile) != 0) {
            lines.push_back("The journal " + systemError(journalFile, errno) + " of a finished swap could not be removed.");
            return lines;
        }
        calls.syncFolder(folder);
    }

    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.ends_with(kStagedSuffix) || name.ends_with(kSetAsideSuffix))
            found.push_back(it->path());
    }
    for (const fs::path& path : found) {
        const std::string name = path.filename().string();
        const bool setAside = name.ends_with(kSetAsideSuffix);
        const fs::path partner = folder / name.substr(0, name.size() - std::strlen(setAside ? kSetAsideSuffix : kStagedSuffix));
        if (setAside && !present(partner)) {
            const bool moved = calls.rename(path, partner) == 0;
            lines.push_back(!moved ? "Could not put back " + path.string() + " as " + systemError(partner, errno)
                                   : "Put back " + partner.string() + " from " + path.string() +
                                         ", which a cut short swap had left.");
        } else if (const std::string error = removeTree(calls, path); !error.empty()) {
            lines.push_back("The leftover " + path.string() + " of a cut short swap could not be removed: " + error);
        } else {
            lines.push_back("Removed the leftover " + path.string() + " of a cut short swap.");
        }
    }
    return lines;
}

} // namespace brillor
