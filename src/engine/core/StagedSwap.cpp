#include "engine/core/StagedSwap.h"

#include "engine/core/TextHelpers.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <set>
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

// Digests of the copies a tidy looks at, each read once however often it asks.
class CopyDigests {
public:
    std::optional<std::uint64_t> of(const fs::path& path)
    {
        const auto [at, fresh] = known_.try_emplace(path);
        if (fresh)
            at->second = contentDigest(path);
        return at->second;
    }

private:
    std::map<fs::path, std::optional<std::uint64_t>> known_;
};

std::string quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<fs::path>& paths)
{
    std::string text;
    for (std::size_t i = 0; i < paths.size(); ++i)
        text += (i == 0 ? "" : i + 1 == paths.size() ? " and " : ", ") + quoted(paths[i]);
    return text;
}

// The place a copy beside its place stands for: its name without the suffix.
fs::path placeOf(const fs::path& copy)
{
    const std::string name = copy.filename().string();
    const std::size_t suffix = std::strlen(name.ends_with(kSetAsideSuffix) ? kSetAsideSuffix : kStagedSuffix);
    return copy.parent_path() / name.substr(0, name.size() - suffix);
}

// The folders where the copies of a swap whose journal lies in folder stand: folder, the
// folders right below it (links are not followed) and those of the targets it names.
std::vector<fs::path> swapFolders(const fs::path& folder, const std::vector<fs::path>& targets)
{
    std::vector<fs::path> folders{folder};
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!isSwapCopyName(it->path().filename().string()) && !it->is_symlink(typeError) &&
            it->is_directory(typeError))
            folders.push_back(it->path());
    }
    for (const fs::path& target : targets)
        folders.push_back(target.parent_path());
    std::sort(folders.begin(), folders.end());
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    return folders;
}

// The copies a swap leaves ("<name>.new~", "<name>.old~") that stand in folders, not below.
std::vector<fs::path> swapCopiesIn(const std::vector<fs::path>& folders)
{
    std::vector<fs::path> found;
    for (const fs::path& folder : folders) {
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (isSwapCopyName(it->path().filename().string()))
                found.push_back(it->path());
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// What a tidy knows of the copies of a target: the digests its new copy and its old one may
// hold (one each for a target the journal names; for another, any its journal holds).
struct Known {
    std::vector<std::uint64_t> newCopies;
    std::vector<std::uint64_t> oldCopies;
    bool hadNoOld = false; // the journal says the target was not there before the swap
};

bool among(const std::vector<std::uint64_t>& digests, std::optional<std::uint64_t> digest)
{
    return digest && std::find(digests.begin(), digests.end(), *digest) != digests.end();
}

// One line for the operator on a target of a swap the tidy leaves as it is: which of its
// copies holds the new show and which the old one, and what makes the target the version
// the swap was going to (the new one; the old one for a swap that was putting back).
std::string partLine(const fs::path& place, const Known& known, bool forward, CopyDigests& digests)
{
    std::vector<fs::path> copies;
    for (const fs::path& copy : {place, withSuffix(place, kStagedSuffix), withSuffix(place, kSetAsideSuffix)})
        if (present(copy))
            copies.push_back(copy);
    if (copies.empty())
        return "- No copy of " + quoted(place) + " stands: nothing to do.";
    std::optional<std::size_t> newAt;
    std::optional<std::size_t> oldAt;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const auto digest = digests.of(copies[i]);
        if (!newAt && among(known.newCopies, digest))
            newAt = i;
        else if (!oldAt && among(known.oldCopies, digest))
            oldAt = i;
    }
    // Of two copies, one known for what it holds, the other is the other version, changed
    // since; so is the only copy of a target that was not there before.
    bool newChanged = false;
    bool oldChanged = false;
    if (copies.size() == 2 && newAt && !oldAt && !known.hadNoOld) {
        oldAt = 1 - *newAt;
        oldChanged = true;
    } else if (copies.size() == 2 && oldAt && !newAt) {
        newAt = 1 - *oldAt;
        newChanged = true;
    } else if (copies.size() == 1 && !newAt && !oldAt && known.hadNoOld) {
        newAt = 0;
        newChanged = true;
    }
    std::vector<fs::path> unknown;
    for (std::size_t i = 0; i < copies.size(); ++i)
        if (i != newAt && i != oldAt)
            unknown.push_back(copies[i]);
    const auto named = [&](std::size_t i, bool changed) {
        return quoted(copies[i]) + (changed ? " (changed since)" : "");
    };

    std::string text;
    if (newAt)
        text = named(*newAt, newChanged) + " holds the new show";
    if (oldAt && newAt)
        text += ", " + named(*oldAt, oldChanged) + " the old one";
    else if (oldAt)
        text = named(*oldAt, oldChanged) + " holds the old show";
    else if (newAt && known.hadNoOld)
        text += ", and there was none before";
    const std::optional<std::size_t> keep = forward ? newAt : oldAt;
    const bool removeAll = !forward && known.hadNoOld;
    if (!unknown.empty()) {
        const bool told = keep || removeAll;
        const std::string which =
            told ? listed(unknown) + (unknown.size() == 1 ? " holds neither" : " hold neither")
            : unknown.size() == 1
                ? "whether " + quoted(unknown[0]) + " holds the new show or the old one cannot be told (changed since)"
                : "which of " + listed(unknown) + " holds the " + (forward ? "new" : "old") +
                      " show cannot be told (changed since)";
        text += (text.empty() ? "" : "; ") + which;
    }
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));

    std::string action;
    if (removeAll) {
        action = "remove " + listed(copies);
    } else if (!keep) {
        const std::string wanted = std::string("the ") + (forward ? "new" : "old") + " show";
        const std::string name = "\"" + place.filename().string() + "\"";
        action = copies.size() == 1 ? "keep it as " + name + " if it holds " + wanted + ", else remove it"
                                    : "keep the one that holds " + wanted + " as " + name + " and remove the rest";
    } else {
        std::vector<fs::path> others;
        for (std::size_t i = 0; i < copies.size(); ++i)
            if (i != *keep)
                others.push_back(copies[i]);
        const std::string removal = others.empty() ? "" : "remove " + listed(others);
        if (copies[*keep] == place)
            action = others.empty() ? "nothing to do" : removal;
        else
            action = (removal.empty() ? "" : removal + ", then ") + "rename " + quoted(copies[*keep]) + " to \"" +
                     place.filename().string() + "\"";
    }
    return "- " + text + ": " + action + ".";
}

// The targets a tidy tells of: those its journal names, with what the journal knows of each,
// then the places of the other copies found in its folders, with all the journal knows.
std::vector<std::pair<fs::path, Known>> partsToTell(const std::vector<std::pair<fs::path, Known>>& named,
                                                    const Known& pool, const std::vector<fs::path>& found)
{
    std::vector<std::pair<fs::path, Known>> parts = named;
    for (const fs::path& copy : found) {
        const fs::path place = placeOf(copy);
        if (std::none_of(parts.begin(), parts.end(), [&](const auto& part) { return part.first == place; }))
            parts.emplace_back(place, pool);
    }
    return parts;
}

// The lines of a journal the tidy keeps: why, then one line per target: which copy holds
// what and what to do, so that doing it makes every target the one way.
std::vector<std::string> keptLines(const std::string& why, const fs::path& journal,
                                   const std::vector<std::pair<fs::path, Known>>& parts, bool forward,
                                   CopyDigests& digests)
{
    std::vector<std::string> lines{why + " Every copy stays as it is, so the show may be partly old and partly new."};
    if (parts.empty()) {
        lines.push_back("No copy lies beside its place: remove " + quoted(journal) + " by hand.");
        return lines;
    }
    lines.push_back(std::string("To make the show whole ") + (forward ? "and new" : "as it was before the save") +
                    ", do what the line of each part says, then remove " + quoted(journal) + " by hand:");
    for (const auto& [place, known] : parts)
        lines.push_back(partLine(place, known, forward, digests));
    return lines;
}

} // namespace

// The journal of a swap of several targets: which way it goes, per target its path (relative
// to the journal's folder) and the digests of its new copy and its old one ("-" where there
// was none, "?" where it could not be read), and an end mark with the count of targets.
// Lengths go before the paths, so no character of a name can break a line. The digests, not
// where the copies lie on the disk, tell the new copy from the old one: a program folder
// copied file by file (to another computer, or back from a backup) between a kill and the
// next start keeps them.
//
// Only a journal whole to its end mark is followed. One cut short (a damaged disk, a copy of
// the folder interrupted) would name only some of the targets, and the tidy would then take
// the new copies of the others for leftovers; journals older than the previous version's
// (which is followed, without the old copies' digests) had no end mark and are read the same
// way: not at all, and every copy stays. Whatever digests such a journal still holds tell the
// operator which copy is which.
class SwapJournal {
public:
    struct Entry {
        fs::path target;
        std::uint64_t newCopy = 0;
        bool hadOld = true;
        std::optional<std::uint64_t> oldCopy;

        Known known() const
        {
            Known k{{newCopy}, {}, !hadOld};
            if (oldCopy)
                k.oldCopies.push_back(*oldCopy);
            return k;
        }
    };
    bool forward = true;
    std::vector<Entry> entries;

    std::string text() const
    {
        std::string out = std::string(kHeader) + "\n" + (forward ? "in" : "back") + "\n";
        for (const Entry& e : entries) {
            const std::string name = e.target.generic_string();
            const std::string old = !e.hadOld ? "-" : e.oldCopy ? std::to_string(*e.oldCopy) : "?";
            out += std::to_string(e.newCopy) + " " + old + " " + std::to_string(name.size()) + " " + name + "\n";
        }
        return out + kEndMark + std::to_string(entries.size()) + "\n";
    }

    // What a start can do with the journal in folder, found without moving anything.
    struct Assessment;
    static Assessment assess(const fs::path& folder, const LinkedFolders& linked);

    // Takes every target the one way the journal says: in, or back after a failure; isNew
    // says of each whether its new copy is in place. Answers whether all is done, with a
    // line per target moved.
    bool take(const fs::path& folder, const std::vector<bool>& isNew, SaveCalls& calls,
              std::vector<std::string>& lines) const
    {
        StagedSwap swap(calls);
        for (const Entry& e : entries)
            swap.units_.push_back({withSuffix(folder / e.target, kStagedSuffix), folder / e.target});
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
    static constexpr const char* kHeader = "brillor swap 4";
    // The previous version's journal: the same, without the old copies' digests.
    static constexpr const char* kHeaderWithoutOld = "brillor swap 3";
    static constexpr const char* kEndMark = "end ";
    // A journal names a few files and folders: it stays far below this.
    static constexpr off_t kLargest = 1 << 20;

    // The bytes of the journal in file, or why they cannot be read.
    static std::optional<std::string> bytesOf(const fs::path& file, std::string& why)
    {
        struct stat st {};
        if (::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > kLargest) {
            why = "it is far larger than a journal";
            return std::nullopt;
        }
        try {
            return readRegularFile(file);
        } catch (const std::exception& e) {
            why = e.what();
            return std::nullopt;
        }
    }

    // The journal bytes hold, its names checked against folder, or why it cannot be followed.
    static std::optional<SwapJournal> parse(std::string_view bytes, const fs::path& folder,
                                            const LinkedFolders& linked, std::string& why)
    {
        Reader in{bytes};
        SwapJournal journal;
        bool withOld = true;
        if (in.line(kHeaderWithoutOld)) {
            withOld = false;
        } else if (!in.line(kHeader)) {
            why = "it is not a journal this version writes";
            return std::nullopt;
        }
        if (in.line("in"))
            journal.forward = true;
        else if (in.line("back"))
            journal.forward = false;
        else
            return damaged(why);
        std::set<fs::path> places;
        while (!in.atEnd() && !in.startsWith(kEndMark)) {
            Entry entry;
            const auto number = in.number(std::numeric_limits<std::uint64_t>::max());
            if (!number || !in.take(' '))
                return damaged(why);
            entry.newCopy = *number;
            if (withOld) {
                if (in.take('-')) {
                    entry.hadOld = false;
                } else if (!in.take('?')) {
                    entry.oldCopy = in.number(std::numeric_limits<std::uint64_t>::max());
                    if (!entry.oldCopy)
                        return damaged(why);
                }
                if (!in.take(' '))
                    return damaged(why);
            }
            // A length runs to the end of the journal at most.
            const auto length = in.number(in.left());
            if (!length || !in.take(' '))
                return damaged(why);
            const std::string_view name = in.bytes(static_cast<std::size_t>(*length));
            if (!in.take('\n'))
                return damaged(why);
            if (std::string problem = nameProblem(name, folder, linked, places); !problem.empty()) {
                why = std::move(problem);
                return std::nullopt;
            }
            entry.target = fs::path(std::string(name));
            journal.entries.push_back(std::move(entry));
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

    // What the bytes of a journal that cannot be followed still tell: the digests at the
    // starts of its lines, and which way it went. A digest names its copy whatever befell the
    // rest of the journal; one the damage made up matches no copy.
    static Known salvage(std::string_view bytes, bool& forward)
    {
        Known known;
        Reader in{bytes};
        const std::size_t second = bytes.find('\n');
        forward = second == std::string_view::npos || !bytes.substr(second + 1).starts_with("back\n");
        while (!in.atEnd()) {
            if (const auto newCopy = in.number(std::numeric_limits<std::uint64_t>::max())) {
                known.newCopies.push_back(*newCopy);
                if (in.take(' '))
                    if (const auto oldCopy = in.number(std::numeric_limits<std::uint64_t>::max()))
                        known.oldCopies.push_back(*oldCopy);
            }
            const std::size_t next = bytes.find('\n', in.at);
            if (next == std::string_view::npos)
                break;
            in.at = next + 1;
        }
        return known;
    }

    static std::optional<SwapJournal> damaged(std::string& why)
    {
        why = "it is damaged";
        return std::nullopt;
    }

    // Why name cannot be a target of a journal in folder, empty when it can: a target is named
    // once, relative, every part of it a plain name, and lies in folder (see resolvedPlace).
    static std::string nameProblem(std::string_view name, const fs::path& folder, const LinkedFolders& linked,
                                   std::set<fs::path>& places)
    {
        if (name.find('\0') != std::string_view::npos)
            return "it is damaged: a name in it holds a NUL character";
        const fs::path path{std::string(name)};
        if (path.has_root_name() || path.has_root_directory() ||
            std::any_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; }))
            return "it names a place outside its folder";
        if (name.empty() ||
            std::any_of(path.begin(), path.end(), [](const fs::path& part) { return part.empty() || part == "."; }))
            return "it is damaged: it holds a name that is not a plain path";
        const std::optional<fs::path> place = resolvedPlace(folder, path, linked);
        if (!place)
            return "it names a place outside its folder: \"" + std::string(name) +
                   "\" leads through a link to somewhere else";
        if (!places.insert(*place).second)
            return "it is damaged: it names \"" + std::string(name) + "\" twice";
        return {};
    }

    // Where name leads from folder, every link in its folder part followed: there the swap
    // renames. It must lie in folder as folder itself resolves (so a journal's folder that is
    // a link holds its names), or, for a name that begins with one of the linked folders, in
    // that one as it resolves. None when it lies elsewhere or a link on the way leads nowhere.
    static std::optional<fs::path> resolvedPlace(const fs::path& folder, const fs::path& name,
                                                 const LinkedFolders& linked)
    {
        const fs::path first = *name.begin();
        const bool throughLinked =
            std::next(name.begin()) != name.end() &&
            std::any_of(linked.begin(), linked.end(),
                        [&](const std::string& f) { return equalsIgnoringCase(f, first.string()); });
        std::error_code ec;
        fs::path walked = folder;
        for (auto part = name.begin(); std::next(part) != name.end(); ++part) {
            walked /= *part;
            if (fs::is_symlink(fs::symlink_status(walked, ec))) {
                (void)fs::canonical(walked, ec);
                if (ec)
                    return std::nullopt;
            }
        }
        const fs::path realFolder = fs::weakly_canonical(throughLinked ? folder / first : folder, ec);
        if (ec)
            return std::nullopt;
        const fs::path realPlace = fs::weakly_canonical((folder / name).parent_path(), ec);
        if (ec || !isWithin(realPlace, realFolder))
            return std::nullopt;
        return realPlace / name.filename();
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

struct SwapJournal::Assessment {
    enum class Outcome { Finished, Take, Keep };
    Outcome outcome = Outcome::Keep;
    std::optional<SwapJournal> journal;
    std::vector<bool> isNew; // for Take, per target: its new copy is in place
    std::vector<std::string> lines; // for Finished and Keep
};

SwapJournal::Assessment SwapJournal::assess(const fs::path& folder, const LinkedFolders& linked)
{
    Assessment a;
    const fs::path file = folder / kSwapJournalName;
    CopyDigests digests;
    std::string why;
    const std::optional<std::string> bytes = bytesOf(file, why);
    if (bytes)
        a.journal = parse(*bytes, folder, linked, why);
    if (!a.journal) {
        bool forward = true;
        const Known pool = bytes ? salvage(*bytes, forward) : Known{};
        a.lines = keptLines("The journal " + quoted(file) + " of a swap cut short cannot be read (" + why +
                                "), so this start moves nothing.",
                            file, partsToTell({}, pool, swapCopiesIn(swapFolders(folder, {}))), forward, digests);
        return a;
    }
    const SwapJournal& journal = *a.journal;
    std::vector<fs::path> targets;
    std::vector<std::pair<fs::path, Known>> named;
    Known pool;
    for (const Entry& e : journal.entries) {
        targets.push_back(folder / e.target);
        named.emplace_back(targets.back(), e.known());
        pool.newCopies.push_back(e.newCopy);
        if (e.oldCopy)
            pool.oldCopies.push_back(*e.oldCopy);
    }
    const std::vector<fs::path> found = swapCopiesIn(swapFolders(folder, targets));
    const auto keep = [&](const std::string& why) {
        a.outcome = Assessment::Outcome::Keep;
        a.lines = keptLines(why, file, partsToTell(named, pool, found), journal.forward, digests);
        return a;
    };
    // A swap of which no copy stays beside any target is over, whatever the targets hold
    // now: it finished, and the operator may have saved into the new copies since. But
    // copies a swap leaves standing in its folders all the same mean the journal may not
    // be the one of their swap (another folder's, or damaged in its names): none of them
    // is a leftover then.
    const bool beside = std::any_of(targets.begin(), targets.end(), [](const fs::path& target) {
        return present(withSuffix(target, kStagedSuffix)) || present(withSuffix(target, kSetAsideSuffix));
    });
    if (!beside && found.empty()) {
        a.outcome = Assessment::Outcome::Finished;
        a.lines.push_back("The swap that " + quoted(file) +
                          " names had finished: no copy of it stays beside its places. The journal goes.");
        return a;
    }
    if (!beside)
        return keep("The journal " + quoted(file) +
                    " names no place beside which a copy of its swap stays, yet copies a swap leaves stand in its "
                    "folders: it may be another folder's journal, or damaged, so this start moves nothing.");
    // Only when each new copy is found, at its target or beside it, is it known which copy
    // is which.
    std::vector<fs::path> lost;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const bool done = digests.of(targets[i]) == journal.entries[i].newCopy;
        if (!done && digests.of(withSuffix(targets[i], kStagedSuffix)) != journal.entries[i].newCopy)
            lost.push_back(targets[i]);
        a.isNew.push_back(done);
    }
    if (!lost.empty()) {
        std::string text = "A swap cut short cannot be finished: the new copy of " + lost.front().string();
        for (std::size_t i = 1; i < lost.size(); ++i)
            text += ", " + lost[i].string();
        return keep(text + " is neither in its place nor beside it (it was changed or removed since), so this "
                           "start moves nothing.");
    }
    a.outcome = Assessment::Outcome::Take;
    return a;
}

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
        journal.entries.push_back({units_[i].target.lexically_relative(file.parent_path()), noted_[i].newCopy,
                                   noted_[i].hadOld, noted_[i].oldCopy});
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
        noted_.clear();
        // Each answer is made before discard() empties the list it names.
        for (const Unit& unit : units_) {
            const auto digest = contentDigest(unit.staged);
            if (!digest) {
                const std::string error = "cannot read the new copy " + unit.staged.string();
                journaled_ = false;
                discard();
                return error;
            }
            // The old one's digest only tells the operator which copy is which, should the
            // swap be cut short and a new copy change: one that cannot be read is not an error.
            const bool hadOld = present(unit.target);
            noted_.push_back({*digest, hadOld, hadOld ? contentDigest(unit.target) : std::nullopt});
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

std::string swapLinesText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : line.starts_with("- ") ? "\n" : "\n\n") + line;
    return text;
}

std::string unfinishedSwapRefusal(const fs::path& journal, const LinkedFolders& linked)
{
    const std::string text = "An earlier save or restore that was cut short is not finished: its journal " +
                             quoted(journal) + " is still there, so nothing was changed.";
    const std::string sortByHand = " Sort the copies beside their places (their names end in \"" +
                                   std::string(kStagedSuffix) + "\" or \"" + kSetAsideSuffix + "\") and remove " +
                                   quoted(journal) + " by hand, then try again.";
    try {
        const SwapJournal::Assessment a = SwapJournal::assess(journal.parent_path(), linked);
        switch (a.outcome) {
        case SwapJournal::Assessment::Outcome::Finished:
            return text + " Its swap had finished: close the program and start it again, which removes the journal, "
                          "then try again.";
        case SwapJournal::Assessment::Outcome::Take:
            return text + " Close the program and start it again, which finishes it, then try again.";
        case SwapJournal::Assessment::Outcome::Keep:
            return text + " A start cannot finish it:\n\n" + swapLinesText(a.lines) + "\n\nThen try again.";
        }
    } catch (const std::exception& e) {
        return text + " It cannot be followed (" + e.what() + ")." + sortByHand;
    }
    return text + sortByHand;
}

std::vector<std::string> recoverInterruptedSwaps(const fs::path& folder, const LinkedFolders& linked, SaveCalls& calls)
{
    std::vector<std::string> lines;
    const fs::path journalFile = folder / kSwapJournalName;
    if (present(journalFile)) {
        // Nothing a journal holds may stop the start: whatever goes wrong with it, it stays,
        // every copy stays, and the lines say so.
        try {
            SwapJournal::Assessment a = SwapJournal::assess(folder, linked);
            lines = std::move(a.lines);
            // Until a start finishes it, nothing beside its targets is a leftover.
            if (a.outcome == SwapJournal::Assessment::Outcome::Keep ||
                (a.outcome == SwapJournal::Assessment::Outcome::Take && !a.journal->take(folder, a.isNew, calls, lines)))
                return lines;
        } catch (const std::exception& e) {
            lines.push_back("The journal " + quoted(journalFile) + " of a swap cut short could not be followed (" +
                            e.what() + "). Every copy stays as it is, so the show may be partly old and partly new: "
                            "sort the copies beside their places (their names end in \"" + kStagedSuffix + "\" or \"" +
                            kSetAsideSuffix + "\"), then remove " + quoted(journalFile) + " by hand.");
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
