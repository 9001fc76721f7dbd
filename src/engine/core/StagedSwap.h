#pragma once
// Puts prepared copies of files or folders in place of the originals only once every copy
// is complete. Each copy is built beside its target as "<name>.new~"; commit swaps them in
// (one exchange of names where the file system can, else the old one moved aside to
// "<name>.old~" first); a swap that fails puts back those already done, so the targets are
// all old or all new. recoverInterruptedSwaps finishes what a kill cut short.
//
// After an exchange the name "<name>.new~" holds the old one, so names alone cannot tell
// whether a target was swapped. A swap of more than one target therefore first writes a
// journal (kSwapJournalName, in the nearest folder that holds every target) naming each
// target and digests of what its new copy and its old one hold (names and bytes), which a
// rename, an exchange and a copy of the folder keep: a copy that holds the one or the other
// is known for what it is. The journal also says which way the swap was going (in, or back
// after a failure); the start-up tidy of that folder takes every target the same way and
// only then lets the leftovers go. Where a new copy is found nowhere, the tidy cannot take
// the targets: it keeps every copy and the journal, and tells, for each target, which copy
// holds the new version and which the old one (by the digests, so also for a journal it
// cannot follow: damaged, cut short before its end mark, naming a place outside its folder
// or one place twice), and what to do so that every target is the one way. A start that
// takes only some targets (the others' folders refuse) leaves a journal naming only those
// left, so what is saved into the ones taken before the next start does not hide the rest.
// A journal no copy of whose swap stays beside its targets, while no copy a swap leaves
// stands in its folders either, names a swap that finished: it goes, whatever the targets
// hold since. Without a journal each target is one step on its own, whole either way.

#include "engine/core/FileHelpers.h"
#include "engine/core/ReservedNames.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brillor {

// The folders right below a journal's folder, by name in any letter case, that may be links
// to another disk (a program folder's Sequences kept on a larger one): a journal's name
// through one of them is followed there. Through any other link it leads outside.
using LinkedFolders = std::vector<std::string>;

class StagedSwap {
public:
    explicit StagedSwap(SaveCalls& calls = currentSaveCalls());
    // Drops copies staged and never swapped in; after a commit, removes the old ones.
    ~StagedSwap();
    StagedSwap(const StagedSwap&) = delete;
    StagedSwap& operator=(const StagedSwap&) = delete;

    // Where the copy for target is to be built: "<target>.new~", emptied (anything a cut
    // operation left there goes), its folder created.
    std::filesystem::path stage(const std::filesystem::path& target);
    // Swaps every staged copy in, in the order staged. On a failure puts back those already
    // swapped, drops the staged copies and answers the error; empty on success. Refuses while
    // an earlier swap's journal is still in the folder it would write its own.
    std::string commit();
    // After a successful commit: puts every old one back.
    void rollback();
    // After a successful commit: removes the old ones. Answers a line for each that could not
    // be removed and stays behind (with the system's reason), for the next start's tidy.
    std::vector<std::string> finish();
    // Before a commit: removes the staged copies.
    void discard();

private:
    friend class SwapJournal;
    enum class Kind { Fresh, Exchanged, SetAside };
    struct Unit {
        std::filesystem::path staged;
        std::filesystem::path target;
        Kind kind = Kind::Fresh;
    };
    std::string swapIn(Unit& unit);
    // Answers the error, empty when the old one is back.
    std::string putBack(const Unit& unit);
    // The journal's place: the nearest folder holding every target.
    std::filesystem::path journalPath() const;
    std::string writeJournal(bool forward);
    void removeJournal();

    SaveCalls& calls_;
    std::vector<Unit> units_;
    std::size_t swapped_ = 0;
    bool committed_ = false;
    bool journaled_ = false;
    // Per unit, for the journal: the digest of its new copy and of its old one (none when
    // there was none, unknown when it could not be read).
    struct Noted {
        std::uint64_t newCopy = 0;
        bool hadOld = false;
        std::optional<std::uint64_t> oldCopy;
    };
    std::vector<Noted> noted_;
    std::string journalLeft_; // why the journal of a finished swap could not be removed
};

// In folder (not below it): a swap journal left there is finished first: every target it
// names is taken the way it says, in or back, and the journal goes; when a new copy is found
// neither at its target nor beside it, nothing moves (see above). Then a "<name>.old~" whose
// "<name>" is missing is the old copy a kill left between two renames: it is put back. One
// whose "<name>" is there, and every "<name>.new~", is what a completed or abandoned swap
// left: it is removed. Answers a line for the log for each one found. A journal that cannot
// be finished or read stays, and so does everything beside the targets, until a start can
// finish it or the operator sorts them: its lines then say which copy of each target holds
// what and what to do (those of the targets begin with "- "). Nothing in a journal throws
// out of here.
std::vector<std::string> recoverInterruptedSwaps(const std::filesystem::path& folder, const LinkedFolders& linked = {},
                                                 SaveCalls& calls = currentSaveCalls());

// Lines of recoverInterruptedSwaps as one text for the operator: the line of a target follows
// the one before it, every other line is a paragraph of its own.
std::string swapLinesText(const std::vector<std::string>& lines);

// True while folder holds a swap journal that could not be finished: the copies beside the
// targets it names, in the folders below, are not leftovers then.
bool unfinishedSwapIn(const std::filesystem::path& folder);
// Why no swap starts while that journal stands, with what to do: start again where a start
// settles it, else what the start says of each copy. A swap whose journal would go in that
// folder asks before it stages anything: staging empties "<name>.new~", which may be a copy
// the journal keeps.
std::string unfinishedSwapRefusal(const std::filesystem::path& journal, const LinkedFolders& linked = {});

} // namespace brillor
