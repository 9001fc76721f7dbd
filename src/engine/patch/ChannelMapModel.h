#pragma once
// The patch dialog's rules: its fields, the map of the 512 channel boxes of one universe
// (colours and tool tips), whether the channels a patch needs are free, the start-channel
// search, moving a fixture by dropping its start box on another box (its channel settings
// and, through the button pages, its values in every sequence of the show), adding a
// universe, resetting one channel, and the binary digits of a DIP-switch address. The
// dialog window paints the map and forwards its events here.

#include "engine/patch/FixtureAnalyses.h"
#include "engine/patch/PatchRequest.h"
#include "engine/show/ShowContext.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace brillor {

inline constexpr int32_t kMapBoxes = 512;
inline constexpr int32_t kMapBoxesPerRow = 17;
inline constexpr const char* kMoveRefused =
    "Cannot Move fixture, The target channel(s) are occupied. Please Find an available channel. You can still move "
    "this fixture to another universe.";
inline constexpr const char* kMoreUniversesNeeded = "Please add More Universes to Patch This Amount Of Fixtures:";
inline constexpr const char* kNumbersOnly = "Numbers Only";
inline constexpr const char* kResetChannelQuestion =
    " Are you sure you want to reset this channel to nothing, This function is not reversable and should only be "
    "done by an expert";

// Box colours, Windows colour values.
inline constexpr uint32_t kBoxFree = 0xE0E0E0;
inline constexpr uint32_t kBoxOccupied = 0x808080;
inline constexpr uint32_t kBoxStart = 0xFF0000;      // blue
inline constexpr uint32_t kBoxHighlight = 0x0000FF;  // red
inline constexpr uint32_t kBoxText = 0x000000;
inline constexpr uint32_t kBoxStartText = 0xFFFFFF;
inline constexpr uint32_t kBoxHighlightText = 0x00FFFF; // yellow

// The binary digits of n, at least 8 of them ("00000101" for 5); 256 and above give more.
std::string decimaltobinary(int16_t n);

// The dialog's start channel and count boxes.
enum class NumberBox { Start, Count };

// What the dialog asks of the program around it.
class ChannelMapPort {
public:
    virtual ~ChannelMapPort() = default;
    // The output timer, stopped while the channel tables grow.
    virtual void stopOutputTimer() = 0;
    virtual void startOutputTimer() = 0;
    // After the show's tables grew to a new channel count: the playbacks and the other
    // per-channel tables outside the show state follow.
    virtual void afterMoreUniverses(int32_t channelCount) = 0;
    // Moves the fixture's values in the show's sequences (addresses within the universe,
    // 1-based universe) and saves the show.
    virtual void moveSequenceData(int32_t oldStart, int32_t newStart, int32_t oldEnd, int32_t newEnd,
                                  int32_t universe) = 0;
};

// The window that shows the map.
class ChannelMapView {
public:
    virtual ~ChannelMapView() = default;
    // The map or a field changed: the window repaints.
    virtual void mapChanged() = 0;
};

class ChannelMapModel {
public:
    ChannelMapModel(ShowContext& ctx, FixtureAnalyses& analyses, ChannelMapPort& program, ChannelMapView& view);

    struct Box {
        uint32_t back = kBoxFree;
        uint32_t fore = kBoxText;
        std::string tip;
    };

    // --- The dialog's fields ---
    int16_t myState = 0;           // 0 patch mode, 1 the start-channel view
    // The window came up while myState was above 0: until it is unloaded it stays the
    // channel map alone, also once myState is back at 0.
    bool mapOnly = false;
    std::string myView = "View 1";
    int32_t selectedUniverse = 1;  // 1-based; the universe list's selection + 1
    std::vector<std::string> universeItems;
    bool universeListOpened = false;
    int32_t dragFixture = 0, dragStartChannel = 0;
    int32_t highlightFirstBox = 0, highlightEndBox = 0;
    std::string startText = "1";   // Text1(0)
    std::string countText = "1";   // Text1(1)
    std::string widthText = "1", heightText = "1";
    bool matrix = false;
    std::string matrixName = kMatrixNamePrompt;
    bool okEnabled = true;
    bool changeStartChannelShown = false;
    std::vector<std::string> viewItems;

    // The load event: the universe list, the boxes, the view list, the start search.
    void load();
    // "How many <profile>(s) would you like to add?"
    std::string countCaption() const;
    // The window comes up (is shown or brought forward).
    void activate()
    {
        if (myState > 0)
            mapOnly = true;
    }
    bool patchMode() const { return myState == 0 && !mapOnly; }
    // The window's caption by mode.
    std::string caption() const { return patchMode() ? "Load Fixture" : "Dmx Configuration"; }

    // --- The map ---
    const std::array<Box, kMapBoxes + 1>& boxes() const { return boxes_; } // 1..512
    const Box& box(int32_t i) const { return boxes_[static_cast<std::size_t>(i)]; }
    bool isGrey(int32_t i) const { return box(i).back == kBoxOccupied; }
    // The absolute channel of box i of the shown universe.
    int32_t channelOfBox(int32_t i) const { return (selectedUniverse - 1) * kMapBoxes + i; }
    // Redraws the map, then (in patch mode) searches for the first free start from the
    // start channel on.
    void displayChannelBoxes();
    // Marks boxes start up to, not including, end for the next redraw, in universe.
    void setStartEnd(int32_t start, int32_t end, int32_t universe);

    // --- Typed numbers ---
    // Text typed into the start channel or the count box. A whole number is brought into
    // the box's range (the start channel 1..512 within its universe, the count 1..the show's
    // channel count) and taken; anything else, an emptied box included, answers "Numbers
    // Only" and takes nothing, so the box shows its last number again.
    void typeNumber(NumberBox box, const std::string& text);
    // The texts of the width and height boxes, one of them just typed: the same rule, each
    // within 1..the show's channel count, both taken or neither; taken, the count becomes
    // width x height and MATRIX is ticked.
    void typeMatrixSize(const std::string& width, const std::string& height);

    // --- Rules ---
    // The channels a patch of countText fixtures of the editor's profile needs from
    // startText on are free. A range past the show tells the operator, once per search.
    bool startChannelsFree();
    bool checkChannelsFree(int32_t first, int32_t last) const;
    // The start channel box changed: warning and OK follow the free check.
    void startChanged();
    void setStartText(const std::string& text);
    // The width or height box changed: the count becomes width x height and MATRIX is
    // ticked; a box that is no number answers "Numbers Only" and keeps the count.
    void matrixSizeChanged();
    void matrixNameClicked();
    void setMatrix(bool on) { matrix = on; }
    bool countEnabled() const { return !matrix; }

    // Universe list.
    void fillUniverseList();
    void universeListDropped() { universeListOpened = true; }
    void selectUniverse(int32_t index);
    // "Add Universe": refused past the sequence files' limit of 64 universes.
    void addUniverse();

    // Boxes: a click (patch mode only) and a press set the start channel from a box that is
    // not grey; Shift+press offers to reset the channel.
    void clickBox(int32_t i);
    void pressBox(int32_t i, bool shift);
    // A box dropped on box target.
    void dropBox(int32_t source, int32_t target);

    // The dialog's fields as the patch commit takes them.
    PatchRequest request(const ChannelOptions& options, bool autoGroups) const;

private:
    void paintBoxes();
    void notify() { view_.mapChanged(); }
    int32_t editorChannelCount() const;

    ShowContext& ctx_;
    FixtureAnalyses& analyses_;
    ChannelMapPort& program_;
    ChannelMapView& view_;
    std::array<Box, kMapBoxes + 1> boxes_{};
    bool searching_ = false;
    bool warnedThisSearch_ = false;
};

} // namespace brillor
