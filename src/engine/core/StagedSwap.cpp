#include "engine/core/StagedSwap.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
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

// What the tidy says of a journal it cannot follow: the copies it keeps and what the
// operator does with them.
std::string everyCopyStays(const fs::path& journal, const std::vector<fs::path>& copies)
{
    if (copies.empty())
        return "No copy lies beside its place: remove \"" + journal.string() + "\" by hand.";
    std::string text = "Every copy stays as it is, so the show may be partly old and partly new:";
    const char* separator = " ";
    for (const fs::path& copy : copies) {
        text += separator + ("\"" + copy.string() + "\"");
        separator = ", ";
    }
    return text + ". A copy beside its place bears the place's name with \"" + kStagedSuffix + "\" or \"" +
           kSetAsideSuffix + "\" added. Keep the copies that belong together, then remove the others and \"" +
           journal.string() + "\" by hand.";
}

// The copies that stand beside their places in folder and in the folders right below it
// (links are not followed): where the targets of a journal in folder lie.
std::vector<fs::path> copiesBesideTheirPlaces(const fs::path& folder)
{
    std::vector<fs::path> found;
    std::vector<fs::path> below;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (isSwapCopyName(name))
            found.push_back(it->path());
        else if (!it->is_symlink(typeError) && it->is_directory(typeError))
            below.push_back(it->path());
    }
    for (const fs::path& sub : below)
        for (fs::directory_iterator it(sub, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (isSwapCopyName(name))
                found.push_back(it->path());
        }
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

// The journal of a swap of several targets: which way it goes, per target its path (relative
// to the journal's folder) and the digest of its new copy, and an end mark with the count of
// targets. Lengths go before the paths, so no character of a name can break a line. The
// digest, not where the copy lies on the disk, tells the new copy from the old one: a program
// folder copied file by file (to another computer, or back from a backup) between a kill and
// the next start keeps it.
//
// Only a journal whole to its end mark is followed. One cut short (a damaged disk, a copy of
// the folder interrupted) would name only some of the targets, and the tidy would then take
// the new copies of the others for leftovers; the journals of earlier versions, which had no
// end mark, are read the same way: not at all, and every copy stays.
class SwapJournal {
public:
    struct Entry {
        fs::path target;
        std::uint64_t newCopy = 0;
    };
    bool forward = true;
    std::vector<Entry> entries;

    std::string text() const
    {
        std::string out = std::string(kHeader) + "\n" + (forward ? "in" : "back") + "\n";
        for (const Entry& e : entries) {
            const std::string name = e.target.generic_string();
            out += std::to_string(e.newCopy) + " " + std::to_string(name.size()) + " " + name + "\n";
        }
        return out + kEndMark + std::to_string(entries.size()) + "\n";
    }

    // The journal in file, or why it cannot be followed.
    static std::optional<SwapJournal> read(const fs::path& file, std::string& why)
    {
        struct stat st {};
        if (::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > kLargest) {
            why = "it is far larger than a journal";
            return std::nullopt;
        }
        std::string bytes;
        try {
            bytes = readRegularFile(file);
        } catch (const std::exception& e) {
            why = e.what();
            return std::nullopt;
        }
        Reader in{bytes};
        SwapJournal journal;
        if (!in.line(kHeader)) {
            why = "it is not a journal this version writes";
            return std::nullopt;
        }
        if (in.line("in"))
            journal.forward = true;
        else if (in.line("back"))
            journal.forward = false;
        else
            return damaged(why);
        while (!in.atEnd() && !in.startsWith(kEndMark)) {
            const auto number = in.number(std::numeric_limits<std::uint64_t>::max());
            if (!number || !in.take(' '))
                return damaged(why);
            // A length runs to the end of the journal at most.
            const auto length = in.number(in.left());
            if (!length || !in.take(' '))
                return damaged(why);
            const std::string_view name = in.bytes(static_cast<std::size_t>(*length));
            if (!in.take('\n'))
                return damaged(why);
            if (!isNameWithin(name)) {
                why = "it names a place outside its folder";
                return std::nullopt;
            }
            journal.entries.push_back({fs::path(std::string(name)), *number});
        }
        if (!in.skip(kEndMark)) {
            why = "it is cut short: its end mark is missing";
            return std::nullopt;
        }
        const auto count = in.number(std::numeric_limits<std::uint64_t>::max());
        if (!count || !in.take('\n') || !in.atEnd())
            return damaged(why);
        if (*count != journal.entries.size() || journal.entries.empty()) {
            why = "its end mark counts " + std::to_string(*count) + " targets, and it names " +
                  std::to_string(journal.entries.size());
            return std::nullopt;
        }
        return journal;
    }

    // Whether the copy at path is the new copy the entry names.
    static bool isNewCopy(const Entry& e, const fs::path& path) { return contentDigest(path) == e.newCopy; }

    // Takes every target the one way the journal says: in, or back after a failure. Only
    // when each new copy is found, at its target or beside it, is it known which copy is
    // which; otherwise nothing is moved and the lines say so. A swap of which no copy stays
    // beside any target is over, whatever the targets hold now: it finished, and the
    // operator may have saved into the new copies since. Answers whether all is done, with a
    // line per target moved.
    bool finish(const fs::path& folder, SaveCalls& calls, std::vector<std::string>& lines) const
    {
        StagedSwap swap(calls);
        for (const Entry& e : entries)
            swap.units_.push_back({withSuffix(folder / e.target, kStagedSuffix), folder / e.target});
        const bool over = std::none_of(swap.units_.begin(), swap.units_.end(), [](const StagedSwap::Unit& unit) {
            return present(unit.staged) || present(withSuffix(unit.target, kSetAsideSuffix));
        });
        if (over) {
            lines.push_back("The swap that \"" + (folder / kSwapJournalName).string() +
                            "\" names had finished: no copy of it stays beside its places. The journal goes.");
            swap.units_.clear();
            return true;
        }
        std::vector<bool> isNew;
        std::vector<std::string> lost;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const StagedSwap::Unit& unit = swap.units_[i];
            const bool done = isNewCopy(entries[i], unit.target);
            if (!done && !isNewCopy(entries[i], unit.staged))
                lost.push_back(unit.target.string());
            isNew.push_back(done);
        }
        if (!lost.empty()) {
            std::string text = "A swap cut short cannot be finished: the new copy of " + lost.front();
            for (std::size_t i = 1; i < lost.size(); ++i)
                text += ", " + lost[i];
            std::vector<fs::path> copies;
            for (const StagedSwap::Unit& unit : swap.units_)
                for (const fs::path& copy : {unit.target, unit.staged, withSuffix(unit.target, kSetAsideSuffix)})
                    if (present(copy))
                        copies.push_back(copy);
            lines.push_back(text + " is neither in its place nor beside it (it was changed or removed since). " +
                            everyCopyStays(folder / kSwapJournalName, copies));
            swap.units_.clear();
            return false;
        }
        bool whole = true;
        std::vector<Entry> left; // the targets still to take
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
                left.push_back(entries[i]);
                whole = false;
            }
        }
        // What was taken stays taken: the journal names only what is left. Written into
        // before the next start (zel.ini, the show's sequences), a target taken already no
        // longer holds what the journal noted of its copies, and the whole swap would look
        // lost. Should this write fail, the journal stays as it was, to be followed again.
        if (!whole && left.size() < entries.size()) {
            SwapJournal rest;
            rest.forward = forward;
            rest.entries = std::move(left);
            writeFileAtomically(folder / kSwapJournalName, rest.text(), calls);
        }
        if (!whole)
            lines.push_back("Every copy stays beside its place, and \"" + (folder / kSwapJournalName).string() +
                            "\" with them, until a start can finish the swap: make sure the program folder can be "
                            "written to (free space, permissions), then start the program again.");
        swap.units_.clear(); // what stays beside is the tidy's to remove
        return whole;
    }

private:
    static constexpr const char* kHeader = "brillor swap 3";
    static constexpr const char* kEndMark = "end ";
    // A journal names a few files and folders: it stays far below this.
    static constexpr off_t kLargest = 1 << 20;

    static std::optional<SwapJournal> damaged(std::string& why)
    {
        why = "it is damaged";
        return std::nullopt;
    }

    // A name the journal may hold: relative, every part a plain name (no "..", no NUL).
    static bool isNameWithin(std::string_view name)
    {
        if (name.empty() || name.find('\0') != std::string_view::npos)
            return false;
        const fs::path path{std::string(name)};
        if (path.has_root_name() || path.has_root_directory())
            return false;
        return std::none_of(path.begin(), path.end(),
                            [](const fs::path& part) { return part.empty() || part == "." || part == ".."; });
    }

    // Walks the journal's bytes; every length it is asked for is bounded by what is left.
    struct Reader {
        std::string_view text;
        std::size_t at = 0;

        bool atEnd() const { return at == text.size(); }
        std::size_t left() const { return text.size() - at; }
        bool startsWith(std::string_view s) const { return text.substr(at).starts_with(s); }
        bool skip(std::string_view s)
        {
            if (!startsWith(s))
                return false;
            at += s.size();
            return true;
        }
        bool take(char c) { return skip(std::string_view(&c, 1)); }
        bool line(std::string_view s)
        {
            const std::size_t was = at;
            if (skip(s) && take('\n'))
                return true;
            at = was;
            return false;
        }
        std::string_view bytes(std::size_t n)
        {
            n = std::min(n, left());
            const std::string_view out = text.substr(at, n);
            at += n;
            return out;
        }
        // Decimal digits, without a sign, up to most.
        std::optional<std::uint64_t> number(std::uint64_t most)
        {
            const std::size_t was = at;
            std::uint64_t value = 0;
            while (!atEnd() && text[at] >= '0' && text[at] <= '9') {
                const auto digit = static_cast<std::uint64_t>(text[at] - '0');
                if (digit > most || value > (most - digit) / 10)
                    return std::nullopt;
                value = value * 10 + digit;
                ++at;
            }
            if (at == was)
                return std::nullopt;
            return value;
        }
    };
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
        // Each answer is made before discard() empties the list it names.
        for (const Unit& unit : units_) {
            const auto digest = contentDigest(unit.staged);
            if (!digest) {
                const std::string error = "cannot read the new copy " + unit.staged.string();
                journaled_ = false;
                discard();
                return error;
            }
            newCopies_.push_back(*digest);
        }
        if (const fs::path earlier = journalPath(); present(earlier)) {
            journaled_ = false;
            discard();
            return unfinishedSwapRefusal(earlier);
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

bool unfinishedSwapIn(const fs::path& folder) { return present(folder / kSwapJournalName); }

std::string unfinishedSwapRefusal(const fs::path& journal)
{
    return "an earlier save or restore that was cut short is not finished: its journal \"" + journal.string() +
           "\" is still there, so nothing was changed. Close the program and start it again to finish it; should "
           "the start say it cannot, sort the copies it names as it says and remove that journal by hand, then try "
           "again.";
}

std::vector<std::string> recoverInterruptedSwaps(const fs::path& folder, SaveCalls& calls)
{
    std::vector<std::string> lines;
    const fs::path journalFile = folder / kSwapJournalName;
    if (present(journalFile)) {
        // Nothing a journal holds may stop the start: whatever goes wrong with it, it stays,
        // every copy stays, and the lines say so.
        try {
            std::string why;
            const auto journal = SwapJournal::read(journalFile, why);
            if (!journal) {
                lines.push_back("The journal \"" + journalFile.string() + "\" of a swap cut short cannot be read (" +
                                why + "), so which copies belong together is not known. " +
                                everyCopyStays(journalFile, copiesBesideTheirPlaces(folder)));
                return lines;
            }
            if (!journal->finish(folder, calls, lines))
                return lines; // the next start tries again; until then nothing beside is a leftover
        } catch (const std::exception& e) {
            lines.push_back("The journal \"" + journalFile.string() + "\" of a swap cut short could not be followed (" +
                            e.what() + "). " + everyCopyStays(journalFile, copiesBesideTheirPlaces(folder)));
            return lines;
        }
        if (calls.remove(journalFile) != 0) {
            lines.push_back("The journal " + systemError(journalFile, errno) +
                            " of a finished swap could not be removed. The show is whole; remove the journal by hand, "
                            "or the next start removes it.");
            return lines;
        }
        calls.syncFolder(folder);
    }

    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (isSwapCopyName(name))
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
