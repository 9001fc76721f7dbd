#pragma once
// Puts prepared copies of files or folders in place of the originals only once every copy
// is complete. Each copy is built beside its target as "<name>.new~"; commit swaps them in
// (one exchange of names where the file system can, else the old one moved aside to
// "<name>.old~" first); a swap that fails puts back those already done, so the targets are
// all old or all new. recoverInterruptedSwaps finishes what a kill cut short.

#include "engine/core/FileHelpers.h"

#include <filesystem>
#include <string>
#include <vector>

namespace brillor {

inline constexpr const char* kStagedSuffix = ".new~";
inline constexpr const char* kSetAsideSuffix = ".old~";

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
    // swapped, drops the staged copies and answers the error; empty on success.
    std::string commit();
    // After a successful commit: puts every old one back.
    void rollback();
    // After a successful commit: removes the old ones. Answers a line for each that could not
    // be removed and stays behind.
    std::vector<std::string> finish();
    // Before a commit: removes the staged copies.
    void discard();

private:
    enum class Kind { Fresh, Exchanged, SetAside };
    struct Unit {
        std::filesystem::path staged;
        std::filesystem::path target;
        Kind kind = Kind::Fresh;
    };
    std::string swapIn(Unit& unit);
    void putBack(const Unit& unit);

    SaveCalls& calls_;
    std::vector<Unit> units_;
    std::size_t swapped_ = 0;
    bool committed_ = false;
};

// In folder (not below it): a "<name>.old~" whose "<name>" is missing is the old copy a
// kill left between two renames: it is put back. One whose "<name>" is there, and every
// "<name>.new~", is what a completed or abandoned swap left: it is removed. Answers a line
// for the log for each one found.
std::vector<std::string> recoverInterruptedSwaps(const std::filesystem::path& folder);

} // namespace brillor
