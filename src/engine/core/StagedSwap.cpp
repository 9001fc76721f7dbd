#include "engine/core/StagedSwap.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace brillor {
namespace fs = std::filesystem;

namespace {

fs::path withSuffix(const fs::path& path, const char* suffix) { return fs::path(path.string() + suffix); }

bool present(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Removes a file or a folder with everything in it; false when something stays.
bool removeTree(const fs::path& path)
{
    std::error_code ec;
    fs::remove_all(path, ec);
    return !ec && !present(path);
}

std::string renameError(const fs::path& path, int err) { return std::string(std::strerror(err)) + ": " + path.string(); }

fs::path folderOf(const fs::path& path) { return path.parent_path().empty() ? fs::path(".") : path.parent_path(); }

} // namespace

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
    removeTree(staged);
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    units_.push_back({staged, target, Kind::Fresh});
    return staged;
}

std::string StagedSwap::swapIn(Unit& unit)
{
    if (!present(unit.target)) {
        if (calls_.rename(unit.staged, unit.target) != 0)
            return renameError(unit.target, errno);
        unit.kind = Kind::Fresh;
    } else if (calls_.exchange(unit.staged, unit.target) == 0) {
        unit.kind = Kind::Exchanged; // the old one now goes by the staged name
    } else {
        // No exchange on this file system: the old one steps aside first. A kill between the
        // two renames leaves only "<name>.old~", which recoverInterruptedSwaps puts back.
        const fs::path aside = withSuffix(unit.target, kSetAsideSuffix);
        if (!removeTree(aside))
            return "cannot remove " + aside.string();
        if (calls_.rename(unit.target, aside) != 0)
            return renameError(unit.target, errno);
        if (calls_.rename(unit.staged, unit.target) != 0) {
            const int err = errno;
            calls_.rename(aside, unit.target);
            return renameError(unit.target, err);
        }
        unit.kind = Kind::SetAside;
    }
    // A failure here only risks the swap's durability, not the copies: it does not undo it.
    calls_.syncFolder(folderOf(unit.target));
    return {};
}

void StagedSwap::putBack(const Unit& unit)
{
    switch (unit.kind) {
    case Kind::Fresh:
        calls_.rename(unit.target, unit.staged);
        break;
    case Kind::Exchanged:
        calls_.exchange(unit.staged, unit.target);
        break;
    case Kind::SetAside:
        if (calls_.rename(unit.target, unit.staged) == 0)
            calls_.rename(withSuffix(unit.target, kSetAsideSuffix), unit.target);
        break;
    }
    calls_.syncFolder(folderOf(unit.target));
}

std::string StagedSwap::commit()
{
    for (swapped_ = 0; swapped_ < units_.size(); ++swapped_)
        if (std::string error = swapIn(units_[swapped_]); !error.empty()) {
            while (swapped_ > 0)
                putBack(units_[--swapped_]);
            discard();
            return error;
        }
    committed_ = true;
    return {};
}

void StagedSwap::rollback()
{
    if (!committed_)
        return;
    while (swapped_ > 0)
        putBack(units_[--swapped_]);
    committed_ = false;
    discard();
}

std::vector<std::string> StagedSwap::finish()
{
    std::vector<std::string> left;
    if (committed_)
        for (const Unit& unit : units_) {
            const fs::path old = unit.kind == Kind::Exchanged  ? unit.staged
                                 : unit.kind == Kind::SetAside ? withSuffix(unit.target, kSetAsideSuffix)
                                                               : fs::path();
            if (!old.empty() && !removeTree(old))
                left.push_back("The old copy " + old.string() + " could not be removed; it stays beside " +
                               unit.target.string() + ".");
        }
    committed_ = false;
    units_.clear();
    swapped_ = 0;
    return left;
}

void StagedSwap::discard()
{
    if (committed_)
        return;
    for (const Unit& unit : units_)
        removeTree(unit.staged);
    units_.clear();
    swapped_ = 0;
}

std::vector<std::string> recoverInterruptedSwaps(const fs::path& folder)
{
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.ends_with(kStagedSuffix) || name.ends_with(kSetAsideSuffix))
            found.push_back(it->path());
    }
    std::vector<std::string> lines;
    for (const fs::path& path : found) {
        const std::string name = path.filename().string();
        const bool setAside = name.ends_with(kSetAsideSuffix);
        const fs::path partner = folder / name.substr(0, name.size() - std::strlen(setAside ? kSetAsideSuffix : kStagedSuffix));
        if (setAside && !present(partner)) {
            fs::rename(path, partner, ec);
            lines.push_back(ec ? "Could not put back " + path.string() + " as " + partner.string() + ": " + ec.message()
                               : "Put back " + partner.string() + " from " + path.string() +
                                     ", which a cut short swap had left.");
        } else if (!removeTree(path)) {
            lines.push_back("The leftover " + path.string() + " of a cut short swap could not be removed.");
        } else {
            lines.push_back("Removed the leftover " + path.string() + " of a cut short swap.");
        }
    }
    return lines;
}

} // namespace brillor
