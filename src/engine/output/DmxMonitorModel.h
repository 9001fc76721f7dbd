#pragma once
// The DMX output monitor: 100 consecutive channels of dmxLevels, as numbers, with a scroll
// value choosing the first. Positions are in twips: level boxes 625 apart, 13 to a row in
// the monitor's width, a number box under each. A refresh reads the 100 levels and tells
// which cells changed, so the view repaints those only.

#include <array>
#include <bitset>
#include <cstdint>

namespace brillor {

class ShowState;

class DmxMonitorModel {
public:
    static constexpr int32_t kCells = 100;
    static constexpr int32_t kWindowWidth = 8550;
    static constexpr int32_t kLevelWidth = 330, kLevelHeight = 225;
    static constexpr int32_t kNumberWidth = 420, kNumberHeight = 255;
    static constexpr int32_t kScrollBarLeft = 8025, kScrollBarTop = 15, kScrollBarWidth = 390;

    struct Cell {
        int32_t levelLeft = 0, levelTop = 0;
        int32_t numberLeft = 0, numberTop = 0;
    };
    using Cells = std::array<Cell, kCells>;
    using Changed = std::bitset<kCells>;

    DmxMonitorModel();

    // The places of the 100 cells (cell i shows channel scrollValue + i + 1).
    const Cells& cells() const { return cells_; }
    // The window's height in twips: 800 below the top of the last row.
    int32_t windowHeight() const { return windowHeight_; }

    // The scroll bar's range for a show: 0 .. channelCount - 100 (0 for smaller shows).
    static int32_t scrollMaximum(int32_t channelCount);
    int32_t scrollValue() const { return scrollValue_; }
    // Sets the first channel shown (clamped to the range) and reads the new channels' levels.
    Changed scrollTo(int32_t value, const ShowState& show);
    int32_t channelOf(int32_t cell) const { return scrollValue_ + cell + 1; }

    // Reads the 100 levels from dmxLevels; the cells whose shown level changed.
    Changed refresh(const ShowState& show);
    // The level shown in a cell (-1 for a channel beyond the show).
    int32_t shownLevel(int32_t cell) const { return shown_[static_cast<std::size_t>(cell)]; }

private:
    Cells cells_{};
    int32_t windowHeight_ = 0;
    int32_t scrollValue_ = 0;
    std::array<int32_t, kCells> shown_{};
};

} // namespace brillor
