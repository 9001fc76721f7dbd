/*
 * Gathers the sequence files that can get a shortcut button and turns them into a playback
 * window's buttons. Collecting resolves each entry under the Sequences folder and reads its home
 * playback number from disk. Filling works on that list alone: it filters by playback number,
 * replaces the earlier buttons and places the new ones row by row. Recolouring and lookup act on
 * the buttons last filled and match the exact entry text.
 */
#include "engine/playback/ShortcutPanelModel.h"

#include "engine/core/ParsePath.h"
#include "engine/core/StoredPath.h"
#include "engine/core/TextHelpers.h"
#include "engine/core/VbNumbers.h"
#include "engine/playback/SequenceFile.h"
#include "engine/show/ShowState.h"

#include <algorithm>
#include <set>

namespace brillor {

namespace {

// -1 drops the entry, while 0 keeps it as a candidate that fill() later passes over; the callers
// test for >= 0 to tell the two apart.
int32_t homePlaybackOf(const std::filesystem::path& sequences, const std::string& entry)
{
    const std::filesystem::path file = resolveStoredPath(sequences, entry);
    if (file.empty())
        return -1; // leads outside the Sequences folder: no button at all
    try {
        return SequenceFile::checkPlaybackNumber(file);
    } catch (const std::exception&) {
        return 0; // an unreadable file names no playback
    }
}

// The file list's pattern "*.asq*", without regard to case.
bool listedAsSequence(const std::string& name)
{
    // The last dot counts and only three characters after it are compared: "a.asq1" is listed,
    // "a.asq.bak" is not.
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || name.size() - dot < 4)
        return false;
    return equalsIgnoringCase(std::string_view(name).substr(dot + 1, 3), "asq");
}

} // namespace

std::vector<ShortcutCandidate> collectShortcutCandidates(const std::filesystem::path& programFolder,
                                                         const ShowState& show)
{
    std::vector<ShortcutCandidate> out;
    const std::filesystem::path sequences = programFolder / "Sequences";
    const auto& slots = show.masterShortcutFiles;
    // The highest slot that may be read. An empty list gives 0, as size() - 1 would wrap round,
    // and both slot loops are then skipped.
    const std::size_t lastSlot = std::min<std::size_t>(512, slots.empty() ? 0 : slots.size() - 1);
    for (std::size_t i = 2; i <= lastSlot; ++i) {
        if (slots[i].empty())
            continue;
        if (const int32_t home = homePlaybackOf(sequences, slots[i]); home >= 0)
            out.push_back({slots[i], home});
    }

    const std::string showName = parsePath(show.currentConfigurationFile, 4);
    if (showName.empty())
        return out;
    const std::filesystem::path folder = resolveStoredPath(sequences, showName);
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec))
        return out;
    std::set<std::string> masterEntries;
    // Slot 1 got no button above, but its file is still passed over below.
    for (std::size_t i = 1; i <= std::min<std::size_t>(511, lastSlot); ++i)
        if (!slots[i].empty())
            masterEntries.insert(slots[i]);
    std::vector<std::string> names;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) && listedAsSequence(it->path().filename().string()))
            names.push_back(it->path().filename().string());
    }
    // Directory order is unspecified; sorting makes the button order repeatable.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::string entry = showName + "\\" + name;
        if (masterEntries.count(entry))
            continue;
        if (const int32_t home = homePlaybackOf(sequences, entry); home >= 0)
            out.push_back({entry, home});
    }
    return out;
}

int32_t ShortcutPanelModel::buttonsPerRow(int32_t frameWidthTwips)
{
    // 2250 / 900 = 2.5 gives 2 and 3150 / 900 = 3.5 gives 4. The minimum of 1 also keeps fill()
    // from a modulo by zero.
    return std::max(1, roundHalfEven(static_cast<double>(frameWidthTwips) / kButtonWidth));
}

void ShortcutPanelModel::fill(const std::vector<ShortcutCandidate>& candidates, int32_t myPlaybackNumber,
                              int32_t frameWidthTwips)
{
    buttons_.clear();
    const int32_t perRow = buttonsPerRow(frameWidthTwips);
    double rowTop = kTop;
    for (const ShortcutCandidate& c : candidates) {
        // Home 0 is tested separately so that files without a playback stay out even when
        // myPlaybackNumber is 0.
        if (c.homePlayback != myPlaybackNumber || c.homePlayback == 0)
            continue;
        const auto j = static_cast<int32_t>(buttons_.size());
        Button b{parsePath(c.entry, 4), c.entry, kLeft, rowTop, kOrange};
        if (j > 0 && j % perRow != 0) {
            b.left = buttons_.back().left + kButtonWidth;
        } else if (j > 0) {
            // A new row: the row arithmetic of the panel's first layout, kept so that rows
            // land where the operator knows them.
            rowTop = static_cast<double>(j + 1) / perRow * kButtonHeight;
            // With 4 buttons per row, j = 4 gives 5 / 4 * 690 = 862.5 and j = 8 gives 1552.5:
            // these rows lie 690 apart, while the first lies at 60.
            b.top = rowTop;
            b.left = kLeft;
        }
        buttons_.push_back(std::move(b));
    }
}

// All buttons are reset first, so one marked earlier loses its blue when another sequence runs or
// none does.
void ShortcutPanelModel::recolour(const std::string& entry, bool entryRunning)
{
    for (Button& b : buttons_)
        b.backColour = kOrange;
    if (!entryRunning)
        return;
    if (const int32_t i = find(entry); i >= 0)
        buttons_[static_cast<std::size_t>(i)].backColour = kBlue;
}

int32_t ShortcutPanelModel::find(const std::string& entry) const
{
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].entry == entry)
            return static_cast<int32_t>(i);
    return -1;
}

} // namespace brillor
