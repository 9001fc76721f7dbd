#pragma once
// The value-range editor of the profile editor: one of the 50 ranges of the channel under
// edit at a time (lower bound, upper bound, text), stepping, inserting and deleting ranges,
// a copy buffer of a whole channel's ranges, and the test hook that sends the shown range's
// upper bound to the channel's live output while test output is on.
//
// Every edit reaches the working profile at once. Channel indices follow the working
// profile's rule: grid row r edits channel index r + 2 (currentChannel).

#include "engine/core/EditorProfile.h"
#include "engine/core/Prompter.h"
#include "engine/show/ShowState.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace brillor {

// What the range editor's boxes show.
struct RangeBoxes {
    enum class Focus { None, From, Too, Text };
    std::string from, too, text;   // lower bound, upper bound, range text
    std::string index = "1";       // the index box
    int32_t textColour = 0;        // Windows colours of the text box
    int32_t textBack = 0xFFFFFF;
    bool textLocked = false;       // after a colour pick, until the next step
    bool kindListVisible = false;
    bool previewVisible = false;   // the bitmap preview and its frame
    std::filesystem::path preview;
    bool frameWhite = false;
    Focus focus = Focus::None;
};

// One range as the copy buffer holds it: the text fitted to 30 characters, bounds as bytes.
struct CopiedRange {
    std::string text = std::string(30, ' ');
    uint8_t from = 0;
    uint8_t too = 0;
};

class RangeEditor {
public:
    static constexpr int kRanges = 50;
    static constexpr int kTextWidth = 30;

    // The test output writes into the show's live levels.
    RangeEditor(EditorProfile& editor, const std::filesystem::path& programFolder, Prompter& prompter,
                ShowState& show);

    int32_t currentChannel = 0;  // channel index of the working profile, 0: none
    int32_t currentProperty = 2; // the range shown, 1..50
    // The upper bound typed last, 0: none. It belongs to the range it was typed in: only a
    // step forward from that range lands it, as the next range's lower bound; any other
    // step, row click, insert or delete drops it.
    int32_t lastTooValue = 0;
    RangeBoxes boxes;

    // Test output: while testMode is on each bound change and step sends the shown range's
    // upper bound to the live level of start + channel - 1 (start: the start channel box).
    bool testMode = false;
    uint8_t testLow = 0, testHigh = 0, testLevel = 0;
    bool testValueTyped = false;
    std::string testStartText = "1";
    // The live levels of the show's channels, index 0 unused.
    std::span<int32_t> liveLevels() const;

    // A row was opened: range 1 of channelIndex shown, then one step forward and one back
    // (which lands a pending lastTooValue typed in range 1 of that row on range 2).
    void openChannel(int32_t channelIndex);

    // The boxes as the operator types into them.
    void fromChanged(const std::string& text);
    void tooChanged(const std::string& text);
    void tooKeyUp(const std::string& text);
    void textChanged(const std::string& text);
    void textClicked() { boxes.kindListVisible = true; }
    void textMouseDown() { boxes.textColour = 0; }

    void stepForward();  // "Next Atrribute"
    void stepBack();     // "Previous Atrribute"
    void insert();       // "Insert"
    void remove();       // "Delete"
    void copy();         // "Copy Current Channels Properties"
    void paste();        // "Paste Channel Properies in Memory"

    // The kind list's picks, each with what its dialog answered (nothing: cancelled, and
    // nothing changes).
    void pickColour(std::optional<int32_t> windowsColour);
    void pickBitmap(const std::optional<std::string>& chosenFile);
    void pickText();

    void testCurrentRange();

    const std::array<CopiedRange, kRanges>& copied() const { return copied_; }

private:
    bool channelValid() const;
    void showRange();
    void readyForTyping();
    // Shows text by its kind; false when it cannot be shown (the step then ends).
    bool showKind(const std::string& text);
    static std::optional<int16_t> boundValue(std::string_view text);
    // Stores a typed bound (lower or upper) of the range shown. A bound that would put the
    // lower above the upper waits, and is stored together with the other bound once the
    // pair is in order; showing a range forgets what waits.
    void storeBound(bool lower, std::string_view text);
    void forgetWaitingBounds()
    {
        waitingFrom_.reset();
        waitingToo_.reset();
    }
    // Lands the pending upper bound on the range after `range`, or drops it.
    void landPendingBound(int32_t range);
    void dropPendingBound() { lastTooValue = 0; }

    EditorProfile& editor_;
    const std::filesystem::path& programFolder_;
    Prompter& prompter_;
    ShowState& show_;
    std::array<CopiedRange, kRanges> copied_{};
    int32_t lastTooChannel_ = 0, lastTooRange_ = 0; // where lastTooValue was typed
    std::optional<int16_t> waitingFrom_, waitingToo_; // typed bounds not stored yet
};

} // namespace brillor
