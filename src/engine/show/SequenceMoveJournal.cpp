/*
 * Settles a channel move that was cut short, either by renaming the staged sequence files over
 * their originals or by deleting them. A small text journal in the show folder records whether the
 * move was committed and what the show file looked like before it. At start-up each show folder
 * with a journal is judged by the commit flag or else by a changed show file mark, and
 * completeSequenceMove carries out the verdict. The journal is removed last, so an interrupted or
 * failed run can be repeated.
 */
#include "engine/show/SequenceMoveJournal.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/FileHelpers.h"
#include "engine/core/ReservedNames.h"
#include "engine/show/PasswordHash.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace brillor {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeading = "Brillor channel move";

// Reads errno, so it must be called straight after the failed call, before another one can
// overwrite it.
std::string systemFailure(const char* what, const fs::path& path)
{
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// The next line of text from pos (without its line end); false at the end of the text.
bool nextLine(std::string_view text, std::size_t& pos, std::string_view& line)
{
    if (pos >= text.size())
        return false;
    const std::size_t end = text.find('\n', pos);
    line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    pos = end == std::string_view::npos ? text.size() : end + 1;
    return true;
}

} // namespace

std::string SequenceMoveJournal::text() const
{
    std::string t(kHeading);
    t += "\n";
    t += committed ? "committed\n" : "prepared\n";
    t += showMark + "\n";
    // Last and without a line end, because parse takes everything after the third line as the
    // path; an empty path comes back empty.
    t += showFile.string();
    return t;
}

std::optional<SequenceMoveJournal> SequenceMoveJournal::parse(std::string_view text)
{
    std::size_t pos = 0;
    std::string_view heading, state, mark;
    if (!nextLine(text, pos, heading) || heading != kHeading || !nextLine(text, pos, state) ||
        !nextLine(text, pos, mark))
        return std::nullopt;
    SequenceMoveJournal j;
    if (state == "committed")
        j.committed = true;
    else if (state != "prepared")
        return std::nullopt;
    j.showMark = std::string(mark);
    // The show file is the rest: a name never ends the text early.
    j.showFile = fs::path(std::string(text.substr(std::min(pos, text.size()))));
    return j;
}

fs::path SequenceMoveJournal::path(const fs::path& showFolder) { return showFolder / kSequenceMoveSuffix; }

fs::path stagedSequenceFile(const fs::path& file)
{
    return file.parent_path() / ("." + file.filename().string() + kSequenceMoveSuffix);
}

std::optional<fs::path> stagedSequenceTarget(const fs::path& staged)
{
    const std::string name = staged.filename().string();
    const std::size_t suffix = std::strlen(kSequenceMoveSuffix);
    // The length test leaves at least one character for the target's name, so the bare suffix,
    // which is the journal's own name, is never taken for a staged file.
    if (name.size() <= 1 + suffix || !isSequenceMoveName(name))
        return std::nullopt;
    return staged.parent_path() / name.substr(1, name.size() - 1 - suffix);
}

std::optional<std::string> showFileMark(const fs::path& file)
{
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // Tested before ec, which a missing file can set as well; absence is a valid mark, not a read
    // failure.
    if (status.type() == fs::file_type::not_found)
        return std::string("absent");
    if (ec)
        return std::nullopt;
    try {
        const auto digest = sha256(readWholeFile(file));
        return "sha256:" + toHex(digest.data(), digest.size());
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

std::string writeSequenceMoveJournal(const fs::path& showFolder, const SequenceMoveJournal& journal)
{
    return writeFileAtomically(SequenceMoveJournal::path(showFolder), journal.text());
}

std::vector<std::string> completeSequenceMove(const fs::path& showFolder, bool finish, const FolderLister& lister)
{
    SaveCalls& calls = currentSaveCalls();
    std::vector<std::string> problems;
    const FolderListing pages = lister(showFolder);
    if (!pages.ok())
        return {pages.error};
    for (const fs::path& page : pages.folders) {
        const FolderListing listing = lister(page);
        if (!listing.ok()) {
            // An unreadable page does not stop the others, but its entry in problems keeps the
            // journal.
            problems.push_back(listing.error);
            continue;
        }
        bool changed = false;
        for (const fs::path& file : listing.files) {
            const std::optional<fs::path> target = stagedSequenceTarget(file);
            if (!target)
                continue;
            // A renamed or removed file no longer has a staged name, so a repeated run meets only
            // those still left.
            if (finish ? calls.rename(file, *target) != 0 : calls.remove(file) != 0)
                problems.push_back(systemFailure(finish ? "cannot replace" : "cannot remove", finish ? *target : file));
            else
                changed = true;
        }
        // The folder's changes must reach the disk before the journal is removed; a power cut
        // could otherwise undo them with no journal left to finish the move.
        if (changed && calls.syncFolder(page) != 0)
            problems.push_back(systemFailure("cannot make durable", page));
    }
    if (!problems.empty())
        return problems;
    const fs::path journal = SequenceMoveJournal::path(showFolder);
    // A journal that is already gone counts as removed.
    if (calls.remove(journal) != 0 && errno != ENOENT)
        return {systemFailure("cannot remove", journal)};
    if (calls.syncFolder(showFolder) != 0)
        return {systemFailure("cannot make durable", showFolder)};
    return {};
}

std::vector<std::string> finishCutSequenceMove(const fs::path& showFolder)
{
    const fs::path journalFile = SequenceMoveJournal::path(showFolder);
    std::error_code ec;
    // Looks at the link itself, so a dangling link under the journal's name is not mistaken for no
    // journal.
    const fs::file_status status = fs::symlink_status(journalFile, ec);
    if (status.type() == fs::file_type::not_found)
        return {};
    std::optional<SequenceMoveJournal> journal;
    try {
        if (ec)
            throw FormatError("cannot read " + journalFile.string() + ": " + ec.message());
        journal = SequenceMoveJournal::parse(readWholeFile(journalFile));
    } catch (const FormatError& e) {
        return {std::string(e.what()) + "; the channel move it records is left as it is"};
    }
    if (!journal)
        return {journalFile.string() + " is not a channel move journal; it is left as it is"};
    // A committed journal settles the matter without reading the show file. With neither a commit
    // nor a show file named, the move is rolled back.
    bool decided = journal->committed;
    if (!decided && !journal->showFile.empty()) {
        // Taken apart by name, not through the folders: a show folder that is a link leads
        // elsewhere with "..".
        const fs::path showFile = (showFolder / journal->showFile).lexically_normal();
        const std::optional<std::string> mark = showFileMark(showFile);
        // Without the mark neither direction can be chosen, so the staged files and the journal
        // stay.
        if (!mark)
            return {"cannot read the show file " + showFile.string() + " that decides the channel move in " +
                    showFolder.string()};
        // A mark of "absent" before and a sha256 digest now means the show file was written since,
        // so the move is finished.
        decided = *mark != journal->showMark;
    }
    return completeSequenceMove(showFolder, decided);
}

std::string finishCutSequenceMoves(const fs::path& programFolder)
{
    const FolderListing shows = listFolder(programFolder / "Sequences");
    std::vector<std::string> problems;
    if (!shows.ok())
        problems.push_back(shows.error);
    for (const fs::path& show : shows.folders)
        for (std::string& p : finishCutSequenceMove(show))
            problems.push_back(std::move(p));
    if (problems.empty())
        return {};
    std::string text = "A channel move of the patch was cut short and could not be settled; the next start tries "
                       "again:";
    for (const std::string& p : problems)
        text += "\n" + p;
    return text;
}

} // namespace brillor
