#pragma once
// The shortcut panel of a playback window: one button for each sequence file whose home
// playback is the window's playback, first the MASTER shortcut sequences (slots 2..512),
// then the .ASQ files lying directly in the show folder. A button's entry (its tool tip)
// is the file's path relative to the Sequences folder; the panel lays the buttons out in
// rows of the frame's width and marks the one whose sequence runs.
//
// The home numbers of all candidate files are read once per refresh (collectCandidates)
// and handed to every window's panel, which keeps those that name its playback.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace brillor {

class ShowState;

struct ShortcutCandidate {
    std::string entry;       // relative to Sequences, '\' separated
    int32_t homePlayback = 0; // 0: the file names no playback (missing, unreadable, not ".ASQ")
};

// Reads the home playback of every candidate: MASTER slots 2..512 that are not empty,
// then the files of the show folder (Sequences\<show name>) in name order, passing over
// those that are a MASTER entry of slots 1..511. An entry that would lead outside the
// Sequences folder is left out; a file that cannot be read counts as home playback 0.
std::vector<ShortcutCandidate> collectShortcutCandidates(const std::filesystem::path& programFolder,
                                                         const ShowState& show);

class ShortcutPanelModel {
public:
    static constexpr int32_t kOrange = 0x0080FF;
    static constexpr int32_t kBlue = 0xFF0000;
    // The template button's design place and size, twips.
    static constexpr int32_t kLeft = 75, kTop = 60, kButtonWidth = 900, kButtonHeight = 690;

    struct Button {
        std::string caption; // the sequence's base name
        std::string entry;   // the tool tip
        double left = 0, top = 0;
        int32_t backColour = kOrange;
    };

    // The panel's buttons for this playback from the candidates, laid out in a frame of
    // that width.
    void fill(const std::vector<ShortcutCandidate>& candidates, int32_t myPlaybackNumber, int32_t frameWidthTwips);
    const std::vector<Button>& buttons() const { return buttons_; }
    // Buttons per row: the frame width over the button width, halves to even, at least 1.
    static int32_t buttonsPerRow(int32_t frameWidthTwips);

    // Every button orange, then, when the entry's sequence runs, the first button with
    // that entry blue.
    void recolour(const std::string& entry, bool entryRunning);
    // The first button whose entry is exactly this one; -1 when none.
    int32_t find(const std::string& entry) const;

private:
    std::vector<Button> buttons_;
};

} // namespace brillor
